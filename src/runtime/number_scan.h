// The one scanner of number texts: where a number stands in a text and what its parts are,
// found in one pass and without converting anything. Every reader of numbers goes through it:
// Val, the locale's reading of a number, the exact reading of an amount, the number formatting
// of the shared module and the scripting host's literals.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "runtime/ascii.h"
#include "runtime/currency.h"
#include "runtime/text.h"

namespace vornel::rt {

// Exponents are held within this bound, so that the arithmetic on them (an exponent plus a
// text's length) stays inside 64 bits however many exponent digits a text holds. Every exponent
// of up to 18 digits is held exactly; a longer one counts as 10^18.
inline constexpr std::int64_t kExponentCap = 1'000'000'000'000'000'000;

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
    // The digits gathered while scanning, for the usual short number: when `isShort` (at most 19
    // digits, leading zeros included), the number is exactly `mantissa` x 10^`scale`. For a
    // longer number they are only its first 19 digits; it is read from its views.
    std::uint64_t mantissa = 0;
    std::int64_t scale = 0;
    bool isShort = true;

    [[nodiscard]] bool HasDigits() const { return !intDigits.empty() || !fracDigits.empty(); }
    [[nodiscard]] std::size_t DigitCount() const { return intDigits.size() + fracDigits.size(); }
    // Digit `index` of the integer digits followed by the fraction digits, as a number 0 to 9.
    [[nodiscard]] int DigitAt(std::size_t index) const {
        const char16_t c =
            index < intDigits.size() ? intDigits[index] : fracDigits[index - intDigits.size()];
        return c - u'0';
    }
};

namespace detail {

// Where a run of digits ends, and the mantissa with its first digits added.
struct GatheredDigits {
    const char16_t* end;
    std::uint64_t mantissa;
};

// Skips the digits from `p`, thirty-two at a time while all thirty-two are, as a text of a
// million digits needs. Each block is judged in 16-byte vectors of the compiler's (SSE2 on
// x86-64): moved by 0x8000 - "0", the ten digits become the ten lowest signed 16-bit values, so
// one comparison per vector finds any other unit.
inline const char16_t* SkipDigits(const char16_t* p, const char16_t* const end) {
    using Units = std::uint16_t __attribute__((vector_size(16)));
    using Signed = std::int16_t __attribute__((vector_size(16)));
    constexpr std::ptrdiff_t kPerVector = sizeof(Units) / sizeof(char16_t);
    constexpr std::ptrdiff_t kBlock = 4 * kPerVector;
    constexpr std::uint16_t kShift = 0x8000 - u'0';
    constexpr Units kShifts = {kShift, kShift, kShift, kShift, kShift, kShift, kShift, kShift};
    constexpr std::int16_t kLastDigit = -0x8000 + 9;
    constexpr Signed kLastDigits = {kLastDigit, kLastDigit, kLastDigit, kLastDigit,
                                    kLastDigit, kLastDigit, kLastDigit, kLastDigit};
    // All ones in each unit of the vector at `from` that is no digit.
    const auto others = [&](const char16_t* from) {
        Units units;
        std::memcpy(&units, from, sizeof units);
        return std::bit_cast<Signed>(units + kShifts) > kLastDigits;
    };
    for (; end - p >= kBlock; p += kBlock) {
        const auto found = others(p) | others(p + kPerVector) | others(p + 2 * kPerVector) |
                           others(p + 3 * kPerVector);
        std::uint64_t halves[2];
        std::memcpy(halves, &found, sizeof halves);
        if ((halves[0] | halves[1]) != 0) {
            break;
        }
    }
    while (p < end && ascii::IsDigit(*p)) {
        ++p;
    }
    return p;
}

// Adds up to `room` digits from `p` to `mantissa`, then skips any further ones (SkipDigits).
// Kept out of line: the usual number never comes here.
[[gnu::noinline]] inline GatheredDigits GatherLongDigits(const char16_t* p,
                                                         const char16_t* const end,
                                                         std::ptrdiff_t room,
                                                         std::uint64_t mantissa) {
    const char16_t* const stop = p + std::min(room, end - p);
    for (; p < stop; ++p) {
        const unsigned digit = static_cast<unsigned>(*p) - u'0';
        if (digit > 9) {
            return {p, mantissa};
        }
        mantissa = mantissa * 10 + digit;
    }
    return {SkipDigits(p, end), mantissa};
}

// Adds up to `room` digits from `p` to `mantissa`, then skips any further ones. In a text too
// short for more than a few digits (`plain`: a typed number) every digit is added in one plain
// loop; the caller counts the digits and ignores a mantissa of more than 19. Always inlined,
// as ScanNumber and ScanLeadingNumber are: a call apiece costs ParseDecimal and Val 3 to 21 %
// and FormatNumericInto 2 to 7 % (the format and read rows).
[[gnu::always_inline]] inline GatheredDigits GatherDigits(const char16_t* p,
                                                          const char16_t* const end, bool plain,
                                                          std::ptrdiff_t room,
                                                          std::uint64_t mantissa) {
    if (!plain) {
        return GatherLongDigits(p, end, room, mantissa);
    }
    for (; p < end; ++p) {
        const unsigned digit = static_cast<unsigned>(*p) - u'0';
        if (digit > 9) {
            break;
        }
        mantissa = mantissa * 10 + digit;
    }
    return {p, mantissa};
}

}  // namespace detail

// Scans the number that starts at `pos`: an optional "-" or "+", digits, a point ("." or
// `separator`) with digits on at least one side, then an exponent: "e" or "E", an optional sign
// and digits ("12e" and "12e+" are 12 followed by something else). Reading stops at the first
// character that cannot continue the number; a second point or a second sign stops it. Without
// digits there is no number: `end` is `pos`. Linear in the length of the number.
[[nodiscard, gnu::always_inline]] inline ScannedNumber ScanNumber(TextView text, std::size_t pos,
                                                                  char16_t separator) {
    // Raw pointers and locals, and the result built once at the end: the scan runs at every
    // keystroke, and checked views or fields written through memory would cost it.
    const char16_t* const begin = text.data();
    const char16_t* const end = begin + text.size();
    const char16_t* const start = begin + std::min(pos, text.size());
    const char16_t* p = start;
    bool negative = false;
    if (p < end && (*p == u'-' || *p == u'+')) {
        negative = *p == u'-';
        ++p;
    }
    // The first 19 digits go into the mantissa, which cannot wrap with so few; the digits of a
    // longer number are only skipped.
    constexpr std::ptrdiff_t kShortDigits = 19;
    const char16_t* const intStart = p;
    constexpr std::ptrdiff_t kPlainLength = 24;
    const bool plain = end - p <= kPlainLength;
    const detail::GatheredDigits integer = detail::GatherDigits(p, end, plain, kShortDigits, 0);
    std::uint64_t mantissa = integer.mantissa;
    p = integer.end;
    const std::ptrdiff_t intCount = p - intStart;
    const char16_t* fracStart = p;
    const char16_t* fracEnd = p;
    bool hasPoint = false;
    if (p < end && (*p == u'.' || *p == separator)) {
        fracStart = p + 1;
        fracEnd = fracStart;
        const detail::GatheredDigits fraction = detail::GatherDigits(
            fracStart, end, plain, std::max<std::ptrdiff_t>(kShortDigits - intCount, 0), mantissa);
        fracEnd = fraction.end;
        mantissa = fraction.mantissa;
        // "12." is 12 with its point, "." alone is no number.
        hasPoint = intCount > 0 || fracEnd > fracStart;
        p = hasPoint ? fracEnd : p;
    }
    const std::ptrdiff_t fracCount = fracEnd - fracStart;
    if (intCount + fracCount == 0) {
        // Not even a sign or a point is taken.
        return ScannedNumber{
            false, {}, {}, false, false, 0, static_cast<std::size_t>(start - begin), 0, 0, true};
    }
    bool hasExponent = false;
    std::int64_t exponent = 0;
    if (end - p > 1 && (*p == u'e' || *p == u'E')) {
        const char16_t* q = p + 1;
        const bool exponentNegative = *q == u'-';
        if (*q == u'-' || *q == u'+') {
            ++q;
        }
        if (q < end && ascii::IsDigit(*q)) {
            for (; q < end && ascii::IsDigit(*q); ++q) {
                exponent =
                    exponent < kExponentCap / 10 ? exponent * 10 + (*q - u'0') : kExponentCap;
            }
            hasExponent = true;
            exponent = exponentNegative ? -exponent : exponent;
            p = q;
        }
    }
    return ScannedNumber{negative,
                         TextView(intStart, static_cast<std::size_t>(intCount)),
                         TextView(fracStart, static_cast<std::size_t>(fracCount)),
                         hasPoint,
                         hasExponent,
                         exponent,
                         static_cast<std::size_t>(p - begin),
                         mantissa,
                         exponent - fracCount,
                         intCount + fracCount <= kShortDigits};
}

// The leading number of a text as Val reads it: blanks (ascii::IsBlank) skipped, then
// ScanNumber.
[[nodiscard, gnu::always_inline]] inline ScannedNumber ScanLeadingNumber(TextView text,
                                                                         char16_t separator) {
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
