// Number formatting and decimal reading of the shared module DeVavModules.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "format/devav_modules.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace vornel::DeVavModules {
namespace {

// Texts up to this length get their first comma turned into a point in a buffer on the stack,
// so formatting a typed number allocates nothing of its own.
constexpr std::size_t kStackTextSize = 64;
// Decimal counts up to this length get their pattern built on the stack.
constexpr std::size_t kStackPatternDecimals = 62;

// Calls `read` with `text` whose first comma (only the first) has become a point: Val knows
// only the point as decimal separator, and so the comma works as one too.
template <class Read>
auto ReadWithFirstCommaAsPoint(TextView text, Read read) {
    const std::size_t comma = text.find(u',');
    if (comma == TextView::npos) {
        return read(text);
    }
    if (text.size() <= kStackTextSize) {
        std::array<char16_t, kStackTextSize> buffer;
        std::copy(text.begin(), text.end(), buffer.begin());
        buffer[comma] = u'.';
        return read(TextView(buffer.data(), text.size()));
    }
    Text copy(text);
    copy[comma] = u'.';
    return read(TextView(copy));
}

// Calls `write` with the pattern Format is given for `places` decimals: "0", then "." and
// `places` "0" when `places` is not 0.
//
// The pattern of the number settings starts with a run of "#" (one when signed, then
// `integers` - 1 more) before that "0". Format never writes a digit for a "#" beyond the
// value's own integer digits, of which it writes every one and at least one, so the run changes
// nothing in the text: it is left out. `Signed` and `Integers` thus never shape the output, a
// count of 32,767 costs nothing, and an `Integers` below 1 (for which no run exists) behaves as 1.
template <class Write>
void WithPattern(std::int32_t places, Write write) {
    const std::size_t length = places == 0 ? 1 : 2 + static_cast<std::size_t>(places);
    if (static_cast<std::size_t>(places) <= kStackPatternDecimals) {
        std::array<char16_t, kStackPatternDecimals + 2> buffer;
        std::fill_n(buffer.begin(), length, u'0');
        if (places != 0) {
            buffer[1] = u'.';
        }
        write(TextView(buffer.data(), length));
        return;
    }
    Text pattern(length, u'0');
    pattern[1] = u'.';
    write(TextView(pattern));
}

[[nodiscard]] bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

[[nodiscard]] bool IsLeadingBlank(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r';
}

// The leading number of a text as Val reads it, as spans of the text.
struct LeadingNumber {
    bool negative = false;
    TextView integerDigits;
    TextView fractionDigits;
    bool hasExponent = false;
};

[[nodiscard]] LeadingNumber ScanLeadingNumber(TextView text) {
    LeadingNumber number;
    std::size_t i = 0;
    while (i < text.size() && IsLeadingBlank(text[i])) {
        ++i;
    }
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        number.negative = text[i] == u'-';
        ++i;
    }
    const std::size_t integerStart = i;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
    }
    number.integerDigits = text.substr(integerStart, i - integerStart);
    if (i < text.size() && text[i] == u'.') {
        const std::size_t fractionStart = ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        number.fractionDigits = text.substr(fractionStart, i - fractionStart);
    }
    if (i + 1 < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        std::size_t j = i + 1;
        if (text[j] == u'-' || text[j] == u'+') {
            ++j;
        }
        number.hasExponent = j < text.size() && IsDigit(text[j]);
    }
    return number;
}

[[nodiscard]] TextView WithoutLeadingZeros(TextView digits) {
    while (!digits.empty() && digits.front() == u'0') {
        digits.remove_prefix(1);
    }
    return digits;
}

[[nodiscard]] TextView WithoutTrailingZeros(TextView digits) {
    while (!digits.empty() && digits.back() == u'0') {
        digits.remove_suffix(1);
    }
    return digits;
}

// Every decimal of at most 15 significant digits reads as a double of its own whose shortest
// text is those very digits; so for a number of that kind, between 1e-15 and 1e15, rounding its
// written digits gives exactly what Format gives for the value Val reads. That is the number of
// nearly every typed entry, and it is written without a conversion to binary and back.
[[nodiscard]] bool IsItsOwnShortestForm(const LeadingNumber& number) {
    constexpr std::size_t kExactDigits = 15;
    if (number.hasExponent) {
        return false;
    }
    const TextView integers = WithoutLeadingZeros(number.integerDigits);
    const TextView fraction = WithoutTrailingZeros(number.fractionDigits);
    if (integers.empty()) {
        // Leading zeros of the fraction count: they keep the value above 1e-15.
        return fraction.size() <= kExactDigits;
    }
    return integers.size() + fraction.size() <= kExactDigits;
}

// Writes the number exactly from its own digits with `places` decimals, halves away from zero:
// the integer digits without leading zeros (at least one), then the decimals, rounded on the
// first digit left out; no "-" when the result is zero. Linear in the length of the result, and
// nothing is allocated beyond `out`.
void WriteDigitsExactly(Text& out, const LeadingNumber& number, std::int32_t places,
                        char16_t separator) {
    const TextView integers = WithoutLeadingZeros(number.integerDigits);
    const auto decimals = static_cast<std::size_t>(places);
    const TextView kept =
        number.fractionDigits.substr(0, std::min(decimals, number.fractionDigits.size()));

    out.clear();
    out.reserve(integers.size() + decimals + 3);
    if (number.negative) {
        out.push_back(u'-');
    }
    const std::size_t firstDigit = out.size();
    if (integers.empty()) {
        out.push_back(u'0');
    } else {
        out.append(integers);
    }
    if (decimals != 0) {
        out.push_back(separator);
        out.append(kept);
        out.append(decimals - kept.size(), u'0');
    }

    if (number.fractionDigits.size() > decimals && number.fractionDigits[decimals] >= u'5') {
        std::size_t i = out.size();
        for (; i > firstDigit; --i) {
            char16_t& digit = out[i - 1];
            if (digit == separator) {
                continue;
            }
            if (digit != u'9') {
                ++digit;
                break;
            }
            digit = u'0';
        }
        if (i == firstDigit) {
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(firstDigit), u'1');
        }
    }

    const bool isZero =
        std::all_of(out.begin() + static_cast<std::ptrdiff_t>(firstDigit), out.end(),
                    [separator](char16_t c) { return c == u'0' || c == separator; });
    if (number.negative && isZero) {
        out.erase(0, 1);
    }
}

// A number beyond the range of a double, for which Val raises Overflow. Written without an
// exponent it can only be a long run of digits, typed or set by the host: those digits are
// written exactly, nothing of what was entered is lost. Written with an exponent ("1e400") its
// plain form could be of any length, so it formats as the largest double of its sign.
void FormatBeyondDoubleRange(Text& out, const LeadingNumber& number, std::int32_t places,
                             const Locale& locale) {
    if (!number.hasExponent) {
        WriteDigitsExactly(out, number, places, locale.decimalSeparator);
        return;
    }
    const double largest = std::numeric_limits<double>::max();
    WithPattern(places, [&](TextView pattern) {
        rt::FormatInto(out, number.negative ? -largest : largest, pattern, locale);
    });
}

}  // namespace

Text FormatNumeric(TextView text, bool isSigned, std::int16_t integers, std::int16_t decimals,
                   const Locale& locale) {
    Text out;
    FormatNumericInto(out, text, isSigned, integers, decimals, locale);
    return out;
}

// `isSigned` and `integers` only add "#" to the pattern, which Format shows as nothing (see
// WithPattern); they are accepted for the callers, who pass the control's settings.
void FormatNumericInto(Text& out, TextView text, [[maybe_unused]] bool isSigned,
                       [[maybe_unused]] std::int16_t integers, std::int16_t decimals,
                       const Locale& locale) {
    // A negative count of decimals has no pattern; it behaves as 0 (a whole number).
    const std::int32_t places = std::max<std::int32_t>(decimals, 0);
    ReadWithFirstCommaAsPoint(text, [&](TextView number) {
        const LeadingNumber leading = ScanLeadingNumber(number);
        if (IsItsOwnShortestForm(leading)) {
            WriteDigitsExactly(out, leading, places, locale.decimalSeparator);
            return;
        }
        double value = 0;
        try {
            value = rt::Val(number);
        } catch (const RuntimeError& error) {
            // The callers (the editing cycle, the Text property, restoring settings, the
            // property page) expect a text for every input and have no handler, so Val's
            // overflow stops here and the number is written another way.
            if (error.GetCode() != ErrorCode::kOverflow) {
                throw;
            }
            FormatBeyondDoubleRange(out, leading, places, locale);
            return;
        }
        WithPattern(places, [&](TextView pattern) { rt::FormatInto(out, value, pattern, locale); });
    });
}

// Val's overflow for a number beyond the range of a double passes to the caller, who would
// fail the same way turning the value into an amount.
double ParseDecimal(TextView text) {
    return rt::Val(text, u',');
}

}  // namespace vornel::DeVavModules
