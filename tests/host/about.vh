# ShowAboutBox shows the about dialog modally, freshly loaded for each call: the library's title,
# version (major.minor.revision, without leading zeros), description and comments, and the
# maker's lines this build was configured with.
new
call ShowAboutBox
invoke -552 call
dispid showaboutbox
# At design time, as a property browser's about entry calls it.
mode design
call ShowAboutBox
# It takes no arguments and is a method, not a property.
call ShowAboutBox 1
get ShowAboutBox
