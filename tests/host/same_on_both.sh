#!/usr/bin/env bash
# Generated editing scripts give the same output, byte for byte, on the headless form and on Qt
# widgets: every kind of entry, one and several lines, texts with blanks, signs, accents, line
# breaks and characters beyond U+FFFF, and random runs of the caret keys (with Shift and Ctrl,
# Page Up and Page Down too), Delete, Ctrl+Delete, Ctrl+Backspace, backspace, Ctrl+A, the
# clipboard keys, undo and redo, and typing.
#   same_on_both.sh HOST WORK [SCRIPTS [KEYS]]
set -euo pipefail
host=$1
work=$2
scripts=${3:-12}
keys=${4:-120}
mkdir -p "$work"
export HOME=$work
RANDOM=${SEED:-20270103}  # the same scripts on every run

texts=('"one two, three"' '"a😀b c😀"' '"12.5"' '"250103"' '"x  y--z"' '"é à-ü"' '""'
       '"first\r\nsecond line\nend"' '"100"')
keys_of=('key 37' 'key 39' 'key 37 1' 'key 39 1' 'key 37 2' 'key 39 2' 'key 37 3' 'key 39 3'
         'key 36' 'key 35' 'key 36 1' 'key 35 1' 'key 36 2' 'key 35 3' 'key 38' 'key 40'
         'key 38 1' 'key 40 1' 'key 33' 'key 34' 'key 33 1' 'key 34 1' 'key 46' 'key 46 2'
         'key 8 2 8' 'key 8 0 8' 'key 65 2 1' 'ctrl+z' 'ctrl+y'
         'key 46 1' 'key 45 2' 'key 45 1' 'ctrl+x' 'ctrl+c' 'ctrl+v' 'type "a"' 'type "1"'
         'type "."' 'type " "' 'type "😀"' 'type "\n"' 'get SelStart' 'get SelLength'
         'get SelText')

status=0
for ((n = 0; n < scripts; n++)); do
  script=$work/generated_$n.vh
  {
    echo "new"
    echo "let InputType $((RANDOM % 4))"
    if ((RANDOM % 2)); then echo "let Multiligne True"; fi
    if ((RANDOM % 5 == 0)); then echo "let MaxLength $((RANDOM % 12 + 1))"; fi
    echo "let Text ${texts[RANDOM % ${#texts[@]}]}"
    echo "focus"
    for ((k = 0; k < keys; k++)); do
      if ((RANDOM % 10 == 0)); then
        echo "select $((RANDOM % 12)) $((RANDOM % 6))"
      else
        echo "${keys_of[RANDOM % ${#keys_of[@]}]}"
      fi
    done
    echo "show"
    echo "blur"
    echo "get Text"
  } >"$script"
  "$host" "$script" >"$work/generated_$n.headless" || true
  "$host" --qt "$script" >"$work/generated_$n.qt" || true
  if ! cmp -s "$work/generated_$n.headless" "$work/generated_$n.qt"; then
    echo "$script: the two containers differ"
    diff -u "$work/generated_$n.headless" "$work/generated_$n.qt" | head -40
    status=1
  fi
done
exit $status
