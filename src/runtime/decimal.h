// Internals shared by the number conversions of the runtime: the shortest decimal digits of a
// binary floating-point value and their text forms. Not part of the runtime's interface; only
// the runtime's own files include it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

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

}  // namespace vornel::rt::detail
