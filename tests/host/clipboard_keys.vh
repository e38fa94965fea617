# Ctrl+X, Ctrl+C and Ctrl+V cut, copy and paste in the editor that has the focus.
new
let Text "abcdef"
focus
# Cut "bcd": the clipboard receives it, the caret stands after the "a". The change is input.
select 1 3
ctrl+x
clipboard?
show
get Text
# Copy leaves text and selection unchanged; an empty selection copies an empty text.
select 0 2
ctrl+c
clipboard?
show
select 1 0
ctrl+c
clipboard?
# Paste at the caret leaves the caret after the pasted text; over a selection it replaces it.
clipboard "XY"
select 1 0
ctrl+v
show
select 0 3
ctrl+v
show
get Text
# A clipboard without text pastes nothing, but the selection is still removed.
clipboard none
select 0 1
ctrl+v
show
# With AuthorizedChars, pasted text is judged as typing would judge it: a text with a character
# typing refuses pastes nothing and raises that character's refusal once.
let AuthorizedChars "abc"
clipboard "x1!"
select 0 0
ctrl+v
show
type "x"
# Ctrl with Shift or Alt does nothing here; its control character is refused like any other.
clipboard "zz"
key 86 3 22
key 67 6 3
show
# In multi-line Alpha the keys act on Text1(1); line breaks paste as they are.
blur
let AuthorizedChars ""
let Multiligne True
let Text "one"
focus
select 3 0
clipboard "\ntwo"
ctrl+v
show
get Text
