#!/usr/bin/env bash
# End to end on a real Wayland desktop in the VM (tools/vm-wayland), the
# program's way: Olvane on the desktop (its windows under XWayland, its hot
# keys watched on the input devices), a person's keyboard holding its record
# hot key while foot runs cat, typing a text and holding Pause, then holding
# its playback hot key: cat must have got the text exactly twice, typed and
# played (wayland-hotkeys-desktop.sh does the steps).
# Usage: tests/ui/evdev/wayland-hotkeys-test.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=$(realpath "${1:-$root/build}")
output=$build/vm/wayland-hotkeys
text=$'Hello from the hot keys, 1 + 1 = 2!\n'
status=0
"$root/tools/vm-wayland" --output="$output" --typist="$build/tests/evdev/olvane_evdev_typist" -- \
    "$root/tests/ui/evdev/wayland-hotkeys-desktop.sh" "$build" "$text" || status=$?
if [ "$status" -eq 0 ] && cmp -s <(printf '%s%s' "$text" "$text") "$output/typed.txt"; then
    echo "wayland-hotkeys: 1 passed, 0 failed"
else
    echo "wayland-hotkeys: the desktop's steps ended with $status; cat wrote (Olvane's log:" \
        "$output/olvane.log, sway's: $output/sway.log):" >&2
    diff <(printf '%s%s' "$text" "$text") "$output/typed.txt" >&2 || true
    echo "wayland-hotkeys: 0 passed, 1 failed"
    exit 1
fi
