#include "qt/keys.h"

#include <QChar>
#include <QLocale>
#include <array>
#include <utility>

#include "control/key_delivery.h"
#include "runtime/runtime.h"
#include "runtime/text.h"

namespace vornel::qt {
namespace {

// Keys with a key code of their own, whatever they type.
constexpr std::array<std::pair<int, std::int16_t>, 31> kKeyCodes{{
    {Qt::Key_Backspace, keys::kBackspaceKey},
    {Qt::Key_Tab, 9},
    {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},
    {Qt::Key_Return, keys::kEnterKey},
    {Qt::Key_Enter, keys::kEnterKey},
    {Qt::Key_Shift, 16},
    {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},
    {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32},
    {Qt::Key_PageUp, keys::kPageUpKey},
    {Qt::Key_PageDown, keys::kPageDownKey},
    {Qt::Key_End, keys::kEndKey},
    {Qt::Key_Home, keys::kHomeKey},
    {Qt::Key_Left, keys::kLeftKey},
    {Qt::Key_Up, keys::kUpKey},
    {Qt::Key_Right, keys::kRightKey},
    {Qt::Key_Down, keys::kDownKey},
    {Qt::Key_Select, 41},
    {Qt::Key_Print, 42},
    {Qt::Key_Execute, 43},
    {Qt::Key_Insert, keys::kInsertKey},
    {Qt::Key_Delete, keys::kDeleteKey},
    {Qt::Key_Help, 47},
    {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},
    {Qt::Key_NumLock, 144},
    {Qt::Key_ScrollLock, 145},
}};

// The keypad's keys other than its digits (96 to 105) and Enter.
constexpr std::array<std::pair<int, std::int16_t>, 6> kKeypadCodes{{
    {Qt::Key_Asterisk, 106},
    {Qt::Key_Plus, 107},
    {Qt::Key_Minus, 109},
    {Qt::Key_Period, keys::kKeypadDecimalKey},
    {Qt::Key_Comma, keys::kKeypadDecimalKey},
    {Qt::Key_Slash, 111},
}};

// Dead keys by the spacing form of their accent.
constexpr std::array<std::pair<int, char16_t>, 7> kDeadKeys{{
    {Qt::Key_Dead_Grave, u'`'},
    {Qt::Key_Dead_Acute, u'\u00B4'},
    {Qt::Key_Dead_Circumflex, u'^'},
    {Qt::Key_Dead_Tilde, u'~'},
    {Qt::Key_Dead_Macron, u'\u00AF'},
    {Qt::Key_Dead_Diaeresis, u'\u00A8'},
    {Qt::Key_Dead_Cedilla, u'\u00B8'},
}};

constexpr int kFunctionKeyCount = 24;
constexpr std::int16_t kFirstFunctionKeyCode = 112;
constexpr std::int16_t kFirstKeypadDigitCode = 96;

template <std::size_t N, class V>
std::optional<V> Lookup(const std::array<std::pair<int, V>, N>& table, int key) {
    for (const auto& [k, value] : table) {
        if (k == key) {
            return value;
        }
    }
    return std::nullopt;
}

// The modifier a modifier key holds down.
std::optional<Qt::KeyboardModifier> ModifierOfKey(int key) {
    switch (key) {
        case Qt::Key_Shift:
            return Qt::ShiftModifier;
        case Qt::Key_Control:
            return Qt::ControlModifier;
        case Qt::Key_Alt:
            return Qt::AltModifier;
        case Qt::Key_Meta:
            return Qt::MetaModifier;
        default:
            return std::nullopt;
    }
}

bool IsLetterKey(int key) {
    return key >= Qt::Key_A && key <= Qt::Key_Z;
}

char32_t FirstCharacter(QStringView text) {
    const TextView units(reinterpret_cast<const char16_t*>(text.utf16()),
                         static_cast<std::size_t>(text.size()));
    if (StartsSurrogatePair(units, 0)) {
        return QChar::surrogateToUcs4(units[0], units[1]);
    }
    return units.empty() ? 0 : units[0];
}

// The key code of a key named after the character it types.
std::int16_t CodeOfCharacter(char32_t character) {
    if (character > 0xFFFF) {
        return kNoCodeKeyAscii;
    }
    const auto unit = static_cast<char16_t>(character);
    return CharacterCode(TextView(&unit, 1));
}

}  // namespace

bool IsKeypadDecimal(int key, Qt::KeyboardModifiers modifiers, QStringView text) {
    if (!modifiers.testFlag(Qt::KeypadModifier)) {
        return false;
    }
    if (key == Qt::Key_Period || key == Qt::Key_Comma) {
        return true;
    }
    constexpr char16_t kArabicDecimalSeparator = u'\u066B';
    return text.size() == 1 &&
           (text[0] == kArabicDecimalSeparator || text == QLocale().decimalPoint());
}

std::int16_t KeyCodeOf(int key, Qt::KeyboardModifiers modifiers, QStringView text) {
    // A character that comes without a key (an input method's, a program's) has no key code.
    if (key == 0) {
        return 0;
    }
    if (IsKeypadDecimal(key, modifiers, text)) {
        return keys::kKeypadDecimalKey;
    }
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (key >= Qt::Key_0 && key <= Qt::Key_9) {
            return static_cast<std::int16_t>(kFirstKeypadDigitCode + (key - Qt::Key_0));
        }
        if (const std::optional<std::int16_t> code = Lookup(kKeypadCodes, key)) {
            return *code;
        }
    }
    if (IsLetterKey(key)) {
        return static_cast<std::int16_t>(key);
    }
    if (const std::optional<std::int16_t> code = Lookup(kKeyCodes, key)) {
        return *code;
    }
    if (key >= Qt::Key_F1 && key < Qt::Key_F1 + kFunctionKeyCount) {
        return static_cast<std::int16_t>(kFirstFunctionKeyCode + (key - Qt::Key_F1));
    }
    if (const std::optional<char16_t> accent = Lookup(kDeadKeys, key)) {
        return CodeOfCharacter(*accent);
    }
    // Keys below the space stand for the control character of that code: no keyboard sends
    // them, a program that types a control character does.
    if (key > 0 && key < 0x20) {
        return static_cast<std::int16_t>(key);
    }
    // A key on the printable ASCII range is the character it is named after (Qt names the
    // digit and punctuation keys by their unshifted character).
    if (key >= 0x20 && key <= 0x7E) {
        return static_cast<std::int16_t>(key);
    }
    const char32_t typed = FirstCharacter(text);
    if (typed >= 0x20) {
        return CodeOfCharacter(typed);
    }
    if (key > 0x7E && key <= 0x10FFFF) {
        return CodeOfCharacter(static_cast<char32_t>(key));
    }
    return 0;
}

std::int16_t ShiftOf(Qt::KeyboardModifiers modifiers) {
    std::int16_t shift = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        shift |= keys::kShiftMask;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        shift |= keys::kCtrlMask;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        shift |= keys::kAltMask;
    }
    return shift;
}

Qt::KeyboardModifiers ModifiersOf(std::int16_t shift) {
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, (shift & keys::kShiftMask) != 0);
    modifiers.setFlag(Qt::ControlModifier, (shift & keys::kCtrlMask) != 0);
    modifiers.setFlag(Qt::AltModifier, (shift & keys::kAltMask) != 0);
    return modifiers;
}

std::int16_t ButtonsOf(Qt::MouseButtons buttons) {
    std::int16_t result = 0;
    if (buttons.testFlag(Qt::LeftButton)) {
        result |= 1;
    }
    if (buttons.testFlag(Qt::RightButton)) {
        result |= 2;
    }
    if (buttons.testFlag(Qt::MiddleButton)) {
        result |= 4;
    }
    return result;
}

Qt::MouseButtons MouseButtonsOf(std::int16_t buttons) {
    Qt::MouseButtons result;
    result.setFlag(Qt::LeftButton, (buttons & 1) != 0);
    result.setFlag(Qt::RightButton, (buttons & 2) != 0);
    result.setFlag(Qt::MiddleButton, (buttons & 4) != 0);
    return result;
}

QtKey QtKeyOf(std::int16_t keyCode, std::int16_t shift, std::optional<std::int16_t> character) {
    QtKey result;
    result.modifiers = ModifiersOf(shift);
    if (character) {
        if (const std::optional<char16_t> c = rt::CodeToChar(*character)) {
            result.text = QString(QChar(*c));
        }
    }
    const auto keyOfCode = [](std::int16_t code) {
        const std::optional<char16_t> c = rt::CodeToChar(code);
        return c ? static_cast<int>(*c) : 0;
    };
    if (keyCode >= Qt::Key_A && keyCode <= Qt::Key_Z) {
        result.key = keyCode;
    } else if (character && *character == keyCode && keyCode >= 0x20) {
        // A character typed on its own key (".", "é"): the key is named after the character.
        result.key = keyOfCode(keyCode);
    } else if (keyCode >= kFirstKeypadDigitCode && keyCode < kFirstKeypadDigitCode + 10) {
        result.key = Qt::Key_0 + (keyCode - kFirstKeypadDigitCode);
        result.modifiers |= Qt::KeypadModifier;
    } else if (keyCode > kFirstKeypadDigitCode + 9 && keyCode <= 111) {
        for (const auto& [key, code] : kKeypadCodes) {
            if (code == keyCode) {
                result.key = key;
                result.modifiers |= Qt::KeypadModifier;
                break;
            }
        }
    } else if (keyCode >= kFirstFunctionKeyCode &&
               keyCode < kFirstFunctionKeyCode + kFunctionKeyCount) {
        result.key = Qt::Key_F1 + (keyCode - kFirstFunctionKeyCode);
    } else {
        for (const auto& [key, code] : kKeyCodes) {
            if (code == keyCode) {
                result.key = key;
                break;
            }
        }
        if (result.key == 0 && keyCode > 0) {
            result.key = keyCode < 0x20 ? keyCode : keyOfCode(keyCode);
        }
    }
    // Qt reports a modifier key with its own modifier flipped (the state before the key went
    // down or up): the event holds it flipped, so that it reads back as `shift`.
    if (const std::optional<Qt::KeyboardModifier> own = ModifierOfKey(result.key)) {
        result.modifiers ^= *own;
    }
    return result;
}

QtKey QtKeyTyping(QStringView character) {
    QtKey result;
    result.text = character.toString();
    const char32_t c = FirstCharacter(character);
    if (c == U'\n') {
        result.key = Qt::Key_Return;
        result.modifiers = Qt::ControlModifier;
        return result;
    }
    if (c >= U'a' && c <= U'z') {
        result.key = static_cast<int>(c - U'a' + U'A');
    } else if (c >= U'A' && c <= U'Z') {
        result.key = static_cast<int>(c);
        result.modifiers = Qt::ShiftModifier;
    } else if (c == U'\r') {
        result.key = Qt::Key_Return;
    } else if (c == U'\b') {
        result.key = Qt::Key_Backspace;
    } else if (c == U'\x1b') {
        result.key = Qt::Key_Escape;
    } else if (c == U' ') {
        result.key = Qt::Key_Space;
    } else if (c <= 0x7E) {
        // Other control characters and the rest of ASCII are their own key codes.
        result.key = static_cast<int>(c);
    } else {
        // Qt names a letter key by its capital; the text carries the character typed.
        result.key = static_cast<int>(QChar::toUpper(c));
    }
    return result;
}

}  // namespace vornel::qt
