#!/usr/bin/env bash
# Runs a test program on a virtual X screen of the given size with the openbox window manager, so
# that windows get real frames and stacking: under-window-manager.sh 1024x768 <program> [args...].
# Exits 77 (skipped) when Xvfb or openbox is not installed. UNDER_WM_TRIES (default 1) runs a
# failed program again on a new screen, up to that many times in all: for roads that wait on the
# window manager's own answers, which a busy machine can hold past their waits; each failure is
# printed before the next try.
set -u
size=$1
shift
command -v Xvfb >/dev/null && command -v openbox >/dev/null || { echo "Xvfb or openbox not installed: skipped"; exit 77; }

run_once() {
  # Xvfb picks a free display number itself and writes it once the screen is ready.
  local numberfile xvfb wm="" display="" status
  numberfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
  xvfb=$!
  for _ in $(seq 100); do display=$(tr -dc 0-9 <"$numberfile"); [ -n "$display" ] && break; sleep 0.1; done
  if [ -z "$display" ]; then
    echo "the virtual X screen did not start"
    kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; rm -f "$numberfile"
    return 1
  fi
  DISPLAY=":$display" openbox >/dev/null 2>&1 &
  wm=$!
  # The program starts once openbox manages the screen (it names itself on the root window): a
  # window mapped before that is stacked by nobody, and a busy machine can take longer than a
  # fixed pause to bring openbox up.
  if command -v xprop >/dev/null; then
    for _ in $(seq 100); do
      DISPLAY=":$display" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
      sleep 0.1
    done
  fi
  sleep 0.5
  DISPLAY=":$display" QT_QPA_PLATFORM=xcb ORDALIS_TEST_SCREEN="$size" "$@"
  status=$?
  kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait "$wm" "$xvfb" 2>/dev/null
  rm -f "$numberfile"
  return $status
}

tries=${UNDER_WM_TRIES:-1}
for try in $(seq "$tries"); do
  run_once "$@"
  status=$?
  [ $status -eq 0 ] || [ $status -eq 77 ] && exit $status
  [ "$try" -lt "$tries" ] && echo "== failed (exit $status) on try $try of $tries: run again on a new screen"
done
exit $status
