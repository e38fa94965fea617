// One key as a container hands it to the control (Ostrel::DeliverKey).
#pragma once

#include <cstdint>
#include <optional>

#include "platform/text_editor.h"
#include "runtime/core_export.h"
#include "runtime/text.h"

namespace vornel {

// Of the control's three editors only Text1(1) has lines (its fixed design).
[[nodiscard]] constexpr bool IsMultiLineEditor(EditorId id) {
    return id == EditorId::kText1Multi;
}

// Cut, copy and paste, as the clipboard keys and a container's menu ask for them.
enum class ClipboardCommand : std::uint8_t { kCut, kCopy, kPaste };

// What an editor's context menu offers, each what its key does (Ctrl+Z, Ctrl+Y, Ctrl+X, Ctrl+C,
// Ctrl+V, Delete on a selection, Ctrl+A).
enum class EditCommand : std::uint8_t { kUndo, kRedo, kCut, kCopy, kPaste, kDelete, kSelectAll };

// A key as the keyboard reports it.
struct Keystroke {
    // The key-down's KeyCode (the key, not the character: 65 for A and for a; 110 the keypad's
    // decimal key) and Shift (1 Shift, 2 Ctrl, 4 Alt, summed). Key-up reports the same two.
    std::int16_t keyCode = 0;
    std::int16_t shift = 0;
    // The characters the key types, as the toolkit gives them (UTF-16): one for most keys,
    // several for an input method's commit, none for a key that types nothing (an arrow, Shift
    // alone). The control codes each in the 8-bit character set and delivers one key-press for
    // each: Ctrl with a letter types its control character also where a toolkit gives the
    // letter, Ctrl+Enter a line feed also where it gives a carriage return, the delete character
    // a toolkit gives with Delete is no character, and in numbers the keypad's decimal key
    // types the decimal point whatever character the keyboard layout gives it. A character
    // without an 8-bit code travels as 63 ("?") and goes in as typed. The view must outlive
    // the delivery.
    TextView typed;
    // A key-press code given as it is, in place of `typed` (a script's or a program's key); when
    // it is 63, `typed` may hold the one character it stands for.
    std::optional<std::int16_t> keyAscii;
};

// The code a character without a Windows-1252 code travels as ("?").
inline constexpr std::int16_t kNoCodeKeyAscii = 63;

namespace detail {
[[nodiscard]] VORNEL_CORE_EXPORT std::int16_t CharacterCodeBeyondAscii(TextView character);
}  // namespace detail

// The Windows-1252 code of `character` (one character: one UTF-16 unit or a surrogate pair), or
// 63 when it has none. (Inline: ASCII, what is typed most, is its own code.)
[[nodiscard]] inline std::int16_t CharacterCode(TextView character) {
    if (character.size() == 1 && character.front() < 0x80) {
        return static_cast<std::int16_t>(character.front());
    }
    return detail::CharacterCodeBeyondAscii(character);
}

// What one character a key types is delivered as: its key-press code, and the character that
// stands for the code when it has none (63; it views `character`).
struct CodedCharacter {
    std::int16_t code;
    TextView character;
};
// The coding of `character`, one of the characters `key` types (see Keystroke::typed), in a
// field that holds a number (`numbers`) or not; nullopt when it is no character to type.
[[nodiscard]] std::optional<CodedCharacter> CodeTypedCharacter(const Keystroke& key,
                                                               TextView character, bool numbers);

// The keystroke of a key that types `character`.
[[nodiscard]] inline Keystroke KeystrokeForCharacter(std::int16_t keyCode, std::int16_t shift,
                                                     TextView character) {
    return Keystroke{keyCode, shift, character, std::nullopt};
}

}  // namespace vornel
