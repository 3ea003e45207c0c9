# Kernel-level tests, in a VM on Debian's own kernel (tools/vm-run): a check
# of the runner itself, one boot for every test labelled "kernel" (uinput and
# evdev, as root and as other users), and three of a Wayland desktop end to
# end (tools/vm-wayland): a person's typing, olvane-cli recording it and
# playing it back through the evdev backend, and the program doing the same
# from its hot keys. Needs the native build (tools/build).
set -euo pipefail
cd "$(dirname "$0")/../.."
started=$(date +%s)

cmake --build build --target olvane_evdev_support_tests olvane_evdev_device_tests \
    olvane_evdev_session_tests olvane_evdev_typist olvane-cli olvane_evdev_person Olvane >/dev/null
tests/evdev/vm-run-test.sh
# ctest writes its logs beside the tests: that folder is writable in the VM.
tools/vm-run --writable=build/tests/evdev -- \
    ctest --test-dir build/tests/evdev -L kernel --no-tests=error --output-on-failure
kernel=$(date +%s)

tests/evdev/wayland-typing-test.sh build
tests/evdev/wayland-record-play-test.sh build
tests/ui/evdev/wayland-hotkeys-test.sh build
finished=$(date +%s)
echo "Kernel stage: runner and kernel tests $((kernel - started)) s, Wayland desktop $((finished - kernel)) s"
