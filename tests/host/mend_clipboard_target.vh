# In Numeric and Currency mode at run time the clipboard keys act on Text2, the editor the user
# sees: the pasted text shows there and becomes RawText through the editing cycle.
new
let InputType 3
focus
show
clipboard "250"
ctrl+v
show
inspect RawText
inspect DisplayText
# Copy and cut take Text2's selection.
select 0 2
ctrl+c
clipboard?
select 1 2
ctrl+x
clipboard?
show
inspect RawText
# Leaving converts what the user sees: 2 FRF = 0.3 EUR.
blur
show
get ConvValue
# With no focused editor the keys act on the shown editor, without focus handlers.
select 0 4
ctrl+c
clipboard?
