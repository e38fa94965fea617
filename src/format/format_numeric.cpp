// Number formatting and decimal reading of the shared module DeVavModules.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "format/devav_modules.h"
#include "runtime/inline_buffer.h"
#include "runtime/number_scan.h"
#include "runtime/runtime.h"

namespace vornel::DeVavModules {
namespace {

// The zeros an exponent may add to the digits a number is written with: as many as the largest
// count of decimals. Beyond them the plain form would be longer than anything the field's
// settings describe, and a few characters ("1e999999999") could ask for gigabytes, so such a
// number is written with its exponent (WriteWithExponent).
constexpr std::int64_t kMaxExponentZeros = 32'767;

// Runs of a few characters, the usual ones, are copied in a plain loop, which costs less than
// a call to memmove; long ones (a pasted number) by memmove.
constexpr std::size_t kShortRun = 32;

char16_t* CopyDigits(char16_t* out, TextView digits) {
    if (digits.size() > kShortRun) {
        return std::copy(digits.begin(), digits.end(), out);
    }
    for (const char16_t c : digits) {
        *out++ = c;
    }
    return out;
}

char16_t* WriteZeros(char16_t* out, std::int64_t count) {
    if (count > static_cast<std::int64_t>(kShortRun)) {
        return std::fill_n(out, count, u'0');
    }
    for (std::int64_t i = 0; i < count; ++i) {
        *out++ = u'0';
    }
    return out;
}

// Writes the digits of `number` at indices [from, to) of its digit run, integer digits then
// fraction digits, with zeros for the indices before the run and after it.
char16_t* WriteDigitRange(char16_t* out, const rt::ScannedNumber& number, std::int64_t from,
                          std::int64_t to) {
    const auto intCount = static_cast<std::int64_t>(number.intDigits.size());
    const auto count = intCount + static_cast<std::int64_t>(number.fracDigits.size());
    const auto clamp = [](std::int64_t i, std::int64_t low, std::int64_t high) {
        return i < low ? low : (i > high ? high : i);
    };
    const auto part = [&clamp](TextView digits, std::int64_t offset, std::int64_t from,
                               std::int64_t to) {
        const auto size = static_cast<std::int64_t>(digits.size());
        const std::int64_t begin = clamp(from - offset, 0, size);
        return digits.substr(static_cast<std::size_t>(begin),
                             static_cast<std::size_t>(clamp(to - offset, begin, size) - begin));
    };
    out = WriteZeros(out, std::min<std::int64_t>(to, 0) - from);
    out = CopyDigits(out, part(number.intDigits, 0, from, to));
    out = CopyDigits(out, part(number.fracDigits, intCount, from, to));
    return WriteZeros(out, to - std::max(from, count));
}

// The index of the first digit other than "0" in the digit run, or its length when there is
// none.
std::int64_t FirstNonZeroDigit(const rt::ScannedNumber& number) {
    const std::size_t intLead = number.intDigits.find_first_not_of(u'0');
    if (intLead != TextView::npos) {
        return static_cast<std::int64_t>(intLead);
    }
    const std::size_t fracLead = number.fracDigits.find_first_not_of(u'0');
    return static_cast<std::int64_t>(number.intDigits.size() + (fracLead == TextView::npos
                                                                    ? number.fracDigits.size()
                                                                    : fracLead));
}

// Writes the number exactly from its own digits with `places` decimals, halves away from zero:
// the integer digits without leading zeros (at least one), then the decimals, rounded on the
// first digit left out; no "-" when the result is zero. The text is sized once and written in
// place, so nothing is allocated when `out` has the room; linear in the length of the result.
void WriteDigitsExactly(Text& out, const rt::ScannedNumber& number, std::int64_t places,
                        char16_t separator) {
    const auto count = static_cast<std::int64_t>(number.DigitCount());
    // The point stands before digit `point` of the digit run; the first digit left out is
    // digit `point + places`.
    const std::int64_t point = static_cast<std::int64_t>(number.intDigits.size()) + number.exponent;
    const std::int64_t cut = point + places;
    const bool roundUp =
        cut >= 0 && cut < count && number.DigitAt(static_cast<std::size_t>(cut)) >= 5;
    const std::int64_t firstNonZero = FirstNonZeroDigit(number);
    // Digits before the cut that are not zero, or a rounding up, make a result other than zero.
    const bool isZero = !roundUp && (firstNonZero == count || firstNonZero >= cut);
    const std::int64_t integerDigits =
        firstNonZero < count && firstNonZero < point ? point - firstNonZero : 0;
    const bool minus = number.negative && !isZero;

    const auto size = static_cast<std::size_t>(
        (minus ? 1 : 0) + std::max<std::int64_t>(integerDigits, 1) + (places > 0 ? 1 + places : 0));
    out.resize(size);
    char16_t* o = out.data();
    if (minus) {
        *o++ = u'-';
    }
    char16_t* const firstDigit = o;
    if (number.exponent == 0) {
        // The usual number: its integer digits and its fraction digits stand as they are.
        o = integerDigits > 0
                ? CopyDigits(o, number.intDigits.substr(static_cast<std::size_t>(firstNonZero)))
                : WriteZeros(o, 1);
        if (places > 0) {
            *o++ = separator;
            const TextView kept = number.fracDigits.substr(
                0, static_cast<std::size_t>(std::min<std::int64_t>(
                       places, static_cast<std::int64_t>(number.fracDigits.size()))));
            o = WriteZeros(CopyDigits(o, kept), places - static_cast<std::int64_t>(kept.size()));
        }
    } else {
        o = integerDigits > 0 ? WriteDigitRange(o, number, point - integerDigits, point)
                              : WriteZeros(o, 1);
        if (places > 0) {
            *o++ = separator;
            o = WriteDigitRange(o, number, point, cut);
        }
    }
    if (!roundUp) {
        return;
    }
    char16_t* d = o;
    for (; d > firstDigit; --d) {
        char16_t& digit = d[-1];
        if (digit == separator) {
            continue;
        }
        if (digit != u'9') {
            ++digit;
            return;
        }
        digit = u'0';
    }
    // All nines: 9.99 becomes 10.00, one digit longer.
    out.insert(out.begin() + (firstDigit - out.data()), u'1');
}

// A number whose exponent would add more than kMaxExponentZeros zeros to its digits, written as
// the runtime writes a large number: its significant digits with the point after the first,
// then "E+" and the exponent ("1.5E+40000"). Every digit that was entered is kept.
void WriteWithExponent(Text& out, const rt::ScannedNumber& number, char16_t separator) {
    const std::int64_t first = FirstNonZeroDigit(number);
    auto last = static_cast<std::int64_t>(number.DigitCount());
    while (last > first + 1 && number.DigitAt(static_cast<std::size_t>(last - 1)) == 0) {
        --last;
    }
    // The exponent of the first significant digit.
    const std::int64_t exponent =
        static_cast<std::int64_t>(number.intDigits.size()) + number.exponent - first - 1;
    out.clear();
    if (number.negative) {
        out.push_back(u'-');
    }
    const std::size_t start = out.size();
    out.resize(start + static_cast<std::size_t>(last - first) + 1);
    char16_t* o = WriteDigitRange(out.data() + start, number, first, first + 1);
    if (last > first + 1) {
        *o++ = separator;
        o = WriteDigitRange(o, number, first + 1, last);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    out += u"E+";
    out += AsciiToText(std::to_string(exponent));
}

}  // namespace

Text FormatNumeric(TextView text, bool isSigned, std::int16_t integers, std::int16_t decimals,
                   const Locale& locale) {
    Text out;
    FormatNumericInto(out, text, isSigned, integers, decimals, locale);
    return out;
}

// `isSigned` and `integers` only add "#" to the pattern the settings describe, before its "0":
// Format never writes a digit for a "#" beyond the value's own integer digits, of which it
// writes every one and at least one, so the run changes nothing in the text. They are accepted
// for the callers, who pass the control's settings; a count of 32,767 costs nothing, and an
// `integers` below 1 (for which no run exists) behaves as 1.
void FormatNumericInto(Text& out, TextView text, bool isSigned, std::int16_t integers,
                       std::int16_t decimals, const Locale& locale) {
    // The number is written in place while its digits are read: a text that views `out` is
    // copied first.
    if (ViewsInto(text, out)) {
        InlineBuffer<char16_t, 64> copy(text.size());
        std::copy(text.begin(), text.end(), copy.data());
        FormatNumericInto(out, TextView(copy.data(), copy.size()), isSigned, integers, decimals,
                          locale);
        return;
    }
    // A negative count of decimals has no pattern; it behaves as 0 (a whole number).
    const std::int32_t places = std::max<std::int32_t>(decimals, 0);
    // The first comma reads as a point: Val knows only the point, and the text is read as if
    // that comma had been turned into one.
    const rt::ScannedNumber number = rt::ScanLeadingNumber(text, u',');
    const std::int64_t zerosAdded = static_cast<std::int64_t>(number.intDigits.size()) +
                                    number.exponent -
                                    static_cast<std::int64_t>(number.DigitCount());
    if (zerosAdded > kMaxExponentZeros &&
        FirstNonZeroDigit(number) < static_cast<std::int64_t>(number.DigitCount())) {
        WriteWithExponent(out, number, locale.decimalSeparator);
        return;
    }
    WriteDigitsExactly(out, number, places, locale.decimalSeparator);
}

// Val's overflow for a number beyond the range of a double passes to the caller, who would
// fail the same way turning the value into an amount.
double ParseDecimal(TextView text) {
    return rt::Val(text, u',');
}

}  // namespace vornel::DeVavModules
