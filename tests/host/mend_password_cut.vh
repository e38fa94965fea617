# With a PasswordChar, Ctrl+X does nothing at all: the text, its selection and the clipboard stay
# as they were, and no Change is raised; Ctrl+C puts nothing on the clipboard either.
new
let InputType 3
let PasswordChar "*"
focus
type "1234"
select 1 2
clipboard "before"
ctrl+x
ctrl+c
clipboard?
show
inspect RawText
# Paste still replaces the selection.
clipboard "9"
ctrl+v
inspect RawText
