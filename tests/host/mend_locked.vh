# A Locked field takes no text from the keys: typing (which still raises its KeyPress and the
# change handling before the insertion) and Ctrl+V change nothing, and Ctrl+X copies the
# selection and removes nothing.
new
let Text "abcdef"
let Locked True
focus
select 1 2
type "xy"
key 8 0 8
clipboard "pasted"
ctrl+v
ctrl+x
clipboard?
show
inspect RawText
# The host still writes a locked field.
let SelText "Q"
let Text "set"
show
# Locked with a password character: cut does nothing at all.
let PasswordChar "*"
clipboard "before"
select 0 3
ctrl+x
clipboard?
show
blur
# A disabled control takes neither the focus nor keys.
new "Second"
let Enabled False
focus
show
type "abc"
key 86 2 22
show
inspect Editing
# Enabled again, it takes both.
let Enabled True
focus
type "z"
show
