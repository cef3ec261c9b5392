#!/usr/bin/env bash
# Runs a test program on a virtual X screen of the given size with the openbox window manager, so
# that windows get real frames and stacking: under-window-manager.sh 1024x768 <program> [args...].
# Exits 77 (skipped) when Xvfb or openbox is not installed.
set -u
size=$1
shift
command -v Xvfb >/dev/null && command -v openbox >/dev/null || { echo "Xvfb or openbox not installed: skipped"; exit 77; }
# A free display number: none of its lock or socket files exist.
display=""
for n in $(seq 90 190); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=$n; break; fi
done
[ -n "$display" ] || { echo "no free X display"; exit 1; }
Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
DISPLAY=":$display" openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
DISPLAY=":$display" QT_QPA_PLATFORM=xcb ORDALIS_TEST_SCREEN="$size" ORDALIS_WINDOW_MANAGER=openbox "$@"
