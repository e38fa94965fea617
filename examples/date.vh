# Date entry: a day/month/year date typed as digits and slashes or as bare digits, shown with
# the OutputFormat pattern.

new "Birthday"
let InputType 2

# Bare digits: two of day, two of month, then the year.
focus
type "251203"
blur
get Text
get FormatedText
show

# Points and dashes are refused when typed, but accepted in a value the host sets.
focus
type "."
blur
let Text "25.12.2003"
get Text
get FormatedText

# Other output patterns.
let OutputFormat "dd/mmm/yyyy"
let Text "251203"
get FormatedText
let OutputFormat "ddd/mmm/yyyy"
let Text "251203"
get FormatedText

# An impossible date shows the placeholder and reads back as the no-date value; entering the
# field again shows the input mask, wholly selected.
let OutputFormat "dd/mm/yy"
let Text "31/02/03"
get FormatedText
get Text
focus
show
