// Fixture of tests/layers: a layer above the control.
#include "control/ostrel.h"
#include "library/guid.h"
