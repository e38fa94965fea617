# Characters stay whole: a selection start or length that would fall inside a character beyond
# U+FFFF (two positions) moves to its boundary, whether it comes from SelStart and SelLength,
# from the user's select or from the clipboard keys, so an emoji is never split in two.
new
let Text "a😀b😀"
focus
# SelStart inside the first emoji moves before it; a length ending inside one reaches past it.
let SelStart 2
get SelStart
let SelLength 1
get SelLength
get SelText
# The user selects half of the second emoji: its whole is cut.
select 5 1
ctrl+x
clipboard?
show
# Pasted at a caret inside the remaining emoji, the text goes before it.
select 2 0
clipboard "x"
ctrl+v
show
# Backspace after an emoji deletes all of it.
select 4 0
key 8 0 8
show
inspect RawText
# A text with a character beyond U+FFFF is no date text: reading Text in Date entry leaves it
# whole, never split between the two halves of one.
blur
let Text "a😀bc"
let InputType 2
get Text
