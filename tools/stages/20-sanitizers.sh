#!/usr/bin/env bash
# Builds the whole tree once more with AddressSanitizer and UndefinedBehavior-
# Sanitizer in build-asan and runs its test suite there; any report fails.
# g++, because its sanitizer run-time links into the shared library as well.
set -euo pipefail
cd "$(dirname "$0")/../.."
started=$SECONDS
flags="-O1 -g -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DOLVANE_BUILD_BENCHMARKS=OFF -DOLVANE_BUILD_UI="${OLVANE_ASAN_UI:-ON}" >/dev/null
cmake --build build-asan -j "$(nproc)"
built=$SECONDS

# Leaks that the system's own libraries leave behind under Qt (a D-Bus buffer,
# font and X caches) are not ours: a leak allocated inside one of these is left
# out, while one allocated by our code or Qt's is still reported. A RECORD
# context enabled asynchronously keeps a block that the extension's library
# frees only when the end of its data arrives, which never comes once the
# server has gone: a recording stopped after that leaves it behind.
cat >build-asan/lsan.supp <<'SUPPRESSIONS'
leak:XRecordEnableContextAsync
leak:libdbus-1.so
leak:libfontconfig.so
leak:libglib-2.0.so
leak:libX11.so
leak:libxcb.so
SUPPRESSIONS
export LSAN_OPTIONS=suppressions=$PWD/build-asan/lsan.supp:print_suppressions=0
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cd build-asan
../tools/with-display ctest --output-on-failure -j "$(nproc)" --timeout 600
echo "sanitizer stage: build $((built - started)) s, total $((SECONDS - started)) s"
