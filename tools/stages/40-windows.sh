# The Windows build: cross-compiles the tree with mingw-w64 into build-win/ and
# runs its tests under Wine, in a fresh Wine prefix, against a private Xvfb.
# Extra arguments go to the cmake configure step.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
build=$root/build-win
wine_dir=/usr/lib/wine
started=$(date +%s)

cmake -S . -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DOLVANE_PLATFORM=win32 -DOLVANE_WERROR=ON \
    -DOLVANE_BUILD_BENCHMARKS=OFF "$@" >/dev/null
cmake --build "$build" -j "$(nproc)"
built=$(date +%s)

export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all
export WINEARCH=win64
# No Mono or Gecko installer prompts: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
export wine_dir build
rm -rf "$WINEPREFIX"

run_under_wine() {
    set -euo pipefail
    wine=$wine_dir/wine64
    wineserver=$wine_dir/wineserver
    # Wine's helper processes (services, devices, the desktop) outlive the
    # program that started them and keep its output open: start them here,
    # detached, so that CTest does not wait for them after every test.
    mkdir -p "$WINEPREFIX"
    setsid "$wineserver" -p </dev/null >/dev/null 2>&1
    trap '"$wineserver" -k >/dev/null 2>&1 || true' EXIT
    "$wine" wineboot -i </dev/null >/dev/null 2>&1
    # Windows that Wine draws itself close at once; managed ones wait for a
    # window manager that is not there.
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f \
        </dev/null >/dev/null 2>&1
    setsid "$wine" rundll32.exe user32.dll,GetDesktopWindow </dev/null >/dev/null 2>&1 || true
    cd "$build"
    ctest --output-on-failure -j "$(nproc)" --timeout 300
}
export -f run_under_wine
OLVANE_NO_WM=1 tools/with-display bash -c run_under_wine

finished=$(date +%s)
echo "Windows stage: build $((built - started)) s, Wine tests $((finished - built)) s"
