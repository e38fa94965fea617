# With a PasswordChar, Ctrl+C and Ctrl+X put nothing on the clipboard; cut removes nothing
# either (mend_password_cut.vh), and paste still works.
new
let PasswordChar "*"
get PasswordChar
let Text "secret"
focus
clipboard "before"
select 0 3
ctrl+c
clipboard?
ctrl+x
clipboard?
show
get Text
ctrl+v
show
# Without it, copy works again.
let PasswordChar ""
select 0 3
ctrl+c
clipboard?
# A password character is one character at most.
let PasswordChar "**"
get PasswordChar
