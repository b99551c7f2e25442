#!/usr/bin/env bash
# Times, in one run on the same enciphered 100,000-record list, OpenSSL's RC4 alone against the
# game's load and the list tool's commands, and checks the list tool on a hostile 64 MiB list.
#
#   bench/compare_openssl.sh [BUILD_DIR] [REPETITIONS]
#
# BUILD_DIR is a Release tree with bench_lists and krel-lista built (default /tmp/bench-build);
# REPETITIONS defaults to 7. Whole processes are timed in CPU seconds (user + system), the best of
# REPETITIONS; the game's load is bench_lists' median. OpenSSL's command line cuts RC4 keys to 16
# bytes, so it deciphers nothing useful: only its speed matters here.
#
# Aims, each checked (exit status 1 when one is missed):
#   game load (decipher + scan + 15 records) at least 1/2 of OpenSSL's RC4 throughput;
#   krel-lista verifica at most 3 times OpenSSL's time, as whole processes;
#   verifica of a 64 MiB list of empty records: at most 10 s, peak memory at most 512 MiB and
#   at most 8 times the list's size.
set -euo pipefail

build=${1:-/tmp/bench-build}
reps=${2:-7}
here=$(cd "$(dirname "$0")" && pwd)
bench=$build/bench/bench_lists
lista=$build/krel-lista

for exe in "$bench" "$lista"; do
    if [[ ! -x $exe ]]; then
        echo "compare_openssl.sh: $exe not found; build it first:" >&2
        echo "  cmake -S $here/.. -B $build -G Ninja -DCMAKE_BUILD_TYPE=Release" >&2
        echo "  ninja -C $build bench_lists krel-lista" >&2
        exit 2
    fi
done
command -v openssl >/dev/null || { echo "compare_openssl.sh: openssl not found" >&2; exit 2; }
[[ -x /usr/bin/time ]] || { echo "compare_openssl.sh: /usr/bin/time not found" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
list=$work/lista.dom
: >"$work/empty"
"$bench" --krel_write_list="$list" --krel_records=100000
bytes=$(stat -c %s "$list")
"$lista" decifra "$list" "$work/lista.txt"

key=$(sed -n 's/.*gameKey\[\] = "\(.*\)";.*/\1/p' "$here/../src/core/cipher.h")
hexkey=$(printf '%s' "${key:-ToBBeRunCHe39MXP5ku}" | head -c 16 | od -An -tx1 | tr -d ' \n')

# CPU seconds (user + system) of one run of a command.
cpu() {
    local TIMEFORMAT='%3U %3S'
    { time "$@" >/dev/null 2>&1; } 2>&1 | awk '{ printf "%.3f\n", $1 + $2 }'
}

# The smallest of REPETITIONS runs: the least disturbed by whatever else the machine does.
best_of() {
    local best="" t
    for ((r = 0; r < reps; ++r)); do
        t=$(cpu "$@" || true)
        best=$(awk -v a="$t" -v b="${best:-$t}" 'BEGIN { print (a < b ? a : b) }')
    done
    echo "$best"
}

openssl_rc4() {
    openssl enc -rc4 -K "$hexkey" -nosalt -provider legacy -provider default -in "$1" \
        -out /dev/null
}

# Whole processes, in turn, on the same file.
startup=$(best_of openssl_rc4 "$work/empty")
openssl_s=$(best_of openssl_rc4 "$list")
verifica_s=$(best_of "$lista" verifica "$list")
decifra_s=$(best_of "$lista" decifra "$list" "$work/out.txt")
cifra_s=$(best_of "$lista" cifra "$work/lista.txt" "$work/out.dom")
openssl_mbs=$(awk -v n="$bytes" -v t="$openssl_s" -v s="$startup" \
    'BEGIN { d = t - s; if (d <= 0) d = 0.001; printf "%.1f", n / d / 1e6 }')

# The game's load: bench_lists' median over the same number of repetitions.
csv=$("$bench" --benchmark_filter='BM_(Decipher|Scan|GameLoad)/100000$' \
    --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null)
median() {
    printf '%s\n' "$csv" | awk -F, -v name="\"$1/100000_median\"" \
        '$1 == name { printf "%.1f", $6 / 1e6 }'
}
decipher=$(median BM_Decipher)
scan=$(median BM_Scan)
game=$(median BM_GameLoad)

# The hostile list: 64 MiB of records whose seven fields are all empty, seven problems each.
hostile=$work/ostile.dom
(yes ',,,,,,' || true) | head -n 9586980 >"$work/ostile.txt"
"$lista" cifra --forza "$work/ostile.txt" "$hostile" >/dev/null 2>&1
rm "$work/ostile.txt"
hostile_bytes=$(stat -c %s "$hostile")
/usr/bin/time -f '%e %M' -o "$work/ostile.time" "$lista" verifica "$hostile" >/dev/null || true
# GNU time puts "Command exited with non-zero status 1" first: the list is not playable.
read -r hostile_s hostile_kib < <(tail -n 1 "$work/ostile.time")
if ! [[ $hostile_kib =~ ^[0-9]+$ ]]; then
    echo "compare_openssl.sh: verifica of the hostile list did not finish" >&2
    exit 2
fi
rm "$hostile"

printf 'List: 100,000 records, %d bytes enciphered\n\n' "$bytes"
printf '%-50s %9s %9s\n' "" "CPU s" "/ openssl"
row() { awk -v n="$1" -v t="$2" -v o="$openssl_s" 'BEGIN { printf "%-50s %9.3f %9.2f\n", n, t, t / o }'; }
row "openssl enc -rc4, whole process (best of $reps)" "$openssl_s"
row "krel-lista verifica (best of $reps)" "$verifica_s"
row "krel-lista decifra (best of $reps)" "$decifra_s"
row "krel-lista cifra (best of $reps)" "$cifra_s"
echo
printf '%-50s %9s %9s\n' "" "MB/s" "/ openssl"
rate() { awk -v n="$1" -v r="$2" -v o="$openssl_mbs" 'BEGIN { printf "%-50s %9.1f %9.2f\n", n, r, r / o }'; }
rate "openssl enc -rc4, start-up subtracted" "$openssl_mbs"
rate "bench_lists decipher (median of $reps)" "$decipher"
rate "bench_lists scan (median of $reps)" "$scan"
rate "bench_lists game load: decipher, scan, 15 records" "$game"
echo
awk -v b="$hostile_bytes" -v s="$hostile_s" -v k="$hostile_kib" 'BEGIN {
    printf "verifica on %d bytes of empty records: %.2f s, peak %.1f MiB (%.2f x the list)\n",
        b, s, k / 1024, k * 1024 / b
}'
echo
awk -v g="$game" -v o="$openssl_mbs" -v v="$verifica_s" -v os="$openssl_s" \
    -v hs="$hostile_s" -v hk="$hostile_kib" -v hb="$hostile_bytes" 'BEGIN {
    missed = 0
    r = g / o; ok = r >= 0.5; missed += !ok
    printf "game load / openssl rc4   = %5.2f (aim: at least 0.50): %s\n", r, ok ? "met" : "NOT met"
    r = v / os; ok = r <= 3; missed += !ok
    printf "verifica / openssl rc4    = %5.2f (aim: at most 3):     %s\n", r, ok ? "met" : "NOT met"
    ok = hs <= 10; missed += !ok
    printf "hostile verifica time     = %5.2f s (aim: at most 10):  %s\n", hs, ok ? "met" : "NOT met"
    mib = hk / 1024; x = hk * 1024 / hb; ok = mib <= 512 && x <= 8; missed += !ok
    printf "hostile verifica peak     = %5.0f MiB, %.2f x (aims: 512 MiB, 8 x): %s\n", mib, x,
        ok ? "met" : "NOT met"
    exit missed > 0
}'
