// The system clipboard through QClipboard, plain text only.
#pragma once

#include "platform/clipboard.h"

namespace vornel::qt {

// Reads and writes the application's QClipboard (its Clipboard mode, not the X11 selection), so
// that the control shares its text with every other application.
class QtClipboard final : public Clipboard {
public:
    // nullopt when the clipboard holds no plain text.
    [[nodiscard]] std::optional<Text> GetText() const override;
    void SetText(TextView text) override;
    // Leaves the clipboard without content.
    void Clear();
};

}  // namespace vornel::qt
