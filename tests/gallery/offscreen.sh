#!/usr/bin/env bash
# The gallery where nobody sees its window: it plays its session, writes its picture and ends by
# itself, saying so.
#
#   tests/gallery/offscreen.sh EXPECTED GALLERY [ARGUMENTS...]
#
# Runs GALLERY with ARGUMENTS in a fresh folder and passes when it exits with 0 within 60
# seconds, a line of its output matches the extended regular expression EXPECTED, and the
# picture it names (the file of --screenshot, else gallery.png) is a PNG.
set -euo pipefail

expected=$1
gallery=$2
shift 2
picture=gallery.png
arguments=("$@")
for ((i = 0; i + 1 < ${#arguments[@]}; i++)); do
  [ "${arguments[i]}" = --screenshot ] && picture=${arguments[i + 1]}
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
status=0
output=$(timeout 60 "$gallery" "$@" 2>&1) || status=$?
echo "$output"
fail() {
  echo "FAIL: $*"
  exit 1
}
[ "$status" -ne 124 ] || fail "the gallery did not end within 60 seconds"
[ "$status" -eq 0 ] || fail "the gallery exited with status $status"
grep -qE -- "$expected" <<<"$output" || fail "no line of the output matches: $expected"
[ "$(od -An -tx1 -N8 "$picture" 2>/dev/null | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "$picture is no PNG"
echo "ok: the gallery ended by itself and wrote $picture"
