#!/bin/sh
set -e
xdotool mousemove 5 6
xdotool mousedown 1
sleep 1.500
xdotool mouseup 1
xdotool click --repeat 2 4
xdotool keydown Alt_L
xdotool keydown F4
sleep 0.02
xdotool keyup F4
xdotool keyup Alt_L
xdotool mousedown 9
