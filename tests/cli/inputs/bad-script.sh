#!/bin/sh
set -e
xdotool keydown h
xdotool type hello
