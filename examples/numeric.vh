# Numeric entry: a decimal number, shown with Decimals places and formatted with Integers and
# Signed when the user leaves the field.

new "Quantity"
let InputType 1
let Decimals 3

# A comma typed into a number is taken as the decimal point.
focus
type "12,5"
get Text
get FormatedText

# A second point, a sign after the first character and letters are refused, each with its
# message.
type "."
type "-"
type "x"

# Leaving the field shows the formatted value.
blur
show

# The host may set the value as text: a comma is read as the point, and trailing text is ignored.
let Text "7,25 kg"
get Text
get FormatedText
show

# The same value under a locale whose decimal separator is the comma.
locale ","
let Text "7.25"
get FormatedText
