// Text to number: Val, the locale's reading of a number, and the exact reading of an amount.
#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/decimal.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace vornel::rt {
namespace detail {
namespace {

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

std::size_t SkipDigits(TextView text, std::size_t pos) {
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
    }
    return pos;
}

// Exponents beyond this are all the same to a double; saturating keeps the arithmetic below in
// range however many exponent digits a text holds.
constexpr std::int64_t kExponentCap = 1'000'000'000;

std::int64_t ReadExponent(const ScannedNumber& number) {
    std::int64_t exponent = 0;
    for (const char16_t c : number.exponentDigits) {
        exponent = std::min(kExponentCap, exponent * 10 + (c - u'0'));
    }
    return number.exponentNegative ? -exponent : exponent;
}

// The decimal exponent of the first non-zero digit (0 for 1 to 9.99..., -1 for 0.1 to 0.99...),
// or nullopt when every digit is zero.
std::optional<std::int64_t> LeadingExponent(const ScannedNumber& number) {
    const std::size_t intLead = number.intDigits.find_first_not_of(u'0');
    if (intLead != TextView::npos) {
        return static_cast<std::int64_t>(number.intDigits.size() - intLead) - 1 +
               ReadExponent(number);
    }
    const std::size_t fracLead = number.fracDigits.find_first_not_of(u'0');
    if (fracLead != TextView::npos) {
        return -static_cast<std::int64_t>(fracLead) - 1 + ReadExponent(number);
    }
    return std::nullopt;
}

// Writes the number as from_chars reads it: "-ddd.ddde-ddd", ASCII.
char* WriteAscii(const ScannedNumber& number, char* out) {
    if (number.negative) {
        *out++ = '-';
    }
    for (const char16_t c : number.intDigits) {
        *out++ = static_cast<char>(c);
    }
    if (!number.fracDigits.empty()) {
        *out++ = '.';
        for (const char16_t c : number.fracDigits) {
            *out++ = static_cast<char>(c);
        }
    }
    if (!number.exponentDigits.empty()) {
        *out++ = 'e';
        if (number.exponentNegative) {
            *out++ = '-';
        }
        for (const char16_t c : number.exponentDigits) {
            *out++ = static_cast<char>(c);
        }
    }
    return out;
}

// The digit at `index` of the integer digits followed by the fraction digits.
int DigitAt(const ScannedNumber& number, std::size_t index) {
    const std::size_t intCount = number.intDigits.size();
    const char16_t c =
        index < intCount ? number.intDigits[index] : number.fracDigits[index - intCount];
    return c - u'0';
}

// The amount in ten-thousandths, straight from the decimal digits so that "15.24" is exactly
// 152400 (through a double it could come out as 152399.99999999997 before rounding). A
// remainder of exactly half a ten-thousandth goes to the even count, as Currency::FromDouble
// rounds.
Currency DigitsToCurrency(const ScannedNumber& number) {
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    const auto total =
        static_cast<std::int64_t>(number.intDigits.size() + number.fracDigits.size());
    // The digits before `cut` make up the count of ten-thousandths.
    const std::int64_t cut =
        static_cast<std::int64_t>(number.intDigits.size()) + ReadExponent(number) + 4;
    std::uint64_t count = 0;
    const auto grow = [&count](int digit) {
        if (__builtin_mul_overflow(count, 10u, &count) ||
            __builtin_add_overflow(count, static_cast<unsigned>(digit), &count) || count > kLimit) {
            Raise(ErrorCode::kOverflow);
        }
    };
    for (std::int64_t i = 0; i < std::min(cut, total); ++i) {
        grow(DigitAt(number, static_cast<std::size_t>(i)));
    }
    // Zeros to the left of a large exponent; a zero count stays zero however many there are.
    for (std::int64_t i = total; i < cut && count != 0; ++i) {
        grow(0);
    }
    if (cut >= 0 && cut < total) {
        const int first = DigitAt(number, static_cast<std::size_t>(cut));
        bool rest = false;
        for (std::int64_t i = cut + 1; i < total && !rest; ++i) {
            rest = DigitAt(number, static_cast<std::size_t>(i)) != 0;
        }
        if (first > 5 || (first == 5 && (rest || count % 2 == 1))) {
            ++count;
        }
    }
    // The same limit as FromDouble: a magnitude of 2^63 ten-thousandths is out of range even
    // where the sign would let it fit.
    if (count >= kLimit) {
        Raise(ErrorCode::kOverflow);
    }
    const auto magnitude = static_cast<std::int64_t>(count);
    return Currency::FromTenThousandths(number.negative ? -magnitude : magnitude);
}

}  // namespace

ScannedNumber ScanNumber(TextView text, std::size_t pos, char16_t separator) {
    ScannedNumber number;
    number.end = pos;
    std::size_t i = pos;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        number.negative = text[i] == u'-';
        ++i;
    }
    const std::size_t intEnd = SkipDigits(text, i);
    number.intDigits = text.substr(i, intEnd - i);
    i = intEnd;
    if (i < text.size() && (text[i] == u'.' || text[i] == separator)) {
        const std::size_t fracEnd = SkipDigits(text, i + 1);
        number.fracDigits = text.substr(i + 1, fracEnd - i - 1);
        // "12." is 12 with its point: the point belongs to the number even without decimals,
        // but only when there are digits before it.
        if (!number.fracDigits.empty() || !number.intDigits.empty()) {
            i = fracEnd;
        }
    }
    if (!number.HasDigits()) {
        return number;
    }
    number.end = i;
    // An exponent only with digits: "12e" and "12e+" are 12 followed by something else.
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        std::size_t j = i + 1;
        bool negative = false;
        if (j < text.size() && (text[j] == u'-' || text[j] == u'+')) {
            negative = text[j] == u'-';
            ++j;
        }
        const std::size_t expEnd = SkipDigits(text, j);
        if (expEnd > j) {
            number.exponentNegative = negative;
            number.exponentDigits = text.substr(j, expEnd - j);
            number.end = expEnd;
        }
    }
    return number;
}

double ScannedToDouble(const ScannedNumber& number) {
    // Short numbers, the usual case, are converted from a stack buffer; a long one needs its
    // own, and from_chars stays linear in its length.
    constexpr std::size_t kStackDigits = 64;
    const std::size_t length =
        4 + number.intDigits.size() + number.fracDigits.size() + number.exponentDigits.size();
    char stack[kStackDigits];
    std::string heap;
    char* buffer = stack;
    if (length > kStackDigits) {
        heap.resize(length);
        buffer = heap.data();
    }
    const char* end = WriteAscii(number, buffer);
    double value = 0;
    const auto result = std::from_chars(buffer, end, value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars says only "out of range": the magnitude tells a value too small for a
        // double, which reads as zero, from one too large.
        const std::optional<std::int64_t> exponent = LeadingExponent(number);
        if (exponent && *exponent >= 0) {
            Raise(ErrorCode::kOverflow);
        }
        return number.negative ? -0.0 : 0.0;
    }
    return value;
}

std::optional<ScannedNumber> ScanLocaleNumber(TextView text, char16_t separator) {
    std::size_t begin = 0;
    while (begin < text.size() && IsBlank(text[begin])) {
        ++begin;
    }
    std::size_t end = text.size();
    while (end > begin && IsBlank(text[end - 1])) {
        --end;
    }
    ScannedNumber number = ScanNumber(text.substr(0, end), begin, separator);
    if (!number.HasDigits() || number.end != end) {
        return std::nullopt;
    }
    return number;
}

}  // namespace detail

namespace {

// Powers of ten a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Val's usual case. The number is scanned once, its digits gathered as an integer. When there
// are at most 19 of them (no wrap-around) and the integer and the power of ten are both exact
// doubles (at most 2^53 and 10^22), one multiplication or division gives the correctly rounded
// value, as from_chars itself would first try; otherwise the number is copied to a stack buffer
// for one from_chars. nullopt when the number does not fit the buffer or is out of a double's
// range; the general path then reads it.
std::optional<double> ReadShortNumber(const char16_t* p, const char16_t* const end,
                                      char16_t point) {
    constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
    constexpr int kMaxGathered = 19;
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const char16_t* const start = p;
    const bool negative = p < end && *p == u'-';
    if (p < end && (*p == u'-' || *p == u'+')) {
        ++p;
    }
    const char16_t* const mantissaStart = p;
    std::uint64_t digits = 0;
    int count = 0;
    int scale = 0;  // the power of ten the gathered digits are to be multiplied by
    for (; p < end && isDigit(*p); ++p) {
        digits = digits * 10 + static_cast<unsigned>(*p - u'0');
        ++count;
    }
    const char16_t* pointAt = nullptr;
    if (p < end && (*p == u'.' || *p == point)) {
        pointAt = p++;
        for (; p < end && isDigit(*p); ++p) {
            digits = digits * 10 + static_cast<unsigned>(*p - u'0');
            ++count;
            --scale;
        }
    }
    if (count == 0) {
        return 0.0;
    }
    const char16_t* const mantissaEnd = p;
    bool exponentNegative = false;
    const char16_t* exponentDigits = nullptr;
    if (p + 1 < end && (*p == u'e' || *p == u'E')) {
        const char16_t* q = p + 1;
        exponentNegative = *q == u'-';
        q += (*q == u'-' || *q == u'+') ? 1 : 0;
        if (q < end && isDigit(*q)) {
            exponentDigits = q;
            int exponent = 0;
            for (; q < end && isDigit(*q); ++q) {
                exponent = std::min(exponent * 10 + (*q - u'0'), 100000);
            }
            scale += exponentNegative ? -exponent : exponent;
            p = q;
        }
    }
    if (count <= kMaxGathered && digits <= kExactLimit && scale >= -22 && scale <= 22) {
        const auto whole = static_cast<double>(digits);
        const double magnitude =
            scale >= 0 ? whole * kExactPowers[scale] : whole / kExactPowers[-scale];
        return negative ? -magnitude : magnitude;
    }

    // The number as from_chars reads it: "-" but no "+", "." for the point, the exponent's
    // sign only when negative.
    constexpr std::ptrdiff_t kCapacity = 40;
    if (p - start > kCapacity) {
        return std::nullopt;
    }
    char buffer[kCapacity];
    char* o = buffer;
    if (negative) {
        *o++ = '-';
    }
    for (const char16_t* c = mantissaStart; c < mantissaEnd; ++c) {
        *o++ = c == pointAt ? '.' : static_cast<char>(*c);
    }
    if (exponentDigits != nullptr) {
        *o++ = 'e';
        if (exponentNegative) {
            *o++ = '-';
        }
        for (const char16_t* c = exponentDigits; c < p; ++c) {
            *o++ = static_cast<char>(*c);
        }
    }
    double value = 0;
    // from_chars reads "-." and "5." as they are written here: a lone point needs digits on
    // one side, which the count has made sure of.
    const auto result = std::from_chars(buffer, o, value);
    if (result.ec != std::errc{} || result.ptr != o) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

double Val(TextView text) {
    return Val(text, u'.');
}

double Val(TextView text, char16_t point) {
    std::size_t pos = 0;
    while (pos < text.size() && detail::IsBlank(text[pos])) {
        ++pos;
    }
    if (const std::optional<double> value =
            ReadShortNumber(text.data() + pos, text.data() + text.size(), point)) {
        return *value;
    }
    const detail::ScannedNumber number = detail::ScanNumber(text, pos, point);
    if (!number.HasDigits()) {
        return 0;
    }
    return detail::ScannedToDouble(number);
}

double TextToDouble(TextView text, const Locale& locale) {
    const std::optional<detail::ScannedNumber> number =
        detail::ScanLocaleNumber(text, locale.decimalSeparator);
    if (!number) {
        Raise(ErrorCode::kTypeMismatch);
    }
    return detail::ScannedToDouble(*number);
}

Currency TextToCurrency(TextView text, const Locale& locale) {
    const std::optional<detail::ScannedNumber> number =
        detail::ScanLocaleNumber(text, locale.decimalSeparator);
    if (!number) {
        Raise(ErrorCode::kTypeMismatch);
    }
    return detail::DigitsToCurrency(*number);
}

}  // namespace vornel::rt
