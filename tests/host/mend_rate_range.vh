# A stored rate outside the range the conversion can work with is refused as a negative one is:
# one that reads as zero without being written as zero, and one so large (or so small) that
# every amount converts out of (or into) the currency as 0.
setting Money Values GRD "1e-400"
setting Money Values IEP "1e308"
setting Money Values DEM "2"
new
inspect Rates 9
inspect Rates 10
inspect Rates 3
let InputType 3
let MoneyRef 9
let Text "100"
get ConvValue
let MoneyRef 10
let Text "100"
get ConvValue
# The ends of the range are taken, and so is a zero written as zero.
setting clear
setting Money Values ATS "1e-17"
setting Money Values ESP "1e17"
setting Money Values FRF "0.000"
new "Ends"
inspect Rates 1
inspect Rates 5
inspect Rates 7
# At the ends the largest amount still converts to a cent, out of the currency and into it.
let InputType 3
let MoneyRef 5
let MoneyTarget 0
let Text "922337203685477"
get ConvValue
let MoneyRef 0
let MoneyTarget 1
let Text "922337203685477"
get ConvValue
