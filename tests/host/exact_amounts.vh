# An amount is rounded from its own four decimals, however large: 286367007.87 euros are
# 554483846328.4449 lire, converted to 554483846328.44, with nothing left for the figure after "/".
new
let InputType 3
let MoneyRef 0
let MoneyTarget 11
let Text "286367007.87"
get ConvValue
show
# The same amount pasted and the field left.
let Text ""
focus
clipboard "-286367007.87"
ctrl+v
blur
get ConvValue
inspect ConvertedValue
