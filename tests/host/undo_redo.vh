# Ctrl+Z and Ctrl+Y undo and redo the user's own edits: a typed run, a cut, a paste, one step
# each, written back through the editing cycle.
new
let Text ""
focus
type "abc"
select 1 0
type "X"
# The run "X" is undone first, then "abc"; each undo is one change taken as input.
ctrl+z
show
ctrl+z
get Text
# Redo does both again; the caret stands after the redone text.
ctrl+y
ctrl+y
show
# Cut and paste are one step each; undoing the cut gives the selection back.
select 0 2
ctrl+x
select 2 0
ctrl+v
get Text
ctrl+z
ctrl+z
show
# A Text assignment forgets every edit: undo has nothing left.
let Text "set"
ctrl+z
get Text
# Ctrl+Shift+Z redoes too; with nothing to redo it does nothing.
key 90 3 26

# Currency: the reformatting on leaving keeps the history, and the conversion follows the
# undone amount when the user leaves again.
new "Amount"
let InputType 3
focus
type "100"
blur
focus
type "200"
blur
get ConvValue
focus
ctrl+z
inspect RawText
blur
get ConvValue
show
