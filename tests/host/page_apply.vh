# Applying writes the page's settings to the first selected control by name, in a fixed order,
# each through the control's own property (with its notification).
mode design
new "First"
new "Second"
let InputType 1
use First

# With two controls selected only the first is loaded and written.
page select First Second
page set txtText "written"
page apply
get Text
use Second
get Text
get InputType

# Choosing another currency and applying, after another change has marked the page, sets the
# control's MoneyTarget to the chosen position: 8 is "GBP".
use First
page select First
page click cboInputType 3
page click cboMoneyTgt 8
page apply
get MoneyTarget
get InputType

# A refused write ends the apply there; the writes before it keep their values and the page
# stays changed. Decimals that is no number: 13, after AuthorizedChars was written.
page click cboInputType 0
page set txtAuthorizedChars "0123456789"
page click cboInputType 1
page set txtDecimals "x"
page apply
get AuthorizedChars
get Decimals
page show
# Integers beyond 16 bits: 6, after Decimals was written.
page set txtDecimals "3"
page set txtIntegers "99999"
page apply
get Decimals
get Integers
# Typed text in cboSigned selects no entry: 381 at Signed, after Integers.
page set txtIntegers "4"
page set cboSigned "yes"
page apply
get Integers
# Typed as an entry's text, it selects that entry.
page set cboSigned "Yes"
page show
page apply
get Signed
page show
# MaxLength is read from its text with Val; a negative number is refused by the control (380).
page click cboInputType 0
page set txtMaxLength "12 characters"
page apply
get MaxLength
page set txtMaxLength "-1"
page apply
get InputType
get MaxLength
