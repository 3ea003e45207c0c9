#!/bin/sh
xdotool type --delay 5 "Hello, World!"
sleep 0.05
xdotool key shift+a b Return keydown c keyup c sleep 0.02 \
    key --delay 8 x+y KP_Enter mousemove 10 20 click --repeat 2 1 mousemove_relative -- -3 4
