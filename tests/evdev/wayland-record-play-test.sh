#!/usr/bin/env bash
# End to end on a real Wayland desktop in the VM (tools/vm-wayland), through
# the evdev backend: olvane-cli doctor finds the desktop's size from the
# compositor, olvane-cli records a person typing into foot running cat, then
# plays the recording back into it; cat must have got the text exactly twice,
# once from the person and once from the playback device.
# Usage: tests/evdev/wayland-record-play-test.sh [BUILD_DIR]
#        tests/evdev/wayland-record-play-test.sh --in-session CLI TYPIST TEXT
set -euo pipefail
if [ "${1:-}" = --in-session ]; then
    # On the desktop, as its user: the recording runs while the person types.
    cli=$2 typist=$3 text=$4
    work=$(mktemp -d)
    # The compositor says how large its desktop is (tools/vm/sway.config).
    "$cli" doctor >"$work/doctor.txt" || { cat "$work/doctor.txt" >&2; exit 1; }
    grep -q "^backend: evdev$" "$work/doctor.txt" &&
        grep -q "a desktop of 1280x800 (the Wayland compositor's outputs)" "$work/doctor.txt" ||
        { echo "doctor said:" >&2; cat "$work/doctor.txt" >&2; exit 1; }
    cat "$work/doctor.txt" >&2
    "$cli" record --no-wait "$work/typed.mac" 2>"$work/record.log" &
    recording=$!
    for _ in $(seq 300); do
        grep -q "recording into" "$work/record.log" && break
        sleep 0.1
    done
    "$typist" --wait-for-sway --stop "$text"
    wait "$recording" || { cat "$work/record.log" >&2; exit 1; }
    cat "$work/record.log" >&2
    "$cli" info "$work/typed.mac" >&2
    "$cli" play --no-wait "$work/typed.mac"
    exit
fi
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build}")
output=$build/vm/wayland-record-play
text=$'Recorded on Wayland, played back!\n(1 + 1 = 2) "quoted" ~/path_to\tx|y\n'
"$root/tools/vm-wayland" --output="$output" --typist="$build/tests/evdev/olvane_evdev_typist" -- \
    "$root/tests/evdev/wayland-record-play-test.sh" --in-session "$build/cli/olvane-cli" \
    "$build/tests/evdev/olvane_evdev_typist" "$text"
if cmp -s <(printf '%s%s' "$text" "$text") "$output/typed.txt"; then
    echo "wayland-record-play: 1 passed, 0 failed"
else
    echo "wayland-record-play: cat wrote something else (sway's log: $output/sway.log):" >&2
    diff <(printf '%s%s' "$text" "$text") "$output/typed.txt" >&2 || true
    echo "wayland-record-play: 0 passed, 1 failed"
    exit 1
fi
