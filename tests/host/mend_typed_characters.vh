# Typed characters arrive as typed: a character outside Windows-1252 has no 8-bit code and
# travels to KeyPress as 63, but the filter judges the character itself and the editor inserts
# it, not "?".
new
let Text ""
focus
type "łódź 😀"
inspect RawText
# With AuthorizedChars, an authorised ł can be typed; one that is not there is refused.
let AuthorizedChars "łl"
type "łx"
inspect RawText
blur
# Numbers and dates refuse it with their message.
let InputType 1
focus
type "1ł"
blur
let InputType 2
focus
type "😀"
blur
# A handler that changes the code gets the character of its new code.
let InputType 0
let AuthorizedChars ""
let Text ""
focus
on KeyPress set 1 98
type "ł"
on KeyPress off
inspect RawText
