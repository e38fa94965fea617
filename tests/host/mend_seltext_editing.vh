# A host's SelText write while the user edits keeps the user's text: it goes into the editor the
# user works in, that one change is the input, and the other editor it reaches is brought in
# line from RawText without counting as input.
new
let Text "abcdef"
focus
select 1 2
let SelText "Q"
inspect RawText
show
# In Currency entry the user works in Text2; the hidden Text1 follows it.
blur
let InputType 3
let Text "125"
focus
select 3 0
let SelText "9"
inspect RawText
show
blur
get ConvValue
# SelStart and SelLength writes change no text.
focus
let SelStart 1
let SelLength 2
inspect RawText
get SelText
show
# Outside editing both editors are written, as before.
blur
let SelStart 0
let SelLength 0
let SelText "7"
show
inspect RawText
