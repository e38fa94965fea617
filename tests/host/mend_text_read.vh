# Reading Text never rewrites the user's text: an Alpha field holding "hello world" switched to
# Date and back keeps it. The date rules apply to texts of digits and date separators only.
new
let Text "hello world"
let InputType 2
get Text
get FormatedText
inspect RawText
focus
blur
inspect RawText
let InputType 0
get Text
# Date texts as before: slashes for bare digits, the no-date value for an invalid date.
let InputType 2
let Text "251203"
get Text
let Text "31/02/03"
get Text
