#!/usr/bin/env bash
# Dragging a selection out of a field on a real X server (Xvfb), with the real pointer
# (xdotool): out of a text field into a QLineEdit the text moves, as a cut would take it; out of
# a locked field it is copied and the field keeps it. Every wait is bounded; the test takes a
# few seconds.
#
#   tests/desktop/drag_xvfb.sh WINDOW
#
# Exits 77 (skipped) when a tool it needs is not installed (./run test installs them).
set -euo pipefail

window=$1
for tool in Xvfb xdotool; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is not installed (./run test installs it)"
    exit 77
  fi
done

work=$(mktemp -d)
xvfb_pid=""
window_pid=""
cleanup() {
  [ -n "$window_pid" ] && kill "$window_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  echo "--- what the window said"
  cat "$work/said" 2>/dev/null || true
  exit 1
}

wait_for() {
  local tenths=$1
  shift
  for ((i = 0; i < tenths; i++)); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

mkfifo "$work/displayfd"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/displayfd" \
  >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 number <"$work/displayfd" || fail "Xvfb did not start"
export DISPLAY=":$number"
unset WAYLAND_DISPLAY
export QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8 LANG=C.UTF-8

timeout 60 "$window" >"$work/said" 2>"$work/errors" &
window_pid=$!
wait_for 200 grep -qx ready "$work/said" || fail "the window did not show"

# Drags the first word of field $1 (double-clicked near its left edge) into the Target.
drag_first_word() {
  local x y w h tx ty tw th
  read -r _ _ x y w h <<<"$(grep "^field $1 " "$work/said")"
  read -r _ _ tx ty tw th <<<"$(grep "^field Target " "$work/said")"
  local fx=$((x + 14)) fy=$((y + h / 2))
  xdotool mousemove "$fx" "$fy" click --repeat 2 --delay 60 1
  sleep 0.3
  xdotool mousedown 1
  for step in 4 8 16 32; do
    xdotool mousemove "$((fx + step))" "$((fy + step))"
    sleep 0.05
  done
  xdotool mousemove "$((tx + tw - 20))" "$((ty + th / 2))"
  sleep 0.2
  xdotool mousemove "$((tx + tw - 12))" "$((ty + th / 2))"
  sleep 0.2
  xdotool mouseup 1
}

said() {
  grep -qxF "$1" "$work/said"
}

# Out of a field that may be cut: the word moves.
drag_first_word Source
wait_for 50 said "text Target hello" || fail "the word did not reach the line edit"
wait_for 30 said "text Source  world" || fail "the word did not leave the field it was dragged from"
# Out of a locked field: copied, the field keeps its text.
drag_first_word Fixed
wait_for 50 said "text Target hellokeep" || fail "the locked field's word did not reach the line edit"
sleep 0.3
if grep -q "^text Fixed" "$work/said"; then
  fail "the locked field lost its text"
fi
kill "$window_pid" 2>/dev/null || true
window_pid=""
echo "ok: a word dragged out of a field moved, out of a locked field copied"
