# When an InputType or Multiligne assignment changes the shown editor while one of the control's
# editors has the focus, the editor now shown takes it (the other one's focus-lost handling runs
# first), and the next keys go there.
new
focus
type "abc"
let InputType 1
inspect Editing
type "5"
inspect RawText
show
# Back to Alpha: Text2 hands the focus to Text1(0); with Multiligne, Text1(0) to Text1(1).
let InputType 0
type "!"
inspect RawText
let Multiligne True
type "?"
inspect RawText
show
# An assignment that keeps the shown editor leaves the focus where it is.
let Multiligne True
show
