#!/usr/bin/env bash
# The program on the test desktop, run by tools/vm-wayland as the desktop's
# user (see wayland-hotkeys-test.sh): Olvane started on the Wayland desktop,
# its record hot key held by a person's keyboard while foot (running cat) has
# the focus, TEXT typed, Pause held; then its playback hot key. Waits on the
# program between the steps as a person would on the overlay: a session has
# begun once the program's process reads the person's keyboard once more
# (the library's own reading of the devices), and has ended once it reads it
# as before.
# During the recording the overlay must show in the top-right corner while
# foot keeps the focus; screenshots land beside the results where grim is.
# Usage (in the VM): wayland-hotkeys-desktop.sh BUILD_DIR TEXT
set -euo pipefail
build=$1 text=$2
out=${OLVANE_DESKTOP_OUTPUT:?run by tools/vm-wayland}
typed=${OLVANE_TYPED_FILE:?run by tools/vm-wayland}
macro=$out/hotkeys.mac
fail() {
    echo "wayland-hotkeys: $*" >&2
    exit 1
}
wait_for() {
    local what=$1
    shift
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    fail "$what did not happen within 60 s"
}

# Hot keys that foot ignores: nothing grabs them on Wayland, so the focused
# window gets them too, and foot would type Control+Shift+F4 (the default)
# into cat as an escape sequence. Record Control+Shift+Scroll Lock, play back
# Control+Alt+Scroll Lock (virtual key 145; modifiers Shift 4, Control 2, Alt
# 1), at the recorded speed, once, into the macro below.
export XDG_CONFIG_HOME=$out/config
mkdir -p "$XDG_CONFIG_HOME/Olvane"
{ printf '%s\r\n' 0 0 1 0 100 145 6 145 3 "$macro" && printf 0; } >"$XDG_CONFIG_HOME/Olvane/Options"
rm -f "$macro"

coproc person { exec "$build/tests/ui/evdev/olvane_evdev_person"; }
step() {
    local reply
    echo "$*" >&"${person[1]}"
    read -r reply <&"${person[0]}" && [[ $reply == ok* ]] || fail "the person failed at: $*"
    reply=${reply#ok}
    echo "${reply# }"
}
step wait-for-sway >/dev/null
read -r keyboard _ <<<"$(step nodes)"

"$build/ui/Olvane" >"$out/olvane.log" 2>&1 &
olvane=$!
shown() { swaymsg -r -t get_tree | grep -q '"name": "Olvane v2.0"'; }
wait_for "Olvane's window" shown
# The descriptors of the program's process on the person's keyboard: its hot
# keys' and the wait's for released keys, and a session's while one runs.
readers() { find "/proc/$olvane/fd" -lname "$keyboard" 2>/dev/null | wc -l; }
idle=$(readers)
[ "$idle" -gt 0 ] || fail "Olvane does not watch the keyboard for its hot keys"
more_readers() { [ "$(readers)" -gt "$idle" ]; }
as_before() { [ "$(readers)" -eq "$idle" ]; }
focus_foot() { swaymsg '[app_id="^foot$"] focus' >/dev/null; }
foot_focused() { swaymsg -q '[app_id="^foot$" con_id=__focused__] nop'; }
# An X window of XWayland's, unmanaged: sway's tree does not list it.
overlay_at_top_right() {
    local info x y width screen
    info=$(xwininfo -name "Olvane Status" 2>/dev/null) || return 1
    grep -q "Map State: IsViewable" <<<"$info" || return 1
    x=$(awk '/Absolute upper-left X:/ { print $4 }' <<<"$info")
    y=$(awk '/Absolute upper-left Y:/ { print $4 }' <<<"$info")
    width=$(awk '/Width:/ { print $2 }' <<<"$info")
    screen=$(xwininfo -root | awk '/Width:/ { print $2 }')
    [ $((x + width)) -eq "$screen" ] && [ "$y" -eq 0 ]
}
screenshot() { ! command -v grim >/dev/null || grim "$out/$1.png" || true; }
say() { echo "wayland-hotkeys: $*"; }

say "Olvane is up; the record hot key, held in foot"
screenshot main-window
focus_foot
step hold KEY_LEFTCTRL+KEY_LEFTSHIFT+KEY_SCROLLLOCK 300 >/dev/null
wait_for "the recording's start" more_readers
wait_for "the overlay in the top-right corner" overlay_at_top_right
foot_focused || fail "the recording took the focus from foot"
say "recording; typing"
escaped=${text//\\/\\\\}
step type "${escaped//$'\n'/\\n}" >/dev/null
typed_once() { [ "$(cat "$typed")" == "$(printf '%s' "$text")" ]; }
wait_for "the text in foot" typed_once
screenshot recording
step hold KEY_PAUSE 300 >/dev/null
wait_for "the recording's end" as_before
wait_for "the macro file" test -s "$macro"

say "recorded; the playback hot key, held in foot"
focus_foot
step hold KEY_LEFTCTRL+KEY_LEFTALT+KEY_SCROLLLOCK 300 >/dev/null
typed_twice() { [ "$(cat "$typed")" == "$(printf '%s%s' "$text" "$text")" ]; }
wait_for "the played text in foot" typed_twice
wait_for "the playback's end" as_before
say "played back"

kill -TERM "$olvane"
wait "$olvane" || true
# The person's input ends: it unplugs its devices, once foot has read them.
eval "exec ${person[1]}>&-"
wait
