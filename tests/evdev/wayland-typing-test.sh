#!/usr/bin/env bash
# End to end on a real Wayland desktop in the VM (tools/vm-wayland): a person
# device types a text into foot running cat, through the kernel, libinput and
# the compositor; what cat wrote must be that text exactly (capitals and the
# upper punctuation through Shift, tabs and newlines through their keys).
# Usage: tests/evdev/wayland-typing-test.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")
output=$build/vm/wayland-typing
text=$'Hello, Wayland!\n1 + 1 = 2; (ok?) "quoted" ~/path_to\tx|y\n'
"$root/tools/vm-wayland" --output="$output" --typist="$build/tests/evdev/olvane_evdev_typist" -- \
    "$build/tests/evdev/olvane_evdev_typist" --wait-for-sway "$text"
if cmp -s <(printf '%s' "$text") "$output/typed.txt"; then
    echo "wayland-typing: 1 passed, 0 failed"
else
    echo "wayland-typing: cat wrote something else (sway's log: $output/sway.log):" >&2
    diff <(printf '%s' "$text") "$output/typed.txt" >&2 || true
    echo "wayland-typing: 0 passed, 1 failed"
    exit 1
fi
