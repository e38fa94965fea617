// The system clipboard, plain text only.
#pragma once

#include <optional>

#include "runtime/core_export.h"
#include "runtime/text.h"

namespace vornel {

// The clipboard as the control's Ctrl+X, Ctrl+C and Ctrl+V use it, which a container gives it.
class VORNEL_CORE_EXPORT Clipboard {
public:
    virtual ~Clipboard() = default;
    // The clipboard's plain text, or nullopt when it holds none.
    [[nodiscard]] virtual std::optional<Text> GetText() const = 0;
    // Replaces the clipboard's content with `text` (an empty text is still a text).
    virtual void SetText(TextView text) = 0;
};

}  // namespace vornel
