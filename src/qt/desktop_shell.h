// The desktop's link handler through QDesktopServices.
#pragma once

#include "platform/shell.h"

namespace vornel::qt {

// Hands a URL to QDesktopServices::openUrl, which asks the desktop for the program registered
// for its scheme (or calls a handler the application set with QDesktopServices::setUrlHandler).
// No command line and no working folder are involved.
class DesktopShell final : public Shell {
public:
    [[nodiscard]] bool OpenUrl(std::string_view url) override;
};

}  // namespace vornel::qt
