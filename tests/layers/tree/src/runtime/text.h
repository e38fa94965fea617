// Fixture of tests/layers: the lowest layer, including only itself and the standard library.
#include <string>
#include "runtime/variant.h"
