// Number to text: Format with a digit pattern, the shortest text of a double, the text of a
// currency amount.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>

#include "runtime/decimal.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace vornel::rt {
namespace detail {
namespace {

// to_chars in scientific form without a precision writes the shortest digits that read back as
// the same value, as "-d.ddde+XX"; they are taken apart here once, so every writer below works
// on plain digits and an exponent.
template <class F>
DecimalDigits TakeShortestDigits(F value) {
    char buffer[48];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    DecimalDigits d;
    const char* p = buffer;
    if (*p == '-') {
        d.negative = true;
        ++p;
    }
    for (; p < written.ptr && *p != 'e'; ++p) {
        if (*p != '.') {
            d.digits[static_cast<std::size_t>(d.count++)] = *p;
        }
    }
    ++p;  // the "e"
    const bool exponentNegative = *p == '-';
    ++p;  // its sign, always written
    int exponent = 0;
    for (; p < written.ptr; ++p) {
        exponent = exponent * 10 + (*p - '0');
    }
    d.exponent = exponentNegative ? -exponent : exponent;
    return d;
}

bool IsZero(const DecimalDigits& d) {
    return d.count == 1 && d.digits[0] == '0';
}

void AppendDigitAt(Text& out, const DecimalDigits& d, int index) {
    out.push_back(index < d.count ? static_cast<char16_t>(d.digits[static_cast<std::size_t>(index)])
                                  : u'0');
}

template <class F>
void AppendAnyNumberText(Text& out, F value, char16_t separator) {
    if (std::isnan(value)) {
        out.append(u"NaN");
        return;
    }
    if (std::isinf(value)) {
        out.append(value < 0 ? u"-Infinity" : u"Infinity");
        return;
    }
    AppendShortestText(out, TakeShortestDigits(value), separator);
}

}  // namespace

DecimalDigits ShortestDigits(double value) {
    return TakeShortestDigits(value);
}

DecimalDigits ShortestDigits(float value) {
    return TakeShortestDigits(value);
}

void AppendShortestText(Text& out, const DecimalDigits& d, char16_t separator) {
    // A negative zero is written as "0": its sign means nothing to a reader of the text.
    if (IsZero(d)) {
        out.push_back(u'0');
        return;
    }
    if (d.negative) {
        out.push_back(u'-');
    }
    // Plain notation from 0.00001 up to fifteen integer digits, scientific beyond.
    if (d.exponent >= 0 && d.exponent <= 14) {
        for (int i = 0; i <= d.exponent; ++i) {
            AppendDigitAt(out, d, i);
        }
        if (d.count > d.exponent + 1) {
            out.push_back(separator);
            for (int i = d.exponent + 1; i < d.count; ++i) {
                AppendDigitAt(out, d, i);
            }
        }
        return;
    }
    if (d.exponent < 0 && d.exponent >= -5) {
        out.push_back(u'0');
        out.push_back(separator);
        out.append(static_cast<std::size_t>(-d.exponent - 1), u'0');
        for (int i = 0; i < d.count; ++i) {
            AppendDigitAt(out, d, i);
        }
        return;
    }
    AppendDigitAt(out, d, 0);
    if (d.count > 1) {
        out.push_back(separator);
        for (int i = 1; i < d.count; ++i) {
            AppendDigitAt(out, d, i);
        }
    }
    // "E+20", "E-07", "E+300": the exponent's sign always, and at least two digits.
    out.push_back(u'E');
    out.push_back(d.exponent < 0 ? u'-' : u'+');
    const int magnitude = d.exponent < 0 ? -d.exponent : d.exponent;
    if (magnitude < 10) {
        out.push_back(u'0');
    }
    char buffer[8];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    out.append(buffer, written.ptr);
}

void AppendNumberText(Text& out, double value, char16_t separator) {
    AppendAnyNumberText(out, value, separator);
}

void AppendNumberText(Text& out, float value, char16_t separator) {
    AppendAnyNumberText(out, value, separator);
}

}  // namespace detail

namespace {

// What Format reads from its pattern. The number is written as one block where the first
// placeholder ("#", "0" or the point) stands; the other characters are copied around it in
// their order, those after the first placeholder following the number.
struct NumberPattern {
    std::size_t numberStart = 0;  // index of the first placeholder; the size when there is none
    std::size_t minIntegerDigits = 1;
    std::size_t decimals = 0;
    std::size_t pointIndex = TextView::npos;  // the first "."; later ones are literal
    std::size_t literalsAfter = 0;
};

NumberPattern ReadPattern(TextView pattern) {
    NumberPattern shape;
    shape.numberStart = pattern.size();
    std::size_t i = 0;
    for (; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        if (c == u'#' || c == u'0' || c == u'.') {
            shape.numberStart = i;
            break;
        }
    }
    std::size_t integerZeros = 0;
    for (; i < pattern.size(); ++i) {
        switch (pattern[i]) {
            case u'#':
                break;
            case u'0':
                ++(shape.pointIndex == TextView::npos ? integerZeros : shape.decimals);
                break;
            case u'.':
                if (shape.pointIndex == TextView::npos) {
                    shape.pointIndex = i;
                    break;
                }
                ++shape.literalsAfter;
                break;
            default:
                ++shape.literalsAfter;
                break;
        }
    }
    // At least one integer digit is always written, "0" or not.
    shape.minIntegerDigits = integerZeros > 0 ? integerZeros : 1;
    return shape;
}

char16_t* WriteLiteralsAfter(char16_t* out, TextView pattern, const NumberPattern& shape) {
    if (shape.literalsAfter == 0) {
        return out;
    }
    for (std::size_t i = shape.numberStart + 1; i < pattern.size(); ++i) {
        const char16_t c = pattern[i];
        if (c != u'#' && c != u'0' && i != shape.pointIndex) {
            *out++ = c;
        }
    }
    return out;
}

// The value times 10^decimals, rounded to a whole number, as `head` digits (no leading zero)
// followed by `zeros` zeros; no digits at all for zero.
struct RoundedDigits {
    char head[26] = {};
    std::size_t headCount = 0;
    std::size_t zeros = 0;
};

// Rounds the shortest decimal form, not the binary value: 2.675 (stored as 2.67499999...) is
// read as the user wrote it and goes to 2.68. A remainder of exactly half goes away from zero,
// which the digits make simple: a first dropped digit of 5 or more rounds the magnitude up.
RoundedDigits RoundToDecimals(const detail::DecimalDigits& d, std::size_t decimals) {
    RoundedDigits r;
    if (d.count == 1 && d.digits[0] == '0') {
        return r;
    }
    // `kept` digits of the shortest form stand at or above the last decimal.
    const std::int64_t kept =
        static_cast<std::int64_t>(d.exponent) + 1 + static_cast<std::int64_t>(decimals);
    if (kept <= 0) {
        if (kept == 0 && d.digits[0] >= '5') {
            r.head[0] = '1';
            r.headCount = 1;
        }
        return r;
    }
    const auto count = static_cast<std::size_t>(d.count);
    if (static_cast<std::uint64_t>(kept) >= count) {
        std::copy_n(d.digits.begin(), count, r.head);
        r.headCount = count;
        r.zeros = static_cast<std::size_t>(kept) - count;
        return r;
    }
    const auto keep = static_cast<std::size_t>(kept);
    std::copy_n(d.digits.begin(), keep, r.head);
    r.headCount = keep;
    if (d.digits[keep] < '5') {
        return r;
    }
    std::size_t i = keep;
    while (i > 0 && r.head[i - 1] == '9') {
        r.head[--i] = '0';
    }
    if (i > 0) {
        ++r.head[i - 1];
        return r;
    }
    // All nines: 9.99 becomes 10.00, one digit longer.
    r.head[0] = '1';
    r.head[keep] = '0';
    r.headCount = keep + 1;
    return r;
}

// Writes positions [from, to) of the digit run: `lead` zeros, the head digits, then zeros.
char16_t* WriteDigitRange(char16_t* out, const RoundedDigits& r, std::size_t lead, std::size_t from,
                          std::size_t to) {
    const std::size_t headEnd = lead + r.headCount;
    if (from < lead) {
        const std::size_t end = std::min(to, lead);
        out = std::fill_n(out, end - from, u'0');
        from = end;
    }
    for (; from < to && from < headEnd; ++from) {
        *out++ = static_cast<char16_t>(r.head[from - lead]);
    }
    if (from < to) {
        out = std::fill_n(out, to - from, u'0');
    }
    return out;
}

// The digits of an amount exactly: its count of ten-thousandths, the point four digits from the
// right. Nothing of the amount is lost, whatever its size (a double holds four decimals only
// up to about 2.7e11, three up to about 4.6e14).
detail::DecimalDigits ExactDigits(Currency value) {
    const std::int64_t count = value.GetTenThousandths();
    // Unsigned, so that the most negative count has a magnitude too.
    const std::uint64_t magnitude =
        count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    detail::DecimalDigits d;
    d.negative = count < 0;
    d.count = static_cast<int>(
        std::to_chars(d.digits.data(), d.digits.data() + d.digits.size(), magnitude).ptr -
        d.digits.data());
    d.exponent = d.count - 1 - 4;
    return d;
}

// Writes the digits rounded to the pattern's decimals, halves away from zero, with the
// pattern's literals around them. The result's length is known before a character is written,
// so the text is sized once and written through a pointer: no growth, and no allocation when
// `out` already has the room.
void WriteRounded(Text& out, const detail::DecimalDigits& value, bool negative, TextView pattern,
                  const NumberPattern& shape, char16_t separator) {
    const TextView before = pattern.substr(0, shape.numberStart);
    const RoundedDigits rounded = RoundToDecimals(value, shape.decimals);
    const std::size_t digits = rounded.headCount + rounded.zeros;
    // A value that rounds to zero is written without "-": "-0.00" would read as a different
    // amount to the user.
    const bool minus = negative && digits > 0;
    const std::size_t width = std::max(digits, shape.decimals + shape.minIntegerDigits);
    const std::size_t lead = width - digits;
    const std::size_t integerDigits = width - shape.decimals;
    const std::size_t size = before.size() + (minus ? 1 : 0) + width +
                             (shape.decimals > 0 ? 1 : 0) + shape.literalsAfter;
    out.resize(size);
    char16_t* w = std::copy(before.begin(), before.end(), out.data());
    if (minus) {
        *w++ = u'-';
    }
    w = WriteDigitRange(w, rounded, lead, 0, integerDigits);
    if (shape.decimals > 0) {
        *w++ = separator;
        w = WriteDigitRange(w, rounded, lead, integerDigits, width);
    }
    WriteLiteralsAfter(w, pattern, shape);
}

// The amount with `decimals` places (0 to 4) nearest to the digits, halves away from zero.
Currency RoundToCurrency(const detail::DecimalDigits& value, bool negative, int decimals) {
    const RoundedDigits rounded = RoundToDecimals(value, static_cast<std::size_t>(decimals));
    // The count of ten-thousandths: the rounded digits, their zeros, and the places up to four.
    constexpr std::uint64_t kLargest = (std::uint64_t{1} << 63) - 1;
    std::uint64_t count = 0;
    const auto grow = [&count](unsigned digit) {
        if (__builtin_mul_overflow(count, 10u, &count) ||
            __builtin_add_overflow(count, digit, &count) || count > kLargest) {
            Raise(ErrorCode::kOverflow);
        }
    };
    for (std::size_t i = 0; i < rounded.headCount; ++i) {
        grow(static_cast<unsigned>(rounded.head[i] - '0'));
    }
    if (count != 0) {
        for (std::size_t i = 0; i < rounded.zeros + static_cast<std::size_t>(4 - decimals); ++i) {
            grow(0);
        }
    }
    const auto magnitude = static_cast<std::int64_t>(count);
    return Currency::FromTenThousandths(negative ? -magnitude : magnitude);
}

}  // namespace

void FormatInto(Text& out, double value, TextView pattern, const Locale& locale) {
    // A pattern that views `out` itself would change under the writes; it is copied first.
    if (ViewsInto(pattern, out)) {
        FormatInto(out, value, Text(pattern), locale);
        return;
    }
    const NumberPattern shape = ReadPattern(pattern);
    const TextView before = pattern.substr(0, shape.numberStart);
    // Format's callers always pass a value read from a text, which is finite; an infinity or a
    // NaN is still written readably in the number's place rather than as digits.
    if (!std::isfinite(value)) {
        out.assign(before);
        detail::AppendNumberText(out, value, locale.decimalSeparator);
        const std::size_t size = out.size();
        out.resize(size + shape.literalsAfter);
        WriteLiteralsAfter(out.data() + size, pattern, shape);
        return;
    }
    WriteRounded(out, detail::ShortestDigits(value), std::signbit(value), pattern, shape,
                 locale.decimalSeparator);
}

void FormatInto(Text& out, Currency value, TextView pattern, const Locale& locale) {
    if (ViewsInto(pattern, out)) {
        FormatInto(out, value, Text(pattern), locale);
        return;
    }
    WriteRounded(out, ExactDigits(value), value.GetTenThousandths() < 0, pattern,
                 ReadPattern(pattern), locale.decimalSeparator);
}

Currency RoundHalfAway(double value, int decimals) {
    if (!std::isfinite(value)) {
        Raise(ErrorCode::kOverflow);
    }
    return RoundToCurrency(detail::ShortestDigits(value), std::signbit(value), decimals);
}

Currency RoundHalfAway(Currency value, int decimals) {
    return RoundToCurrency(ExactDigits(value), value.GetTenThousandths() < 0, decimals);
}

Text Format(double value, TextView pattern, const Locale& locale) {
    Text out;
    FormatInto(out, value, pattern, locale);
    return out;
}

Text Format(Currency value, TextView pattern, const Locale& locale) {
    Text out;
    FormatInto(out, value, pattern, locale);
    return out;
}

Text DoubleToText(double value, const Locale& locale) {
    Text out;
    detail::AppendNumberText(out, value, locale.decimalSeparator);
    return out;
}

Text CurrencyToText(Currency value, const Locale& locale) {
    const std::int64_t count = value.GetTenThousandths();
    // Unsigned, so that the most negative count has a magnitude too.
    const std::uint64_t magnitude =
        count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, magnitude / 10000);
    Text out;
    if (count < 0) {
        out.push_back(u'-');
    }
    out.append(buffer, written.ptr);
    std::uint64_t fraction = magnitude % 10000;
    if (fraction == 0) {
        return out;
    }
    out.push_back(locale.decimalSeparator);
    for (std::uint64_t unit = 1000; fraction != 0; unit /= 10) {
        out.push_back(static_cast<char16_t>(u'0' + fraction / unit));
        fraction %= unit;
    }
    return out;
}

}  // namespace vornel::rt
