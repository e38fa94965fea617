# Form files: form save writes every instance with its bag; form load creates them again. A file
# that is not valid creates nothing, restores nothing and changes no file.

# A form without instances is a valid file too.
form save "empty-form.json"
form load "empty-form.json"
show

# Each bad file prints one failure that names it and what is wrong, and creates no instance.
form load "forms/missing.json"
form load "forms"
form load "forms/empty.json"
form load "forms/truncated.json"
form load "forms/not-json.json"
form load "forms/newer.json"
form load "forms/version-zero.json"
form load "forms/unknown-key.json"
form load "forms/wrong-type.json"
form load "forms/out-of-range.json"
show
# The first control of this one is valid, the second not: neither is created.
form load "forms/second-bad.json"
use Amount

# A valid file: each instance is restored (Initialize, then ReadProperties); the last is current.
form load "forms/good.json"
show
get Multiligne
use Amount
show
get ConvValue
get Font

# Saved and loaded again, the instances come back the same.
let Text "250"
form save "saved.json"
form load "saved.json"
use Amount
show
get ConvValue
get Font
use Notes
show
inspect RawText

# Saving over a file replaces it whole; a save that cannot replace it leaves it as it was.
form save "forms/good.json"
form save "forms"
form load "forms/good.json"
