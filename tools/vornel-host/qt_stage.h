// Real Qt widgets as the host's stage (vornel-host --qt); built with the Qt binding only.
#pragma once

#include <memory>

#include "vornel-host/stage.h"

namespace vornel::host {

// Every instance an OstrelWidget on one window of a QApplication, made here when there is
// none (on the offscreen platform when there is no display). Settings go to a folder of the run.
[[nodiscard]] std::unique_ptr<Stage> MakeQtStage();

}  // namespace vornel::host
