// Fixture of tests/layers: the control's includes, each form of spelling one.
#include <design/text_page.h>
#include <runtime/text.h>
#include <string>
#include "control/ostrel.h"
#include "design/text_page.h"
#include "runtime/text.h"
  #  include   "library/guid.h"  // spaced out
#include"forms/form_file.h"
#include "../design/text_page.h"
#include <control/../design/text_page.h>
#include <src/design/text_page.h>
#include VORNEL_HEADER
#include <nlohmann/json.hpp>
