// The one scanner of number texts: where a number stands in a text and what its parts are,
// found in one pass and without converting anything. Every reader of numbers goes through it:
// Val, the locale's reading of a number, the exact reading of an amount, the number formatting
// of the shared module and the scripting host's literals.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "runtime/ascii.h"
#include "runtime/currency.h"
#include "runtime/text.h"

namespace vornel::rt {

// Exponents are held within this bound: beyond it every number is the same to a double, to an
// amount and to the formatting, and the arithmetic on them stays far inside 64 bits however many
// exponent digits a text holds.
inline constexpr std::int64_t kExponentCap = 1'000'000'000;

// The parts of a number found in a text: an optional sign, integer digits, an optional point
// followed by fraction digits, an optional exponent. The views point into the scanned text, so
// the number is that text's digits, exactly: `intDigits` and `fracDigits` with the point moved
// `exponent` places to the right.
struct ScannedNumber {
    bool negative = false;
    TextView intDigits;
    TextView fracDigits;
    bool hasPoint = false;      // a point belongs to the number ("12." has one, "12" none)
    bool hasExponent = false;   // "e" or "E" with digits
    std::int64_t exponent = 0;  // within +-kExponentCap
    std::size_t end = 0;        // index just past the number; where it was sought when none

    [[nodiscard]] bool HasDigits() const { return !intDigits.empty() || !fracDigits.empty(); }
    [[nodiscard]] std::size_t DigitCount() const { return intDigits.size() + fracDigits.size(); }
    // Digit `index` of the integer digits followed by the fraction digits, as a number 0 to 9.
    [[nodiscard]] int DigitAt(std::size_t index) const {
        const char16_t c =
            index < intDigits.size() ? intDigits[index] : fracDigits[index - intDigits.size()];
        return c - u'0';
    }
};

// Scans the number that starts at `pos`: an optional "-" or "+", digits, a point ("." or
// `separator`) with digits on at least one side, then an exponent: "e" or "E", an optional sign
// and digits ("12e" and "12e+" are 12 followed by something else). Reading stops at the first
// character that cannot continue the number; a second point or a second sign stops it. Without
// digits there is no number: `end` is `pos`. Linear in the length of the number.
[[nodiscard]] inline ScannedNumber ScanNumber(TextView text, std::size_t pos, char16_t separator) {
    ScannedNumber number;
    number.end = pos;
    const std::size_t size = text.size();
    std::size_t i = pos;
    if (i < size && (text[i] == u'-' || text[i] == u'+')) {
        number.negative = text[i] == u'-';
        ++i;
    }
    const std::size_t intStart = i;
    while (i < size && ascii::IsDigit(text[i])) {
        ++i;
    }
    number.intDigits = text.substr(intStart, i - intStart);
    if (i < size && (text[i] == u'.' || text[i] == separator)) {
        const std::size_t fracStart = i + 1;
        std::size_t j = fracStart;
        while (j < size && ascii::IsDigit(text[j])) {
            ++j;
        }
        number.fracDigits = text.substr(fracStart, j - fracStart);
        // "12." is 12 with its point, "." alone is no number.
        if (number.HasDigits()) {
            number.hasPoint = true;
            i = j;
        }
    }
    if (!number.HasDigits()) {
        number.negative = false;
        return number;
    }
    number.end = i;
    if (i + 1 < size && (text[i] == u'e' || text[i] == u'E')) {
        std::size_t j = i + 1;
        const bool negative = text[j] == u'-';
        if (text[j] == u'-' || text[j] == u'+') {
            ++j;
        }
        if (j < size && ascii::IsDigit(text[j])) {
            std::int64_t exponent = 0;
            for (; j < size && ascii::IsDigit(text[j]); ++j) {
                exponent = exponent * 10 + (text[j] - u'0');
                exponent = exponent < kExponentCap ? exponent : kExponentCap;
            }
            number.hasExponent = true;
            number.exponent = negative ? -exponent : exponent;
            number.end = j;
        }
    }
    return number;
}

// The leading number of a text as Val reads it: blanks (ascii::IsBlank) skipped, then
// ScanNumber.
[[nodiscard]] inline ScannedNumber ScanLeadingNumber(TextView text, char16_t separator) {
    std::size_t pos = 0;
    while (pos < text.size() && ascii::IsBlank(text[pos])) {
        ++pos;
    }
    return ScanNumber(text, pos, separator);
}

// The one number that makes up the whole text, blanks around it allowed; nullopt when there is
// none or something else stands beside it.
[[nodiscard]] std::optional<ScannedNumber> ScanWholeNumber(TextView text, char16_t separator);

// The decimal exponent of the number's first non-zero digit (0 for 1 to 9.99..., -1 for 0.1 to
// 0.99...), or nullopt when every digit is zero.
[[nodiscard]] std::optional<std::int64_t> LeadingExponent(const ScannedNumber& number);

// The double nearest to a scanned number that has digits, correctly rounded however many digits
// it has. A value too large raises Overflow (6); one too small to represent becomes zero (with
// its sign). Allocates nothing; linear in the length of the digits.
[[nodiscard]] double ScannedToDouble(const ScannedNumber& number);

// Which amounts ScannedToCurrency accepts: the runtime's conversions keep the range symmetric,
// so that every amount can be negated; a literal may also name the lowest count, -2^63.
enum class AmountRange : std::uint8_t { kSymmetric, kWhole };

// The amount in ten-thousandths, straight from the decimal digits so that "15.24" is exactly
// 152400 (through a double it could come out as 152399.99999999997 before rounding). Digits
// beyond the fourth decimal round half to even, as Currency::FromDouble does. An amount outside
// the range raises Overflow (6).
[[nodiscard]] Currency ScannedToCurrency(const ScannedNumber& number,
                                         AmountRange range = AmountRange::kSymmetric);

}  // namespace vornel::rt
