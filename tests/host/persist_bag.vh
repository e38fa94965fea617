# The property bag: save prints the keys written, in their order, with their types; restore reads
# the bag built so far (by bag put, or by the last save).

# A new instance stores only its text (its name); the editor settings come from Text1(0).
new "Amount"
save
let BackColor 255
let WhatsThisHelpID 0
let MaxLength 12
let Multiligne True
let Signed True
let MoneyRef 7
let MoneyTarget 8
let Integers i2:9
save
# The last save is the bag: restored, every setting comes back and only the font is reported.
restore "Copy"
get BackColor
get MaxLength
get Multiligne
get Signed
get MoneyRef
get MoneyTarget
inspect EditorIndex
save

# A missing key takes its default on read: Text comes back as one space, MoneyRef as 7.
bag clear
bag put MoneyTgt i2:8
restore "Sparse"
inspect RawText
get MoneyRef
get MoneyTarget
show
# A key put twice keeps its last value; bag put stores what it is given, as it is.
bag put MoneyTgt i2:1
bag put MoneyTgt 2
bag put Multiligne True
restore
get MoneyTarget
get Multiligne
# Neither the mouse pointer nor the selection is kept.
let MousePointer 11
let Text "abcdef"
let SelStart 2
let SelLength 3
save
restore "Again"
get MousePointer
get SelStart
get SelLength

# A stored value that does not convert stops the restore there: the error reaches the host, the
# instance is current, and the steps after it never ran (the currency table stays empty).
bag clear
bag put Integers 40000
restore "Overflow"
inspect Rates 7
inspect CurrencyCodes 7
bag clear
bag put Decimals "many"
restore "Mismatch"
inspect Integers
inspect Decimals
bag clear
bag put Font "Sans"
restore "NotAFont"
# A MoneyRef outside 0 to 15 is restored as it is; in Currency mode the conversion then fails.
bag clear
bag put InputType 3
bag put MoneyRef i2:16
bag put Text "100"
restore "Subscript"
inspect MoneyRef
inspect Rates 7
get ConvValue
