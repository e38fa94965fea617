# A typical Currency edit, end to end: the user enters 100 French francs and leaves the field;
# the control converts them through the euro.
#
# Run it with:  build/default/vornel-host examples/demo.vh   (it prints examples/demo.out)

# A new control on the form, named "Amount". Its defaults: MoneyRef 7 (FRF), MoneyTarget 0 (EUR).
new "Amount"
get MoneyRef
get MoneyTarget

# Currency entry: at run time the right-aligned numeric editor Text2 is the one shown.
let InputType 3
show

# The user enters the field: Text2 shows the formatted value, wholly selected.
focus
show

# The user types 1, 0, 0. Each digit passes the keystroke filter, is forwarded as KeyPress and
# raises Change twice: once before and once after the editor inserts it.
type "100"

# A letter is refused: the host is told why through ValidateError, and nothing is inserted.
type "a"

# The user leaves the field: Text2 shows 100.00, the amount is converted (100 / 6.55957 euros)
# and the tooltip shows the converted amount and the rounding figure.
blur
show

# The host reads the raw value, the formatted value and the converted amount.
get Text
get FormatedText
get ConvValue
