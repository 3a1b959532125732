#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs them all at once, each for SECONDS
# (default 600). New inputs go to BUILD/corpus/TARGET, beside the committed
# seeds in fuzz/corpus/TARGET; findings (crash-*, leak-*, timeout-*, oom-*) to
# BUILD/findings/TARGET. Fails when any target found something.
#   tools/fuzz.sh [SECONDS]     (MILFOS_FUZZ_BUILD_DIR: default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
build=${MILFOS_FUZZ_BUILD_DIR:-build-fuzz}
targets=(talk note progress_table armature script save_import store_rows)

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ > /dev/null
cmake --build "$build" -j "${MILFOS_JOBS:-$(nproc 2>/dev/null || echo 2)}" > /dev/null

pids=()
for target in "${targets[@]}"; do
    mkdir -p "$build/corpus/$target" "$build/findings/$target"
    dict=()
    case $target in
        armature | save_import) dict=(-dict=fuzz/json.dict) ;;
    esac
    "$build/fuzz_$target" "${dict[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$build/findings/$target/" \
        "$build/corpus/$target" "fuzz/corpus/$target" > "$build/$target.log" 2>&1 &
    pids+=($!)
done

status=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    log="$build/$target.log"
    if wait "${pids[$i]}"; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
        echo "fuzz_$target: ${seconds} s, ${runs:-?} runs, corpus $(ls "$build/corpus/$target" | wc -l) new inputs, no finding"
    else
        status=1
        echo "fuzz_$target: FOUND something; see $log and $build/findings/$target" >&2
        grep -E "^(==[0-9]+==ERROR|SUMMARY|.*runtime error)" "$log" | head -5 >&2 || true
    fi
done
exit $status
