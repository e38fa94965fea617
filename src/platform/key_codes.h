// The codes the key notifications carry: the bits of their Shift argument, the key codes of
// KeyDown and KeyUp the control and its editors act on, and the character codes of KeyPress
// below the printable ones. A letter's key code is its capital ('A' is 65) and a digit's its
// digit ('0' is 48).
#pragma once

#include <cstdint>

namespace vornel::keys {

// The Shift argument of the key and mouse notifications.
inline constexpr std::int16_t kShiftMask = 1;
inline constexpr std::int16_t kCtrlMask = 2;
inline constexpr std::int16_t kAltMask = 4;

// Key codes (KeyDown, KeyUp).
inline constexpr std::int16_t kBackspaceKey = 8;
inline constexpr std::int16_t kEnterKey = 13;
inline constexpr std::int16_t kPageUpKey = 33;
inline constexpr std::int16_t kPageDownKey = 34;
inline constexpr std::int16_t kEndKey = 35;
inline constexpr std::int16_t kHomeKey = 36;
inline constexpr std::int16_t kLeftKey = 37;
inline constexpr std::int16_t kUpKey = 38;
inline constexpr std::int16_t kRightKey = 39;
inline constexpr std::int16_t kDownKey = 40;
inline constexpr std::int16_t kInsertKey = 45;
inline constexpr std::int16_t kDeleteKey = 46;
inline constexpr std::int16_t kKeypadDecimalKey = 110;

// Character codes (KeyPress).
inline constexpr std::int16_t kBackspace = 8;
inline constexpr std::int16_t kLineFeed = 10;

// The control character Ctrl with a letter's key types (Ctrl+A is 1, Ctrl+Z 26); 0 for a key
// that is no letter.
[[nodiscard]] constexpr std::int16_t ControlCharacterOf(std::int16_t keyCode) {
    return keyCode >= 'A' && keyCode <= 'Z' ? static_cast<std::int16_t>(keyCode - 'A' + 1) : 0;
}

}  // namespace vornel::keys
