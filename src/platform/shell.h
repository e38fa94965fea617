// The desktop's handler of links: how the about dialog starts the user's mail program.
#pragma once

#include <string_view>

#include "runtime/core_export.h"

namespace vornel {

// The desktop, as the about dialog's mail link opens a program of it.
class VORNEL_CORE_EXPORT Shell {
public:
    virtual ~Shell() = default;

    // Hands `url`, an absolute URL in ASCII (percent-encoded, such as "mailto:a%20b@example.org"),
    // to the program the desktop has registered for its scheme, as a click on a link does. The URL
    // is passed as one value, never through a command line. Returns false when no program took
    // it.
    [[nodiscard]] virtual bool OpenUrl(std::string_view url) = 0;
};

}  // namespace vornel
