# Values as scripts write them, and as the host prints them back.
new
# Texts: escapes, Windows-1252 codes, UTF-8 as written.
let Text "quote \" backslash \\ tab\t cr\r lf\n end"
get Text
let Text "\x80 \xE9 \xe9 \x01 \x1F"
get Text
let Text "é € 日本 😀"
get Text
get SelStart
# Typed, a character outside Windows-1252 is one keystroke with code 63, even when it takes two
# UTF-16 units; the editor inserts the character typed.
let Text ""
focus
type "€😀"
get Text
blur
# Numbers reach a String property in their text form (the locale's separator).
let Text 42
get Text
let Text i2:-32768
get Text
let Text 1.5
get Text
let Text 1e15
get Text
let Text cy:15.2400
get Text
let Text cy:-0.00005
get Text
let Text True
get Text
let Text empty
get Text
locale ","
let Text 1.5
get Text
let Text cy:15.24
get Text
locale "."
# Names are bare or quoted, in any case.
get "text"
get TEXT
# Blank lines, comments and trailing blanks are fine.

   # an indented comment
get Integers   
# Malformed lines print "! line N" and change nothing; the script goes on.
let Text "unterminated
let Text "bad \q escape"
let Text "\x4"
let Text "glued"on
let Text word
let Text
let Text 1 2
let Integers i2:40000
let Integers 2147483648
let Integers 1e400
let Integers nan
frobnicate
get
show extra
get Text
