#!/bin/sh
set -e
xdotool keydown h
xdotool windowactivate --sync
