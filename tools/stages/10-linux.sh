# Unit, integration and real-display tests of the native build.
set -euo pipefail
# First, the tracked C and C++ sources as .clang-format lays them out: seconds,
# and a drifted file fails here rather than after the long runs.
git ls-files -z '*.cpp' '*.h' '*.c' | xargs -0 clang-format --dry-run -Werror
cd build
../tools/with-display ctest --output-on-failure -j "$(nproc)" --timeout 300
