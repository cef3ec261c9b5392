#!/usr/bin/env bash
# Runs a test program on a virtual X screen of the given size with the openbox window manager, so
# that windows get real frames and stacking: under-window-manager.sh 1024x768 <program> [args...].
# Exits 77 (skipped) when Xvfb or openbox is not installed.
set -u
size=$1
shift
command -v Xvfb >/dev/null && command -v openbox >/dev/null || { echo "Xvfb or openbox not installed: skipped"; exit 77; }
# Xvfb picks a free display number itself and writes it once the screen is ready.
numberfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
xvfb=$!
wm=""
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null
  rm -f "$numberfile"
}
trap cleanup EXIT
display=""
for _ in $(seq 100); do display=$(tr -dc 0-9 <"$numberfile"); [ -n "$display" ] && break; sleep 0.1; done
[ -n "$display" ] || { echo "the virtual X screen did not start"; exit 1; }
DISPLAY=":$display" openbox >/dev/null 2>&1 &
wm=$!
sleep 0.5
DISPLAY=":$display" QT_QPA_PLATFORM=xcb ORDALIS_TEST_SCREEN="$size" "$@"
