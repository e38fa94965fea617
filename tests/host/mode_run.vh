# Which editor is shown at run time, after each InputType and Multiligne assignment. Each
# assignment notifies the container once, also when the value does not change.
new
# Numeric: Text2, with its own previous text.
let InputType 1
show
inspect EditorIndex
# Alpha: the single-line Text1(0).
let InputType 0
show
# Multi-line Alpha: Text1(1).
let Multiligne True
get Multiligne
inspect EditorIndex
show
let Multiligne True
# Date drops multi-line entry: Text1(0), Multiligne reads back False.
let InputType 2
get Multiligne
show
# Back to Alpha: multi-line entry is not restored.
let InputType 0
get Multiligne
show
# Currency: Text2; asking for multi-line entry outside Alpha is accepted and has no effect.
let InputType 3
let Multiligne True
get Multiligne
show
# A value outside 0 to 3 is stored and shows Text1(0).
let InputType 7
get InputType
show
let InputType -1
get InputType
inspect InputType
show
# Switching Multiligne shows the other Text1 editor with the text it already holds: the last
# value written into both, not what was typed into the one now hidden.
let InputType 0
let Text "both"
focus
type "!"
blur
show
let Multiligne True
show
# A resize lays all three editors over the control, shown or hidden; zero is accepted.
size 3000 400
show
size 0 0
show
