// Fixture of tests/layers: a folder in no layer.
#include "runtime/text.h"
