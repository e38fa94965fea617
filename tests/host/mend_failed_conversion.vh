# When leaving a Currency field makes the conversion fail, the focus change completes: the
# editor shows the formatted value, ConvertedValue and the tooltip keep their previous values,
# and the host receives ValidateError with the error's description.
new
let InputType 3
focus
type "100"
blur
get ConvValue
# A target index outside 0 to 15 is accepted by the property and fails at the next conversion.
let MoneyTarget 16
focus
type "200"
blur
show
get ConvValue
inspect Editing
# An amount too large for the conversion: into lire it overflows (pasted, it is long to type).
let MoneyTarget 11
focus
clipboard "900000000000000"
ctrl+v
blur
show
get ConvValue
inspect Editing
# Errors of a host's own call still reach that caller unchanged.
let MoneyTarget 16
let Text "50"
get FormatedText
get ConvValue
let MoneyRef 40000
get MoneyRef
let MoneyRef -1
let Text "50"
# Back in range, the next conversion succeeds.
let MoneyRef 7
let MoneyTarget 3
let Text "1000"
get ConvValue
show
