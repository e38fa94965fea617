# The host prints no raw control characters: in values and in messages alike, every control
# character (C0, DEL, C1) is printed in the escaped form of the scripts' text literals, so a
# script cannot clear the terminal or set its title. Some lines below hold raw control
# characters (ESC, BEL, CR, DEL, U+0085, U+009B).
new
# A value with DEL and C1 controls, written as escapes and raw: \x7F, \x81 (U+0081, which has
# a Windows-1252 code), U+0085 and U+009B (which have none: \uHHHH, read back the same way).
let Text "a\x7Fb\x81c"
get Text
let Text "raw: [2J     end"
get Text
let Text "\u0085\u009B"
get Text
show
# A malformed line echoes its words with their control characters escaped.
frob]0;title
let Text "x" [31mredline
# Messages in failures too.
use "no[2Jbody"
# A \u escape needs four digits and no half of a surrogate pair.
let Text "\u12"
let Text "\uD800"
