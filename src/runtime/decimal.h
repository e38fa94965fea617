// Internals shared by the number conversions of the runtime: the shortest decimal digits of a
// binary floating-point value, and the scanner that finds the span of a number in a text.
// Not part of the runtime's interface; only the platform's own files include it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

#include "runtime/text.h"

namespace vornel::rt::detail {

// The shortest decimal form that reads back as the same value: value = 0.d0 d1 d2 ... scaled so
// that d0 stands at 10^exponent. `digits` holds no leading zero, except for a zero value, which is
// the single digit "0".
struct DecimalDigits {
    std::array<char, 24> digits{};
    int count = 0;
    int exponent = 0;
    bool negative = false;
};

// For finite values only.
[[nodiscard]] DecimalDigits ShortestDigits(double value);
[[nodiscard]] DecimalDigits ShortestDigits(float value);

// Appends the plain or scientific text form of the digits, as DoubleToText describes it.
void AppendShortestText(Text& out, const DecimalDigits& d, char16_t separator);
// Appends the text form of a value that may be an infinity or a NaN ("Infinity", "-Infinity",
// "NaN") or a finite double or float.
void AppendNumberText(Text& out, double value, char16_t separator);
void AppendNumberText(Text& out, float value, char16_t separator);

// The parts of a number found in a text: an optional sign, integer digits, an optional separator
// followed by fraction digits, an optional exponent. The views point into the scanned text.
struct ScannedNumber {
    bool negative = false;
    TextView intDigits;
    TextView fracDigits;
    bool exponentNegative = false;
    TextView exponentDigits;  // empty: no exponent
    std::size_t end = 0;      // index just past the number

    [[nodiscard]] bool HasDigits() const { return !intDigits.empty() || !fracDigits.empty(); }
};

// Scans the number that starts at `pos`. The decimal separator is "." or `separator`. An "e" or
// "E" belongs to the number only when digits follow it (after an optional sign); the scan stops
// at the first character that cannot continue the number. Without digits, `end` is `pos`.
[[nodiscard]] ScannedNumber ScanNumber(TextView text, std::size_t pos, char16_t separator);

// The double nearest to a scanned number that has digits. A value too large raises Overflow (6);
// one too small to represent becomes zero (with its sign). Linear in the length of the digits.
[[nodiscard]] double ScannedToDouble(const ScannedNumber& number);

// The one number that makes up the whole text, blanks around it allowed; nullopt when there is
// none or something else stands beside it. Does not convert, so it never raises.
[[nodiscard]] std::optional<ScannedNumber> ScanLocaleNumber(TextView text, char16_t separator);

// True for the blanks the number readers skip: space, tab, line feed and carriage return.
[[nodiscard]] constexpr bool IsBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

}  // namespace vornel::rt::detail
