# The host's SelText while the user edits is one step of the edit history: Ctrl+Z takes it back
# and Ctrl+Y brings it back; the user's typing before it is a step of its own.
new
focus
type "abc"
let SelText "XYZ"
ctrl+z
inspect RawText
ctrl+y
inspect RawText
ctrl+z
ctrl+z
inspect RawText
# Keys that reach a field while no editor has the focus are no step: undo and redo find nothing
# to do once the user edits, and the field keeps its value.
new "Count"
let InputType 1
let Text "5"
type "12"
focus
ctrl+z
ctrl+y
blur
get Text
# Undo then redo gives back the text it started from, in every kind of entry, also after the
# field was left and entered again (the reformatting on leaving is no edit of the user's).
new "Name"
let Text ""
focus
type "ab  "
blur
focus
ctrl+z
inspect RawText
ctrl+y
inspect RawText
new "Amount"
let InputType 1
focus
type "12,5"
blur
focus
ctrl+z
inspect RawText
ctrl+y
inspect RawText
new "Day"
let InputType 2
focus
type "010203"
blur
focus
ctrl+z
inspect RawText
ctrl+y
inspect RawText
# Undo and redo act only while the user edits: with no editor focused, Ctrl+Z leaves the field
# and its value as they are.
blur
ctrl+z
get Text
show
