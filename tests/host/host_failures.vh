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
# A form file that cannot be read or written is named; later work is not supported yet (status 1).
form load "missing.json"
form save "missing/form.json"
bag
form
get Text
