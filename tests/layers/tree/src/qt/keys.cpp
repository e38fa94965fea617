// Fixture of tests/layers: the Qt binding includes Qt and the layers below it.
#include <QKeyEvent>
#include "design/text_page.h"
#include "headless/headless_form.h"
