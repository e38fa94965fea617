# Numbers are shown from their own digits, however many there are: nothing is lost to a double,
# and halves go away from zero as for short numbers.
new
let InputType 1
let Text "9007199254740993"
get FormatedText
let Text "12345678901234567890.555"
get FormatedText
let Text "-0.12345678901234567895"
get FormatedText
# An exponent is written out in full: 1e309 is a 1 and 309 zeros, not the largest double.
let Decimals 0
let Text "1e309"
get FormatedText
let Text "-2.5e-1"
get FormatedText
# Beyond 32,767 added zeros the exponent stays, with every significant digit.
let Text "1.50e40000"
get FormatedText
# Typed, then left: the digits as typed, with the comma as the point.
let Decimals 2
let Text ""
focus
type "9007199254740993,005"
blur
show
module FormatNumeric "1e20" False 9 2
module FormatNumeric "99999999999999999.995" False 9 2
