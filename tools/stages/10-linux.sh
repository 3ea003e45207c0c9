# Unit, integration and real-display tests of the native build.
set -euo pipefail
cd build
../tools/with-display ctest --output-on-failure -j "$(nproc)" --timeout 300
