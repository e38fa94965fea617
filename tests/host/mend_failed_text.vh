# A let Text whose amount cannot be converted changes nothing: the host gets the overflow, and
# Text, the editors, ConvValue and the tooltip keep what they held.
new
let InputType 3
let MoneyRef 0
let MoneyTarget 11
let Text "100"
get ConvValue
let Text "477000000000"
let Text "1e309"
let Text cy:922337203685477.5807
get Text
get FormatedText
get ConvValue
show
# The same while the user edits the field: no editor is written.
focus
let Text "477000000000"
show
inspect Editing
blur
# An amount that converts is taken as before.
let Text "476000000000"
get ConvValue
# A currency index outside the table is a setting of the control, not of the amount: the text
# is taken, and the conversion fails after it.
let MoneyTarget 16
let Text "50"
get Text
get ConvValue
