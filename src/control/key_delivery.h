// One key as a container hands it to the control (Ostrel::DeliverKey and its three steps).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/text_editor.h"

namespace vornel {

// Of the control's three editors only Text1(1) has lines (its fixed design).
[[nodiscard]] constexpr bool IsMultiLineEditor(EditorId id) {
    return id == EditorId::kText1Multi;
}

// Cut, copy and paste, as the clipboard keys and a container's menu ask for them.
enum class ClipboardCommand : std::uint8_t { kCut, kCopy, kPaste };

// A key as the keyboard reports it.
struct Keystroke {
    // The key-down's KeyCode (the key, not the character: 65 for A and for a) and Shift (1
    // Shift, 2 Ctrl, 4 Alt, summed). Key-up reports the same two.
    std::int16_t keyCode = 0;
    std::int16_t shift = 0;
    // The Windows-1252 code of the character the key types, for a key that types one (Ctrl+X
    // types 24, Enter 13, Ctrl+Enter a line feed, 10); nullopt for a key that types nothing
    // (arrows, Shift alone, function keys).
    std::optional<std::int16_t> keyAscii;
};

}  // namespace vornel
