# The property page loads the first selected control's settings by name when the selection
# changes, and previews its text in the control's kind of entry.
mode design

# A Numeric control: "Numeric" selected, only the Numeric frame enabled, "Yes" for Signed,
# txtMaxLength showing the control's MaxLength (not the "0" that choosing Numeric writes), and
# the preview formatted.
new "Numbers"
let InputType 1
let Signed True
let Integers 9
let Decimals 2
let MaxLength 7
let Text "12,5"
page select Numbers
page show

# A Currency control previews its raw text, unformatted.
new "Amount"
let InputType 3
let MoneyTarget 8
let Text "1234,5"
page select Amount
page show

# A Date control previews the normalised date; an empty pattern of the control stays empty.
new "Day"
let InputType 2
let Text "251203"
let OutputFormat "dd/mmm/yyyy"
page select Day
page show
let OutputFormat ""
page select Day
page show
get OutputFormat

# InputType -1 selects no entry: the Currency frame is the enabled one.
new "Nothing"
let InputType -1
page select Nothing
page show

# A kind of entry outside the list stops the load at once with 380: the page keeps what it
# showed before.
new "Seven"
let InputType 7
page select Seven
page show

# A currency index outside the list stops the load where it is read.
new "Franc"
let InputType 3
let Text "5"
let MoneyRef 16
page select Franc
page show
