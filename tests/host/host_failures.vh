# Failures outside the control print one "failed" line (exit status 3); the script goes on.
get Text
show
type "x"
inspect RawText
new
inspect Nothing
inspect Editing 3
use Nobody
module Nope "x"
# Runtime errors are output, not failures: out-of-range indices of the state record are 9.
inspect Rates 16
inspect CurrencyCodes -1
# Commands of later work are not supported yet (a malformed line, status 1).
bag clear
restore
save
form save "x.frm"
register
unregister
canunload
create Ostrel
typelib
get Text
