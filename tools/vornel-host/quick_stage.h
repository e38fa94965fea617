// Real Qt Quick items as the host's stage (vornel-host --quick); built with the Qt Quick module
// only.
#pragma once

#include <memory>

#include "vornel-host/stage.h"

namespace vornel::host {

// Every instance an OstrelField on one QQuickWindow of a QApplication, made here when there is
// none (on the offscreen platform when there is no display, with Qt Quick's software renderer).
// Settings go to a folder of the run.
[[nodiscard]] std::unique_ptr<Stage> MakeQuickStage();

}  // namespace vornel::host
