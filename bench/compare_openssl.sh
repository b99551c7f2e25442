#!/usr/bin/env bash
# Times OpenSSL's RC4 over the same enciphered 100,000-record list that bench_lists loads, and
# prints its throughput next to the benchmark's decipher and whole-load throughput.
#
#   bench/compare_openssl.sh [BUILD_DIR] [REPETITIONS]
#
# BUILD_DIR is a Release tree with bench_lists built (default /tmp/bench-build); REPETITIONS
# defaults to 7. Throughputs are in MB/s (10^6 bytes per second of CPU time, user + system).
# OpenSSL's command line cuts RC4 keys to 16 bytes, so it deciphers nothing useful: only its
# speed matters here.
set -euo pipefail

build=${1:-/tmp/bench-build}
reps=${2:-7}
here=$(cd "$(dirname "$0")" && pwd)
bench=$build/bench/bench_lists

if [[ ! -x $bench ]]; then
    echo "compare_openssl.sh: $bench not found; build it first:" >&2
    echo "  cmake -S $here/.. -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release" >&2
    echo "  ninja -C $build bench_lists" >&2
    exit 2
fi
command -v openssl >/dev/null || { echo "compare_openssl.sh: openssl not found" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
list=$work/lista.dom
: >"$work/empty"
"$bench" --krel_write_list="$list" --krel_records=100000
bytes=$(stat -c %s "$list")

key=$(sed -n 's/.*gameKey\[\] = "\(.*\)";.*/\1/p' "$here/../src/core/cipher.h")
hexkey=$(printf '%s' "${key:-ToBBeRunCHe39MXP5ku}" | head -c 16 | od -An -tx1 | tr -d ' \n')

# CPU seconds (user + system) of one openssl run over a file.
openssl_cpu() {
    local TIMEFORMAT='%3U %3S'
    { time openssl enc -rc4 -K "$hexkey" -nosalt -provider legacy -provider default \
        -in "$1" -out /dev/null; } 2>&1 | awk '{ printf "%.3f\n", $1 + $2 }'
}

# The smallest of REPETITIONS runs: the least disturbed by whatever else the machine does.
best_of() {
    local best="" t
    for ((r = 0; r < reps; ++r)); do
        t=$(openssl_cpu "$1")
        best=$(awk -v a="$t" -v b="${best:-$t}" 'BEGIN { print (a < b ? a : b) }')
    done
    echo "$best"
}

startup=$(best_of "$work/empty")
whole=$(best_of "$list")
openssl_mbs=$(awk -v n="$bytes" -v t="$whole" -v s="$startup" \
    'BEGIN { d = t - s; if (d <= 0) d = 0.001; printf "%.1f", n / d / 1e6 }')
openssl_raw=$(awk -v n="$bytes" -v t="$whole" \
    'BEGIN { if (t <= 0) t = 0.001; printf "%.1f", n / t / 1e6 }')

# OpenSSL's steady state on 16 KiB blocks, free of process start-up.
speed=$(openssl speed -provider legacy -provider default -evp rc4 -seconds 2 -bytes 16384 \
    2>/dev/null | awk '/^RC4/ { sub(/k$/, "", $2); printf "%.1f", $2 / 1000 }')

# The benchmark's medians over the same number of repetitions.
csv=$("$bench" --benchmark_filter='BM_(Decipher|Parse|WholeLoad|WholeLoadColdHeap|Scan|GameLoad)/100000$' \
    --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null)
median() {
    printf '%s\n' "$csv" | awk -F, -v name="\"$1/100000_median\"" \
        '$1 == name { printf "%.1f", $6 / 1e6 }'
}
decipher=$(median BM_Decipher)
parse=$(median BM_Parse)
load=$(median BM_WholeLoad)
cold=$(median BM_WholeLoadColdHeap)
scan=$(median BM_Scan)
game=$(median BM_GameLoad)

printf 'List: 100,000 records, %d bytes enciphered\n\n' "$bytes"
printf '%-52s %10s\n' "" "MB/s"
printf '%-52s %10s\n' "openssl enc -rc4, start-up subtracted (best of $reps)" "$openssl_mbs"
printf '%-52s %10s\n' "openssl enc -rc4, whole process (best of $reps)" "$openssl_raw"
printf '%-52s %10s\n' "openssl speed -evp rc4, 16 KiB blocks" "${speed:-?}"
printf '%-52s %10s\n' "bench_lists decipher (median of $reps)" "$decipher"
printf '%-52s %10s\n' "bench_lists parse (median of $reps)" "$parse"
printf '%-52s %10s\n' "bench_lists whole load + 15 draws (median of $reps)" "$load"
printf '%-52s %10s\n' "  the same, memory given back after each load" "$cold"
printf '%-52s %10s\n' "bench_lists scan (median of $reps)" "$scan"
printf '%-52s %10s\n' "bench_lists game load: scan + 15 records (median)" "$game"
echo
awk -v l="$load" -v g="$game" -v o="$openssl_mbs" 'BEGIN {
    r = l / o
    printf "whole load / openssl rc4 = %.2f (aim: at least 0.33): %s\n", r,
        (r >= 1 / 3 ? "met" : "NOT met")
    r = g / o
    printf "game load  / openssl rc4 = %.2f (aim: at least 0.33): %s\n", r,
        (r >= 1 / 3 ? "met" : "NOT met")
}'
