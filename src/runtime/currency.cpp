#include "runtime/currency.h"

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
