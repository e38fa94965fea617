#!/usr/bin/env bash
# The gallery on a real X display: Xvfb, with real key and button events from xdotool (XTEST).
# Types into each field, leaves the Currency field so that it converts, closes the window with
# Ctrl+Q, and checks the values the gallery reports and that its screenshot has the window's
# size. Every wait is bounded; the whole test takes a few seconds.
#
#   tests/desktop/gallery_xvfb.sh GALLERY
#
# Exits 77 (skipped) when Xvfb or xdotool is not installed (./run test installs both).
set -euo pipefail

gallery=$1
source "$(dirname "$(readlink -f "$0")")/xvfb.sh"
need_tools Xvfb xdotool

fail() {
  echo "FAIL: $*"
  for file in "$work"/report "$work"/gallery.log; do
    [ -f "$file" ] && { echo "--- $(basename "$file")"; cat "$file"; }
  done
  exit 1
}

start_xvfb 1400x900x24

timeout 60 "$gallery" --report "$work/report" --screenshot "$work/gallery.png" \
  >"$work/gallery.log" 2>&1 &
gallery_pid=$!
started "$gallery_pid"
wait_for 200 grep -qx ready "$work/report" 2>/dev/null || fail "the gallery did not show"
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Vornel gallery$' | head -n 1)
[ -n "$window" ] || fail "no gallery window"
eval "$(xdotool getwindowgeometry --shell "$window")"  # WIDTH, HEIGHT
window_width=$WIDTH
window_height=$HEIGHT

# Clicks into a field (the centre of its shown editor) and selects what it shows, so that the
# typing replaces it.
click_field() {
  local line
  line=$(grep "^field $1 " "$work/report") || fail "no field $1 in the report"
  read -r _ _ x y w h <<<"$line"
  xdotool mousemove --window "$window" $((x + w / 2)) $((y + h / 2)) click 1
  sleep 0.2
  xdotool key --delay 40 Home shift+End
}

type_text() {
  xdotool type --delay 40 -- "$1"
  sleep 0.2
}

click_field Name
type_text "Ada Lovelace7"  # the digit is refused
click_field Notes
type_text "one"
xdotool key ctrl+Return  # a line feed in the multi-line editor
type_text "two"
click_field Quantity
type_text "12,5"
click_field Due
type_text "251203"
click_field Amount
type_text "100"
click_field Name  # leaving the amount converts it
xdotool key ctrl+q
timeout 20 tail --pid="$gallery_pid" -f /dev/null || fail "the gallery did not close"
wait "$gallery_pid" || fail "the gallery exited with status $?"

expect() {
  grep -qxF -- "$1" "$work/report" || fail "expected the line: $1"
}
expect 'value Name text "Ada Lovelace" formated "Ada Lovelace"'
expect 'value Notes text "one\ntwo" formated "one\ntwo"'
expect 'value Quantity text "12.5" formated "12.50"'
expect 'value Due text "25/12/03" formated "25/12/03"'
expect 'value Amount text "100" formated "100.00" conv 15.24'
expect 'note Name "UnAuthorized Char"'  # beside the field, and only there
[ "$(grep -c '^note ' "$work/report")" -eq 1 ] || fail "expected a note beside Name only"
expect 'refusals 1'
expect "window $window_width $window_height"
expect 'screenshot written'

# The PNG's own size (its IHDR chunk: width and height, big-endian, from byte 16).
read -r -a bytes <<<"$(od -An -tu1 -j16 -N8 "$work/gallery.png")"
png_width=$(((bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3]))
png_height=$(((bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7]))
[ "$png_width" -eq "$window_width" ] && [ "$png_height" -eq "$window_height" ] ||
  fail "the screenshot is $png_width x $png_height, the window $window_width x $window_height"
echo "ok: typed into every field on $DISPLAY; screenshot $png_width x $png_height"
