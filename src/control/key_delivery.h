// One key as a container hands it to the control (Ostrel::DeliverKey and its three steps).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/text_editor.h"
#include "runtime/text.h"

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
    // The character the key types when it has no Windows-1252 code (one character: one UTF-16
    // unit, or the two of a surrogate pair), empty otherwise. Such a key travels as keyAscii 63
    // ("?"); the filter judges this character instead, and when no handler changes the code it
    // is this character that goes into the editor. It is ignored unless keyAscii is 63, and when
    // it is no whole character (half of a surrogate pair). The view must outlive the delivery.
    TextView typed;
};

// The code a character without a Windows-1252 code travels as ("?").
inline constexpr std::int16_t kNoCodeKeyAscii = 63;

namespace detail {
[[nodiscard]] Keystroke KeystrokeWithoutAsciiCode(std::int16_t keyCode, std::int16_t shift,
                                                  TextView character);
}  // namespace detail

// The keystroke of a key that types `character` (one character, one or two UTF-16 units): its
// Windows-1252 code, or 63 with the character kept in `typed` when it has none (half of a
// surrogate pair is no character: 63 and nothing kept, so it goes in as "?").
[[nodiscard]] inline Keystroke KeystrokeForCharacter(std::int16_t keyCode, std::int16_t shift,
                                                     TextView character) {
    // ASCII, what is typed most, is its own code.
    if (character.size() == 1 && character.front() < 0x80) {
        return Keystroke{keyCode, shift, static_cast<std::int16_t>(character.front()), {}};
    }
    return detail::KeystrokeWithoutAsciiCode(keyCode, shift, character);
}

}  // namespace vornel
