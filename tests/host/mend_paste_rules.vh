# Pasted text follows the field's rules: in Numeric, Date and Currency entry, and in Alpha entry
# with AuthorizedChars, the clipboard's text is judged as if its characters were typed one after
# another from the caret. If all pass it goes in as one change (a comma as the point typing makes
# of it); if one is refused nothing changes and the host hears that character's refusal once.
new
let InputType 3
focus
clipboard "12abc\n"
ctrl+v
show
inspect RawText
blur
get Text
get ConvValue
# Accepted: a comma becomes the point, and the pasted amount converts.
focus
clipboard "12,5"
ctrl+v
inspect RawText
blur
get ConvValue
# The number rules look at the caret where each character goes.
focus
select 2 0
clipboard "-1"
ctrl+v
clipboard ".5"
ctrl+v
inspect RawText
blur
# Dates take digits and slashes only.
let InputType 2
focus
clipboard "25-12-03"
ctrl+v
clipboard "25/12/03"
ctrl+v
blur
get Text
# Alpha with AuthorizedChars takes only those characters.
let InputType 0
let AuthorizedChars "0123456789"
let Text ""
focus
clipboard "hello"
ctrl+v
clipboard "0042"
ctrl+v
inspect RawText
blur
# Alpha without AuthorizedChars pastes any text, as before.
let AuthorizedChars ""
let Text ""
focus
clipboard "hello, 12abc"
ctrl+v
inspect RawText
