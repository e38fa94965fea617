# The library's entry points, as a component host calls them. Nothing is alive yet.
canunload
# Registering twice is registering once; unregistering removes the records again.
register
register
unregister
unregister
# A control created through the class factory is the current instance, as with new, and keeps
# the library loaded.
create Ostrel Amount
get Text
let InputType 3
dispid FormatedText
canunload
# A property page is created and dropped; a class identifier the library does not have, or a
# word that is none, gets nothing.
create Text
create {8112A9A2-B2C4-4C97-9CA6-6467B2D80708} Second
create {00000000-0000-0000-0000-000000000000}
create Gauge
use Amount
get InputType
