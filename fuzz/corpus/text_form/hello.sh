#!/bin/sh
# Written by olvane-cli convert: plays the macro into the focused window.
set -e
xdotool keydown Shift_L
sleep 0.001
xdotool keydown h
sleep 0.020
xdotool keyup Shift_L
xdotool keyup h
sleep 0.020
xdotool keydown e
sleep 0.021
xdotool keyup e
sleep 0.020
xdotool keydown l
sleep 0.020
xdotool keyup l
sleep 0.021
xdotool keydown l
sleep 0.020
xdotool keyup l
sleep 0.021
xdotool keydown o
sleep 0.020
xdotool keyup o
sleep 0.020
xdotool keydown comma
sleep 0.021
xdotool keyup comma
sleep 0.020
xdotool keydown space
sleep 0.020
xdotool keyup space
sleep 0.021
xdotool keydown Shift_L
xdotool keydown w
sleep 0.020
xdotool keyup Shift_L
xdotool keyup w
sleep 0.021
xdotool keydown o
sleep 0.020
xdotool keyup o
sleep 0.020
xdotool keydown r
sleep 0.021
xdotool keyup r
sleep 0.020
xdotool keydown l
sleep 0.020
xdotool keyup l
sleep 0.021
xdotool keydown d
sleep 0.020
xdotool keyup d
sleep 0.020
xdotool keydown Shift_L
xdotool keydown 1
sleep 0.021
xdotool keyup Shift_L
xdotool keyup 1
