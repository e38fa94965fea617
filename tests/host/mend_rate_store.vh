# Every currency's rate is read, also after one that cannot be: a refused stored rate keeps its
# built-in value, and the error still reaches the container once the table is loaded, naming
# each refused currency and its stored text.
setting Money Values ATS "abc"
setting Money Values DEM "-1.95583"
setting Money Values GBP "0.7"
new
inspect Rates 1
inspect Rates 3
inspect Rates 8
inspect Rates 11
# Conversions into and out of the currencies after a refused one use their rates.
let InputType 3
let MoneyRef 7
let MoneyTarget 8
let Text "100"
get ConvValue
let MoneyRef 11
let MoneyTarget 0
let Text "1936.27"
get ConvValue
# A stored 0 is taken as it is; the conversion's zero guard makes it 1 when it is used.
setting clear
setting Money Values FRF "0"
setting Money Values ITL "1e309"
new "Zero"
inspect Rates 7
inspect Rates 11
let InputType 3
let Text "100"
get ConvValue
inspect Rates 7
