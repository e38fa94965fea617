# MaxLength holds on every path into a Text1 editor: typing stops at it, and a paste or the
# host's SelText is cut to what still fits; Text set by the host is not limited, and Text2 keeps
# no limit.
new
let MaxLength 6
let Text "abc"
focus
select 3 0
clipboard "defghij"
ctrl+v
show
inspect RawText
type "k"
# The selection makes room: two characters replaced by what fits in their place.
select 1 2
clipboard "WXYZ"
ctrl+v
show
# A character beyond U+FFFF takes two positions and goes whole or not at all.
select 5 1
clipboard "1😀"
ctrl+v
show
blur
# The host's SelText, also outside editing.
let SelStart 6
let SelText "tail"
show
let Text "a text longer than six"
show
# In Numeric mode at run time the clipboard keys act on Text2, which has no limit.
let InputType 1
focus
clipboard "123456789"
ctrl+v
show
