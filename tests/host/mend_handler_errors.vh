# A handler's error stays at the boundary: a runtime error raised by the host's own handler while
# a user action runs (here a ValidateError handler that writes Null into its text argument while
# the field loses the focus) is printed as the handler's error, "error CODE DESCRIPTION", and
# the user's action completes: the focus is gone and the field takes it again afterwards.
new
let InputType 3
let MoneyTarget 16
focus
type "5"
on ValidateError set 1 null
blur
show
inspect Editing
on ValidateError off
focus
inspect Editing
# The same in a key: the KeyPress handler's error is printed, the key goes on with the code the
# control gave it.
on KeyPress set 1 "x"
type "6"
on KeyPress off
inspect RawText
