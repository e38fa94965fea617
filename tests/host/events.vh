# Events reach the host with their arguments by reference: an `on` handler writes its value
# after the event line is printed, converted to the argument's type.
new
let Text ""
focus
# A KeyPress handler changes the character: "a" typed arrives as "b".
on KeyPress set 1 98
type "a"
show
# Set to 0 it cancels the character; the direct change handling still runs.
on KeyPress set 1 0
type "c"
show
on KeyPress off
# A value that does not convert is the handler's own error; the argument keeps its value.
on KeyPress set 1 "x"
type "d"
on KeyPress off
show
# Backspace is forwarded as KeyPress without the filter.
type "\x08"
show
# KeyDown's arguments are written back into the editor's own; key-up carries the key-down's.
on KeyDown set 1 0
on KeyDown set 2 4
key 65 1 65
on KeyDown off
# What a ValidateError handler writes is ignored: the next refusal has a fresh message.
let AuthorizedChars "ab"
on ValidateError set 1 "changed"
type "z"
type "y"
on ValidateError off
# The filter through the published method: a refusal raises one ValidateError.
call ControlChar 122
call ControlChar 97
# Mouse and click events of the shown editor; they never move the focus.
mousedown 1 0 120 45.5
mousemove 0 1 0.1 -3
mouseup 1 0 120 45.5
click
dblclick
show
# MouseMove over a Text1 editor copies the container's tooltip into it after the event;
# over Text2 it only raises the event.
tooltip "From the form"
mousemove 0 0 5 5
show
blur
let InputType 1
mousemove 0 0 5 5
show
# In Currency mode ToolTipText leaves the conversion tooltip of Text2 alone.
let InputType 3
let Text "100"
let ToolTipText "mine"
get ToolTipText
show
# Handlers apply to every instance.
on KeyPress set 1 0
new Other
focus
type "q"
show
