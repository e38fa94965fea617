# Conversion through the euro, read through ConvValue and the tooltip of Text2, for amounts
# written by the host through Text.
new
let InputType 3
# 100 FRF into EUR.
let Text "100"
get ConvValue
inspect ConvertedValue
show
# 15.24 EUR into FRF.
let MoneyRef 0
let MoneyTarget 7
let Text "15.24"
get ConvValue
show
# 1000 FRF into DEM; -100 and 0 FRF into EUR; 1234,5 FRF (a comma) into EUR.
let MoneyRef 7
let MoneyTarget 3
let Text "1000"
get ConvValue
show
let MoneyTarget 0
let Text "-100"
get ConvValue
show
let Text "0"
get ConvValue
show
let Text "1234,5"
get ConvValue
show
# The same currency on both sides still passes through the euro at four decimals.
let MoneyRef 11
let MoneyTarget 11
let Text "1000"
get ConvValue
show
# A tie at the third decimal goes away from zero (three decimals, so Text2 holds 0.125).
let MoneyRef 0
let MoneyTarget 0
let Decimals 3
let Text "0.125"
get ConvValue
show
# Changing the currencies does not convert again.
let MoneyTarget 7
get ConvValue
let Decimals 2
# Under locale "," the amount reads and shows with a comma.
locale ","
let MoneyRef 7
let MoneyTarget 0
let Text "100"
get FormatedText
get ConvValue
show
# Rates come from the settings store when it holds them; a rate of 0 for the entered currency
# is taken as 1 at conversion time.
locale "."
setting Money Values FRF "0"
new Zero
let InputType 3
inspect Rates 7
let Text "100"
get ConvValue
inspect Rates 7
show
setting clear
setting Money Values GBP "0.7"
new Pounds
let InputType 3
let MoneyRef 0
let MoneyTarget 8
let Text "10"
get ConvValue
show
