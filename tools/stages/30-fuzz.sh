#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz and runs each against
# its seed corpus for OLVANE_FUZZ_SECONDS (60 by default), all four at once.
# Any crash, sanitizer report, failed check, leak or hang fails the stage.
set -euo pipefail
cd "$(dirname "$0")/../.."
started=$SECONDS
seconds=${OLVANE_FUZZ_SECONDS:-60}
targets=(macro_file options command_line text_form)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 -DOLVANE_WERROR=ON \
    -DOLVANE_BUILD_FUZZERS=ON -DOLVANE_BUILD_TESTS=OFF -DOLVANE_BUILD_BENCHMARKS=OFF \
    -DOLVANE_BUILD_UI=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${targets[@]/#/fuzz_}"
built=$SECONDS

# Scratch files of the targets go to memory where there is some, and away afterwards.
scratch=$(mktemp -d "$([ -w /dev/shm ] && echo /dev/shm || echo "${TMPDIR:-/tmp}")/olvane-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export TMPDIR=$scratch

pids=()
for target in "${targets[@]}"; do
    run=build-fuzz/runs/$target
    rm -rf "$run"
    mkdir -p "$run/corpus" "$run/artifacts"
    dict=()
    [ -f "fuzz/$target.dict" ] && dict=("-dict=fuzz/$target.dict")
    # New inputs go to the run's own corpus; the committed seeds stay as they are.
    "build-fuzz/fuzz/fuzz_$target" "$run/corpus" "fuzz/corpus/$target" "${dict[@]}" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="$run/artifacts/" -print_final_stats=1 >"$run/log" 2>&1 &
    pids+=("$!")
done

failed=0
for i in "${!targets[@]}"; do
    target=${targets[$i]}
    run=build-fuzz/runs/$target
    status=0
    wait "${pids[$i]}" || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run/log" | tail -1)
    findings=$(find "$run/artifacts" -type f | wc -l)
    echo "fuzz_$target: ${runs:-?} executions in ${seconds} s, $findings finding(s), exit $status"
    if [ "$status" -ne 0 ] || [ "$findings" -ne 0 ]; then
        failed=1
        tail -n 40 "$run/log"
        find "$run/artifacts" -type f -print
    fi
done
echo "fuzz stage: build $((built - started)) s, total $((SECONDS - started)) s"
exit "$failed"
