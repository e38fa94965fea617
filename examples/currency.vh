# Currency entry: an amount in one of sixteen European currencies (MoneyRef), converted through
# the euro into MoneyTarget, readable as ConvValue and shown in the tooltip of Text2.

new "Price"
let InputType 3

# 100 FRF into EUR, set by the host.
let Text "100"
get ConvValue
show

# 1000 FRF into DEM (index 3).
let MoneyTarget 3
let Text "1000"
get ConvValue

# 15.24 EUR into FRF.
let MoneyRef 0
let MoneyTarget 7
let Text "15.24"
get ConvValue
show

# The sixteen currencies and their rates per euro.
inspect CurrencyCodes
inspect Rates

# Rates come from the per-user settings store when it holds them.
setting Money Values GBP "0.7"
new "Pounds"
let InputType 3
let MoneyRef 0
let MoneyTarget 8
focus
type "10"
blur
get ConvValue
show

# A target outside the table: the conversion fails on leaving the field, the host is told and
# the previous result is kept.
let MoneyTarget 16
focus
type "20"
blur
get ConvValue
show
