# Selections and cut, copy and paste work beyond 32,767 characters (positions are 32-bit).
# The text is built by pasting it onto itself: 10 characters doubled twelve times is 40,960.
# With no focused editor the keys act on the shown editor and nothing is taken as input.
new
let Text ""
clipboard "0123456789"
ctrl+v
select 0 10
ctrl+c
select 10 0
ctrl+v
select 0 20
ctrl+c
select 20 0
ctrl+v
select 0 40
ctrl+c
select 40 0
ctrl+v
select 0 80
ctrl+c
select 80 0
ctrl+v
select 0 160
ctrl+c
select 160 0
ctrl+v
select 0 320
ctrl+c
select 320 0
ctrl+v
select 0 640
ctrl+c
select 640 0
ctrl+v
select 0 1280
ctrl+c
select 1280 0
ctrl+v
select 0 2560
ctrl+c
select 2560 0
ctrl+v
select 0 5120
ctrl+c
select 5120 0
ctrl+v
select 0 10240
ctrl+c
select 10240 0
ctrl+v
select 0 20480
ctrl+c
select 20480 0
ctrl+v
get SelStart
# Copy five characters at 40,000.
select 40000 5
ctrl+c
clipboard?
get SelStart
get SelLength
get SelText
# Cut them: the caret stays at 40,000.
ctrl+x
get SelStart
get SelLength
# Paste at 35,000: the caret goes after the pasted text.
clipboard "AB"
select 35000 0
ctrl+v
get SelStart
select 34999 4
get SelText
# The published positions are Long: a caret past 32,767, a selection to the end.
let SelStart 40000
get SelStart
let SelLength 100000
get SelLength
let SelStart 100000
get SelStart
let SelLength -1
let SelStart -1
