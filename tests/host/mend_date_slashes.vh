# Date slashes are inserted into the text after its separators are unified, so a value written
# with points, dashes or a sign reads back as a date, never as a mangled text.
new
let InputType 2
let Text "25.12.2003"
get FormatedText
get Text
inspect RawText
let Text "-251203"
get FormatedText
get Text
let Text "25-12-03"
get Text
# Bare digits get their slashes after the second and fourth characters.
let Text "251203"
get Text
# An invalid date reads as the no-date value.
let Text "31.02.2003"
get FormatedText
get Text
# The same on leaving the field: a text set while editing, then the focus lost.
focus
let Text "25.12.2003"
blur
inspect RawText
show
# Typed bare digits.
focus
show
type "010203"
blur
inspect RawText
show
focus
show
