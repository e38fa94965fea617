// Qt's keyboard and mouse events in the control's terms: key codes, the Shift mask, mouse
// buttons. The characters a key types go to the control as they are (Keystroke::typed), which
// codes them.
#pragma once

#include <QKeyEvent>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/key_codes.h"

namespace vornel::qt {

// The key code of a key: the upper-case letter for a letter key; the code of the key for the
// keys that have one (8 backspace, 13 enter, 27 escape, 37 to 40 the arrows, 46 delete, 96 to
// 111 the keypad, 112 on the function keys, ...); for any other key the character code of the
// character it types (44 for ",", 233 for "é", 63 for a character outside the character set)
// or, for a dead key, of its accent; 0 for no key (key 0: a character an input method or a
// program sends) and for a key the control has no code for.
[[nodiscard]] std::int16_t KeyCodeOf(int key, Qt::KeyboardModifiers modifiers, QStringView text);

// Whether the key is the keypad's decimal key (key code 110), whatever character the keyboard
// layout gives it: a point, a comma, the Arabic decimal separator or the locale's decimal point.
// What it types is the control's to decide.
[[nodiscard]] bool IsKeypadDecimal(int key, Qt::KeyboardModifiers modifiers, QStringView text);

// The Shift argument of a key or mouse notification (keys::kShiftMask, kCtrlMask, kAltMask,
// summed).
[[nodiscard]] std::int16_t ShiftOf(Qt::KeyboardModifiers modifiers);
[[nodiscard]] Qt::KeyboardModifiers ModifiersOf(std::int16_t shift);

// Mouse buttons as the control counts them: 1 left, 2 right, 4 middle, summed.
[[nodiscard]] std::int16_t ButtonsOf(Qt::MouseButtons buttons);
[[nodiscard]] Qt::MouseButtons MouseButtonsOf(std::int16_t buttons);

// The key event a keyboard sends for `keyCode` with `shift`, typing `character` (a code of the
// 8-bit character set) when given: KeyCodeOf, ShiftOf and the control's coding of the text
// (CodeTypedCharacter) read back exactly these three values. Used to drive real widgets from key
// codes.
struct QtKey {
    int key = 0;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
[[nodiscard]] QtKey QtKeyOf(std::int16_t keyCode, std::int16_t shift,
                            std::optional<std::int16_t> character);
// The key event a keyboard sends to type `character` (one character, a surrogate pair for one
// beyond U+FFFF): its letter key (with Shift for a capital), Ctrl+Enter for a line feed.
[[nodiscard]] QtKey QtKeyTyping(QStringView character);

}  // namespace vornel::qt
