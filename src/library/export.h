// Marks the functions libvornel.so exports. Everything else in the library is built with hidden
// visibility, so these are the only symbols a host that loads it can find.
#pragma once

#define VORNEL_EXPORT __attribute__((visibility("default")))
