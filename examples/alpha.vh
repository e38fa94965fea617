# Alpha entry: free text, optionally limited to the characters of AuthorizedChars, on one line
# or, with Multiligne, on several.

new "Name"
# A new instance shows the container's name in both Text1 editors.
show
let Text ""

# Only these characters may be typed; the others are refused with a message.
let AuthorizedChars "abcdefghijklmnopqrstuvwxyz "
focus
type "ab1c"
get Text

# Control characters are refused too ("Invalid Char"); backspace is always accepted.
key 27 0 27
type "\x08"
get Text

# Trailing blanks stay in the value but are not shown after leaving the field.
type "  "
blur
get Text
show

# Multi-line entry: Text1(1) is shown, and Ctrl+Enter (a line feed) starts a new line.
let AuthorizedChars ""
let Multiligne True
let Text "first"
focus
select 5 0
type "\nsecond"
blur
get Text
show

# Copy the first line and paste it at the end, through the clipboard.
focus
select 0 5
ctrl+c
clipboard?
select 12 0
ctrl+v
get Text
