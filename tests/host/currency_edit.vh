# The typical Currency edit, end to end: 100 French francs converted into euros.
new
let InputType 3
# At run time the numeric editor Text2 is the one shown.
show
# Entering: Text2 shows the formatted value, wholly selected.
focus
show
inspect Editing
# Each digit passes the filter, is forwarded as KeyPress and raises Change twice: once before
# and once after the editor inserts it.
type "1"
inspect RawText
inspect DisplayText
type "00"
inspect RawText
inspect DisplayText
# Leaving: Text2 shows 100.00 and the amount is converted, 100 FRF = 15.24 EUR.
blur
inspect Editing
inspect ConvertedValue
get Text
get FormatedText
get ConvValue
show
# Entering and leaving again without typing converts again and raises nothing.
focus
blur
get ConvValue
show
