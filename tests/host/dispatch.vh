# Late binding: every published member by name and by DISPID.
# dispid answers from the published description, in the member's own spelling.
dispid backcolor
dispid FORECOLOR
dispid Enabled
dispid Font
dispid Refresh
dispid WhatsThisHelpID
dispid ToolTipText
dispid FormatedText
dispid SelText
dispid SelStart
dispid SelLength
dispid RightToLeft
dispid PasswordChar
dispid MousePointer
dispid MouseIcon
dispid MaxLength
dispid Locked
dispid InputType
dispid Signed
dispid Integers
dispid Decimals
dispid AuthorizedChars
dispid ControlChar
dispid OutputFormat
dispid "text"
dispid Multiligne
dispid MoneyRef
dispid MoneyTarget
dispid ConvValue
dispid NoSuchMember
new
# Names in any case.
let integers 12
get INTEGERS
# By DISPID, decimal or hexadecimal; the default member 0 is Text.
invoke 0x6803FE05 get
invoke 0x6803fe04 let 3
invoke 1745092100 get
invoke 0 let "abc"
invoke 0 get
invoke -512 get
invoke 0xFFFFFE00 set font("Serif", 10)
get Font
invoke 0x6003FE30 call 65
invoke 0x6003FE18 call
invoke 0x12345678 get
# An access the member lacks is 438.
let FormatedText "x"
let ConvValue 1
invoke 0x6803FE31 let 1
let Font font("Sans", 9)
set Text font("Sans", 9)
set Integers font("Sans", 9)
call Integers
get Refresh
let Refresh 1
get ControlChar
get NoSuchMember
call NoSuchMember
# A wrong argument count is 450.
call Refresh 1
call ControlChar
call ControlChar 1 2
invoke 0 get 1
invoke 0 let
invoke 0 let 1 2
invoke 0x6003FE30 call
# A value of the wrong kind is 13: a plain value set by reference, an object let by value, an
# object of another kind, a text that is no number.
set Font 5
set MouseIcon "arrow"
let Text font("Sans", 9)
let Text nothing
set Font picture("arrow")
set MouseIcon font("Sans", 9)
let Integers "twelve"
# Arguments are coerced to the parameter's type: rounding half to even, range checks.
let Integers 2.5
get Integers
let Integers 3.5
get Integers
let Integers "7"
get Integers
let Integers True
get Integers
let Integers empty
get Integers
let Integers null
let Integers 32768
let MaxLength cy:10.5
get MaxLength
let Enabled 0
get Enabled
let Enabled "True"
get Enabled
let Enabled 2
get Enabled
let ToolTipText 1.25
get ToolTipText
# Enumeration-typed properties read as Long; Signed takes any non-zero Long as True.
let Signed 5
get Signed
let Signed 0
get Signed
let Signed True
get Signed
let MoneyRef i2:8
get MoneyRef
let MoneyRef 40000
get MoneyRef
# ControlChar returns an Integer and takes one, coerced.
call ControlChar "65"
call ControlChar 40000
