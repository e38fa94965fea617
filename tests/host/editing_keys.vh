# The keys of a plain text box, the same on every container: the caret keys move the caret
# (with Shift they select), Delete and the Ctrl word keys delete, Ctrl+A selects all.
new
let Text "one two, three"
focus
# Home, End, Left and Right; Left and Right with a selection go to its start and end.
key 36
key 39
key 39
get SelStart
key 35
get SelStart
key 37 1
key 37 1
get SelText
key 37
get SelStart
get SelLength
# Ctrl+Left and Ctrl+Right go from word to word; a run of signs is a word of its own.
key 36
key 39 2
get SelStart
key 39 2
get SelStart
key 39 2
get SelStart
key 37 2
get SelStart
# Shift+Ctrl+Right selects to the next word; Shift+End to the end, Shift+Home back to the start.
key 36
key 39 3
get SelText
key 35 1
get SelLength
key 36 1
get SelLength
# Delete takes the next character, or the selection; the change handling runs as for
# backspace: the host sees the key and one change, no KeyPress.
key 36
key 46
get Text
select 0 3
key 46
get Text
# Ctrl+Delete takes the rest of the word and the blanks after it, Ctrl+Backspace the word
# before the caret (its KeyPress is backspace's).
key 46 2
get Text
key 35
key 8 2 8
get Text
# A KeyDown handler that sets KeyCode to 0 keeps the key from the editor.
on KeyDown set 1 0
key 46
get Text
key 37
get SelStart
on KeyDown off
# Ctrl+A selects all: no KeyPress, no refusal; KeyDown and KeyUp reach the host.
key 65 2 1
get SelLength
# Shift+Delete cuts, Ctrl+Insert copies, Shift+Insert pastes, exactly as Ctrl+X, C and V.
key 36
key 35 1
key 45 2
clipboard?
key 46 1
clipboard?
get Text
key 45 1
get Text
# A character beyond U+FFFF is one caret step and one Delete.
let Text "a😀b"
focus
key 36
key 39
key 39
get SelStart
key 37
key 46
get Text
blur
# In a number the keys act on Text2, the editor the user sees; the "." typed there is a
# character, not Delete, though both have the key code 46.
let InputType 1
focus
type "12.5"
key 37
key 37
key 8 0 8
get Text
key 46
get Text
blur
# Locked: the caret moves, nothing is deleted.
let InputType 0
let Text "abc"
let Locked True
focus
key 36
key 39 1
get SelText
key 46
key 46 2
get Text
blur
let Locked False
# With a PasswordChar the word keys reach the ends: the words are not to be told.
let PasswordChar "*"
let Text "ab cd"
focus
key 36
key 39 2
get SelStart
key 8 2 8
get Text
blur
let PasswordChar ""
# Several lines: Home and End keep to the line, Up and Down keep the column where the line
# allows it; Ctrl+Home and Ctrl+End reach the ends of the text.
let Multiligne True
let Text "first\r\nsecond line\r\nend"
focus
key 35 2
key 38
get SelStart
key 36
get SelStart
key 38
get SelStart
key 35
get SelStart
key 40 1
get SelText
key 36 2
get SelStart
key 35 2
key 37
key 37
key 37
get SelStart
# Page Up and Page Down: the editor has no view to measure a page by, so its page is the whole
# text: to the first and the last line, in the same column; with Shift they select.
key 36 2
key 39
key 39
key 34
get SelStart
key 33 1
get SelText
key 37
key 34 1
get SelLength
show
blur
# In a single-line editor Up, Down, Page Up and Page Down do nothing, as in a QLineEdit.
let Multiligne False
let Text "one two"
focus
key 36
key 39
key 34
key 40
key 33 1
key 38 1
get SelStart
get SelLength
# Deletes at one caret are one edit to undo, as a run of backspaces is; Ctrl+Delete joins the
# Deletes, Ctrl+Backspace the backspaces.
let Text "one two three"
key 36
key 46
key 46
key 46 2
get Text
ctrl+z
get Text
get SelStart
key 35
key 8 0 8
key 8 2 8
get Text
ctrl+z
get Text
blur
