# After a cut, copy or paste the control has handled, its control character (24, 3, 22) is
# consumed: no refusal reaches the host, in any kind of entry.
new
clipboard "7"
focus
ctrl+x
ctrl+c
ctrl+v
blur
let InputType 1
focus
ctrl+c
ctrl+v
blur
let InputType 2
focus
ctrl+x
blur
let InputType 3
focus
ctrl+v
# Other control characters are still refused, each with the message of its kind of entry.
key 66 2 2
key 27 0 27
key 13 0 13
# So is a clipboard key's character when the control did not handle the key (Ctrl+Shift), or
# when it arrives without its key-down.
key 86 3 22
key 0 0 22
blur
let InputType 0
focus
key 66 2 2
key 67 3 3
