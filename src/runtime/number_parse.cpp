// Text to number: Val, the locale's reading of a number, and the exact reading of an amount, all
// from the one scan of number_scan.h.
#include <algorithm>
#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <system_error>

#include "runtime/ascii.h"
#include "runtime/number_scan.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace vornel::rt {
namespace {

// The significant digits of a scanned number: its digits without the leading and trailing
// zeros, as a value `digits` x 10^`scale`. The digits may straddle the point, so they are kept
// as two runs of the scanned text.
struct SignificantDigits {
    TextView first;   // integer digits (or fraction digits when the integer part is zero)
    TextView second;  // fraction digits following `first`
    std::int64_t scale = 0;

    [[nodiscard]] std::size_t Count() const { return first.size() + second.size(); }
    [[nodiscard]] char16_t At(std::size_t index) const {
        return index < first.size() ? first[index] : second[index - first.size()];
    }
};

SignificantDigits FindSignificantDigits(const ScannedNumber& number) {
    SignificantDigits s{number.intDigits, number.fracDigits,
                        number.exponent - static_cast<std::int64_t>(number.fracDigits.size())};
    const auto dropLeadingZeros = [](TextView& digits) {
        digits.remove_prefix(std::min(digits.find_first_not_of(u'0'), digits.size()));
    };
    dropLeadingZeros(s.first);
    if (s.first.empty()) {
        dropLeadingZeros(s.second);
    }
    // Trailing zeros move into the scale; false when the run held nothing but zeros.
    const auto dropTrailingZeros = [&s](TextView& digits) {
        const std::size_t last = digits.find_last_not_of(u'0');
        const std::size_t kept = last == TextView::npos ? 0 : last + 1;
        s.scale += static_cast<std::int64_t>(digits.size() - kept);
        digits = digits.substr(0, kept);
        return kept > 0;
    };
    if (!dropTrailingZeros(s.second)) {
        dropTrailingZeros(s.first);
    }
    return s;
}

// Powers of ten a double holds exactly.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The usual case: the digits the scan gathered make an integer of at most 2^53, and the power
// of ten is one a double holds exactly. One multiplication or division of two exact doubles is
// then correctly rounded, as from_chars itself would first try. Inline, so that Val keeps the
// scan's parts in registers (one instruction in 200 of ParseDecimal and Val: the least of the
// inlined reads).
[[gnu::always_inline]] inline std::optional<double> ExactShortDouble(const ScannedNumber& number) {
    constexpr std::uint64_t kExactLimit = std::uint64_t{1} << 53;
    if (!number.isShort || number.mantissa > kExactLimit || number.scale < -22 ||
        number.scale > 22) {
        return std::nullopt;
    }
    const auto whole = static_cast<double>(number.mantissa);
    const double magnitude = number.scale >= 0 ? whole * kExactPowers[number.scale]
                                               : whole / kExactPowers[-number.scale];
    return number.negative ? -magnitude : magnitude;
}

// The correctly rounded reading of the significant digits goes to from_chars. Every decimal
// that lies exactly halfway between two doubles has at most 767 significant digits, so the
// first kKeptDigits digits, followed by a non-zero digit when more follow, round to the same
// double as all of them: a number of any length is read from a buffer of bounded size.
constexpr std::size_t kKeptDigits = 800;

double ReadLongDigits(const SignificantDigits& s, bool negative) {
    // Sign, the digits, a sticky digit, "e", the exponent's sign and digits.
    std::array<char, kKeptDigits + 32> ascii;
    char* o = ascii.data();
    if (negative) {
        *o++ = '-';
    }
    const std::size_t count = s.Count();
    const std::size_t kept = std::min(count, kKeptDigits);
    for (std::size_t i = 0; i < kept; ++i) {
        *o++ = static_cast<char>(s.At(i));
    }
    std::int64_t scale = s.scale + static_cast<std::int64_t>(count - kept);
    if (kept < count) {
        // The digits left out end in a non-zero one (trailing zeros went into the scale).
        *o++ = '1';
        --scale;
    }
    *o++ = 'e';
    o = std::to_chars(o, ascii.data() + ascii.size(), scale).ptr;
    double value = 0;
    const auto result = std::from_chars(ascii.data(), o, value);
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars says only "out of range": the magnitude tells a value too small for a
        // double, which reads as zero, from one too large.
        if (static_cast<std::int64_t>(count) - 1 + s.scale >= 0) {
            Raise(ErrorCode::kOverflow);
        }
        return negative ? -0.0 : 0.0;
    }
    return value;
}

// Val's reading of a number that is not short: scanned again here, so that Val's own scan never
// leaves registers for the usual number.
[[gnu::noinline]] double ReadLongNumber(TextView text, char16_t point) {
    return ScannedToDouble(ScanLeadingNumber(text, point));
}

}  // namespace

std::optional<ScannedNumber> ScanWholeNumber(TextView text, char16_t separator) {
    std::size_t end = text.size();
    while (end > 0 && ascii::IsBlank(text[end - 1])) {
        --end;
    }
    ScannedNumber number = ScanLeadingNumber(text.substr(0, end), separator);
    if (!number.HasDigits() || number.end != end) {
        return std::nullopt;
    }
    return number;
}

std::optional<std::int64_t> LeadingExponent(const ScannedNumber& number) {
    const std::size_t intLead = number.intDigits.find_first_not_of(u'0');
    if (intLead != TextView::npos) {
        return static_cast<std::int64_t>(number.intDigits.size() - intLead) - 1 + number.exponent;
    }
    const std::size_t fracLead = number.fracDigits.find_first_not_of(u'0');
    if (fracLead != TextView::npos) {
        return -static_cast<std::int64_t>(fracLead) - 1 + number.exponent;
    }
    return std::nullopt;
}

double ScannedToDouble(const ScannedNumber& number) {
    if (const std::optional<double> exact = ExactShortDouble(number)) {
        return *exact;
    }
    const SignificantDigits s = FindSignificantDigits(number);
    const std::size_t count = s.Count();
    if (count == 0) {
        return number.negative ? -0.0 : 0.0;
    }
    // Far outside a double's range whatever the digits: decided without from_chars.
    const std::int64_t order = static_cast<std::int64_t>(count) - 1 + s.scale;
    if (order > std::numeric_limits<double>::max_exponent10) {
        Raise(ErrorCode::kOverflow);
    }
    if (order < std::numeric_limits<double>::min_exponent10 - 20) {
        return number.negative ? -0.0 : 0.0;
    }
    return ReadLongDigits(s, number.negative);
}

Currency ScannedToCurrency(const ScannedNumber& number, AmountRange range) {
    // Counts up to 2^63 - 1 in the symmetric range; -2^63 too in the whole one.
    constexpr std::uint64_t kLimit = std::uint64_t{1} << 63;
    const std::uint64_t largest =
        range == AmountRange::kWhole && number.negative ? kLimit : kLimit - 1;
    const auto total = static_cast<std::int64_t>(number.DigitCount());
    // The digits before `cut` make up the count of ten-thousandths.
    const std::int64_t cut =
        static_cast<std::int64_t>(number.intDigits.size()) + number.exponent + 4;
    std::uint64_t count = 0;
    const auto grow = [&count](int digit) {
        if (__builtin_mul_overflow(count, 10u, &count) ||
            __builtin_add_overflow(count, static_cast<unsigned>(digit), &count) || count > kLimit) {
            Raise(ErrorCode::kOverflow);
        }
    };
    for (std::int64_t i = 0; i < std::min(cut, total); ++i) {
        grow(number.DigitAt(static_cast<std::size_t>(i)));
    }
    // Zeros to the left of a large exponent; a zero count stays zero however many there are.
    for (std::int64_t i = total; i < cut && count != 0; ++i) {
        grow(0);
    }
    if (cut >= 0 && cut < total) {
        const int first = number.DigitAt(static_cast<std::size_t>(cut));
        bool rest = false;
        for (std::int64_t i = cut + 1; i < total && !rest; ++i) {
            rest = number.DigitAt(static_cast<std::size_t>(i)) != 0;
        }
        if (first > 5 || (first == 5 && (rest || count % 2 == 1))) {
            ++count;
        }
    }
    if (count > largest) {
        Raise(ErrorCode::kOverflow);
    }
    const std::uint64_t signedCount = number.negative ? 0 - count : count;
    return Currency::FromTenThousandths(static_cast<std::int64_t>(signedCount));
}

double Val(TextView text) {
    return Val(text, u'.');
}

double Val(TextView text, char16_t point) {
    const ScannedNumber number = ScanLeadingNumber(text, point);
    if (const std::optional<double> exact = ExactShortDouble(number)) {
        return *exact;
    }
    if (!number.HasDigits()) {
        return 0;
    }
    return ReadLongNumber(text, point);
}

double TextToDouble(TextView text, const Locale& locale) {
    const std::optional<ScannedNumber> number = ScanWholeNumber(text, locale.decimalSeparator);
    if (!number) {
        Raise(ErrorCode::kTypeMismatch);
    }
    return ScannedToDouble(*number);
}

Currency TextToCurrency(TextView text, const Locale& locale) {
    const std::optional<ScannedNumber> number = ScanWholeNumber(text, locale.decimalSeparator);
    if (!number) {
        Raise(ErrorCode::kTypeMismatch);
    }
    return ScannedToCurrency(*number);
}

}  // namespace vornel::rt
