#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and fuzzes each for SECONDS (default 20).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     targets: list_reader load_and_draw settings_file scores
#                                             verifica lista phone_message room_messages
#
# First every input that once crashed a target (tests/fixtures/fuzz/TARGET/) is run again; then
# each target fuzzes a copy of its seeds (fuzz/corpus/TARGET/), so the committed corpus stays as
# it is. Exits non-zero when any input crashes; crashing inputs are kept in
# BUILD/fuzz-crashes/TARGET/. Environment:
#   KREL_FUZZ_BUILD=DIR   build folder (default build-fuzz in the source tree)
#   KREL_FUZZ_MERGE=1     merge what the run found into fuzz/corpus/TARGET/, minimised
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
[[ $# -gt 0 ]] && shift
targets=("$@")
[[ ${#targets[@]} -gt 0 ]] ||
    targets=(list_reader load_and_draw settings_file scores verifica lista phone_message room_messages)
build=${KREL_FUZZ_BUILD:-$root/build-fuzz}

cmake -S "$root" -B "$build" -G Ninja -DKREL_FUZZ=ON -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
ninja -C "$build" "${targets[@]/#/fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0

for t in "${targets[@]}"; do
    exe=$build/fuzz/fuzz_$t
    crashes=$build/fuzz-crashes/$t
    mkdir -p "$crashes"

    fixtures=$root/tests/fixtures/fuzz/$t
    fixture_crash=0
    if compgen -G "$fixtures/*" >/dev/null; then
        if ! "$exe" "$fixtures"/* >"$work/$t-fixtures.log" 2>&1; then
            echo "fuzz_$t: an input that crashed before crashes again:" >&2
            grep -E 'invariant broken|ERROR|Running:' "$work/$t-fixtures.log" | tail -5 >&2
            fixture_crash=1
            status=1
        fi
    fi

    cp -r "$root/fuzz/corpus/$t" "$work/$t-corpus"
    if "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$crashes/" "$work/$t-corpus" >"$work/$t.log" 2>&1; then
        result=ok
    else
        result="CRASH (input kept in $crashes/)"
        grep -E 'invariant broken|ERROR|SUMMARY' "$work/$t.log" | head -5 >&2
        cp "$work/$t.log" "$crashes/last-run.log"
        status=1
    fi
    [[ $fixture_crash == 0 ]] || result="CRASH on an input of tests/fixtures/fuzz/$t/"
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.log")
    cov=$(grep -E '^#[0-9]+' "$work/$t.log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || true)
    echo "fuzz_$t: ${runs:-?} runs in ${seconds}s, ${cov:-no coverage line}: $result"

    if [[ ${KREL_FUZZ_MERGE:-0} == 1 && $result == ok ]]; then
        "$exe" -merge=1 "$root/fuzz/corpus/$t" "$work/$t-corpus" >"$work/$t-merge.log" 2>&1
        echo "fuzz_$t: corpus now $(ls "$root/fuzz/corpus/$t" | wc -l) files"
    fi
done
exit $status
