// Character tests and case folding for the ASCII range, for texts of any code unit: what the
// readers of numbers, dates, names and script words treat as a digit, a blank or a letter.
#pragma once

#include <cstddef>
#include <string_view>

namespace vornel::ascii {

// "0" to "9" only: digits of other scripts and full-width digits are no digits.
template <class Char>
[[nodiscard]] constexpr bool IsDigit(Char c) {
    return c >= Char('0') && c <= Char('9');
}

// The value of a hexadecimal digit ("0" to "9", "a" to "f" in either case), or -1.
template <class Char>
[[nodiscard]] constexpr int HexDigitValue(Char c) {
    if (IsDigit(c)) {
        return static_cast<int>(c - Char('0'));
    }
    if (c >= Char('a') && c <= Char('f')) {
        return static_cast<int>(c - Char('a')) + 10;
    }
    if (c >= Char('A') && c <= Char('F')) {
        return static_cast<int>(c - Char('A')) + 10;
    }
    return -1;
}

// The blanks that the readers of numbers, dates and words skip around what they read: space,
// tab, line feed and carriage return. A no-break space is no blank.
template <class Char>
[[nodiscard]] constexpr bool IsBlank(Char c) {
    return c == Char(' ') || c == Char('\t') || c == Char('\n') || c == Char('\r');
}

// "A" to "Z" become "a" to "z"; every other character stays as it is.
template <class Char>
[[nodiscard]] constexpr Char ToLower(Char c) {
    return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

// True when both texts have the same characters, ASCII letters compared without regard to
// case and every other character exactly.
template <class Char>
[[nodiscard]] constexpr bool EqualsIgnoringCase(std::basic_string_view<Char> a,
                                                std::basic_string_view<Char> b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ToLower(a[i]) != ToLower(b[i])) {
            return false;
        }
    }
    return true;
}

[[nodiscard]] constexpr bool EqualsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return EqualsIgnoringCase<char16_t>(a, b);
}

[[nodiscard]] constexpr bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return EqualsIgnoringCase<char>(a, b);
}

}  // namespace vornel::ascii
