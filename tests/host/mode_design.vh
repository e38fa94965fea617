# At design time the active Text1 editor is always the shown one and Text2 stays hidden.
mode design
new
let InputType 1
show
let Multiligne True
get Multiligne
show
let InputType 3
show
let InputType 0
let Multiligne True
show
let InputType 2
get Multiligne
show
# The ambient mode is read afresh at the next switch: the same instance at run time shows
# Text2 once InputType is assigned again, not before.
mode run
show
let InputType 1
show
mode design
let Multiligne False
show
