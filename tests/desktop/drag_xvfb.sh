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
source "$(dirname "$(readlink -f "$0")")/xvfb.sh"
need_tools Xvfb xdotool

fail() {
  echo "FAIL: $*"
  echo "--- what the window said"
  cat "$work/said" 2>/dev/null || true
  exit 1
}

start_xvfb 1024x768x24
timeout 60 "$window" >"$work/said" 2>"$work/errors" &
started $!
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
echo "ok: a word dragged out of a field moved, out of a locked field copied"
