#include "runtime/currency.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "runtime/runtime_error.h"

namespace vornel {
namespace {

// 2^63: the first magnitude of ten-thousandths that no longer fits. The negative end, -2^63,
// would fit, but the range is kept symmetric so that every amount can be negated.
constexpr double kLimit = 9223372036854775808.0;

}  // namespace

Currency Currency::FromDouble(double value) {
    // The product is rounded to a double first, as the scaling is defined; the comparison is
    // written so that a NaN fails it too.
    const double scaled = value * 10000.0;
    if (!(std::fabs(scaled) < kLimit)) {
        Raise(ErrorCode::kOverflow);
    }
    // nearbyint rounds in the current mode, which the core never changes from nearest-even.
    // Doubles this close to the limit are whole numbers, so rounding cannot reach it.
    return FromTenThousandths(static_cast<std::int64_t>(std::nearbyint(scaled)));
}

double Currency::ToDouble() const {
    return static_cast<double>(m_tenThousandths) / 10000.0;
}

double Currency::ToNearestDouble() const {
    constexpr std::int64_t kExact = std::int64_t{1} << 53;
    if (m_tenThousandths >= -kExact && m_tenThousandths <= kExact) {
        // An exact count and an exact divisor: the one division rounds correctly.
        return ToDouble();
    }
    std::array<char, 32> ascii;
    char* end = std::to_chars(ascii.data(), ascii.data() + ascii.size(), m_tenThousandths).ptr;
    end = std::copy_n("e-4", 3, end);
    double value = 0;
    std::from_chars(ascii.data(), end, value);
    return value;
}

Currency operator+(Currency a, Currency b) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a.m_tenThousandths, b.m_tenThousandths, &sum)) {
        Raise(ErrorCode::kOverflow);
    }
    return Currency::FromTenThousandths(sum);
}

Currency operator-(Currency a, Currency b) {
    std::int64_t difference = 0;
    if (__builtin_sub_overflow(a.m_tenThousandths, b.m_tenThousandths, &difference)) {
        Raise(ErrorCode::kOverflow);
    }
    return Currency::FromTenThousandths(difference);
}

}  // namespace vornel
