# What the page's own controls do: the frame of the chosen kind, the changed flag, the preview.
mode design
new
let MaxLength 5
page select Ostrel1
page show

# Choosing Numeric or Date enables its frame and sets txtMaxLength to "0"; Alpha and Currency
# leave it.
page click cboInputType 1
page show
page click cboInputType 0
page set txtMaxLength "5"
page click cboInputType 3
page show
page click cboInputType 2
page show

# Editing the text does not refresh the preview; loading again does.
page click cboInputType 0
page set txtText "typed"
page show
page select Ostrel1
page show

# After an apply the page is unchanged: choosing a currency alone, or typing into cboSigned,
# does not mark it, and apply then writes nothing.
page apply
page click cboInputType 3
page apply
page click cboMoneyTgt 8
page show
page apply
get MoneyTarget
# A text written again unchanged does not mark the page; picking a date pattern does.
page click cboInputType 2
page apply
page set txtText "Ostrel1"
page show
page click cboOutputFormat 3
page show
