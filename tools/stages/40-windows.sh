# The Windows build: cross-compiles the tree with mingw-w64 into build-win/ and
# runs its tests under Wine, in a fresh Wine prefix, against a private Xvfb.
# Extra arguments go to the cmake configure step.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=$root/build-win
started=$(date +%s)

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOLVANE_PLATFORM=win32 -DOLVANE_WERROR=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
    -DOLVANE_BUILD_BENCHMARKS=ON "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
built=$(date +%s)

export WINEPREFIX=$build/wineprefix
OLVANE_NO_WM=1 tools/with-display tools/under-wine "$build" \
    bash -c 'cd "$1" && ctest --output-on-failure -j "$(nproc)" --timeout 300' - "$build"

finished=$(date +%s)
echo "Windows stage: build $((built - started)) s, Wine tests $((finished - built)) s"
