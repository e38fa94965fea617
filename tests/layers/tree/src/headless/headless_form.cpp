// Fixture of tests/layers: the headless form and the Qt binding are peers.
#include <qt/keys.h>
#include "forms/form_file.h"
