// Fixture of tests/layers: the form files read JSON.
#include <nlohmann/json.hpp>
#include "design/text_page.h"
