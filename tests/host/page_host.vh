# What the host refuses: names it does not know (malformed lines) and actions the page does not
# allow (host failures).
mode design
new
page select Ostrel1
page select Ostrel1 Missing
page show
page set Frame1 "x"
page set lblInputType "x"
page set cboInputType "Numeric"
page click txtText 0
page click cboInputType 4
page click cboInputType -1
page set txtIntegers "3"
page click cboMoneyRef 1
page turn
page
page apply now
