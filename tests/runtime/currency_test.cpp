/*
 * Checks a money value kept as a 64-bit count of ten-thousandths: how a double is scaled and
 * rounded into it, how it is read back, and how sums and differences behave at the ends of the
 * range. Most tests compare the raw count, which is exact, rather than a double. A result that
 * does not fit must raise kOverflow instead of wrapping round.
 */
#include "runtime/currency.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>

#include "runtime/expect_runtime_error.h"

namespace vornel {
namespace {

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

struct FromDoubleCase {
    const char* name;
    double value;
    std::int64_t expected;
};

// In the last two rows 922337203685477.5 times 10000 is 9223372036854775000, but doubles of that
// size lie 1024 apart, so the product becomes 9223372036854774784.
constexpr FromDoubleCase kFromDoubleCases[] = {
    {"FourDecimals", 15.2449, 152449},
    {"Negative", -15.2449, -152449},
    {"Zero", 0.0, 0},
    {"NegativeZero", -0.0, 0},
    // Exact binary halves of a ten-thousandth go to the even count.
    {"HalfDownToEven", 0.03125, 312},  // 312.5
    {"HalfUpToEven", 0.09375, 938},    // 937.5
    {"NegativeHalfToEven", -0.03125, -312},
    {"JustAboveHalf", 0.0312500000001, 313},
    {"JustBelowHalf", 0.0312499999999, 312},
    // The largest double below 922,337,203,685,477.5808 still fits.
    {"LargestBelowLimit", 922337203685477.5, 9223372036854774784},
    {"LargestNegativeBelowLimit", -922337203685477.5, -9223372036854774784},
};

TEST(CurrencyTest, FromDoubleScalesAndRoundsHalfToEven) {
    for (const auto& row : kFromDoubleCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Currency::FromDouble(row.value).GetTenThousandths(), row.expected);
    }
}

TEST(CurrencyTest, FromDoubleOverflowsAtTheLimitAndOnNonFinite) {
    // 922,337,203,685,477.625 is the first double at or above the limit, on either side.
    EXPECT_RUNTIME_ERROR(Currency::FromDouble(922337203685477.625), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Currency::FromDouble(-922337203685477.625), ErrorCode::kOverflow);
    // Still finite after scaling, so only a range check can refuse it.
    EXPECT_RUNTIME_ERROR(Currency::FromDouble(1e300), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Currency::FromDouble(INFINITY), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Currency::FromDouble(-INFINITY), ErrorCode::kOverflow);
    // NaN compares false with both limits, so a check that only asks whether the value is too
    // large or too small would let it through.
    EXPECT_RUNTIME_ERROR(Currency::FromDouble(NAN), ErrorCode::kOverflow);
}

TEST(CurrencyTest, ToDoubleDividesTheCount) {
    // Exact equality holds because one division rounds to the double nearest 15.24, the same one
    // the literal gives.
    EXPECT_EQ(Currency::FromTenThousandths(152400).ToDouble(), 15.24);
    EXPECT_EQ(Currency::FromTenThousandths(-300).ToDouble(), -0.03);
    EXPECT_EQ(Currency::FromTenThousandths(1).ToDouble(), 0.0001);
    EXPECT_EQ(Currency::FromTenThousandths(kMin).ToDouble(), -922337203685477.5808);
}

TEST(CurrencyTest, AdditionAndSubtractionAreExact) {
    const auto a = Currency::FromTenThousandths(152449);
    const auto b = Currency::FromTenThousandths(-152400);
    EXPECT_EQ((a + b).GetTenThousandths(), 49);
    EXPECT_EQ((a - b).GetTenThousandths(), 304849);
    EXPECT_EQ((Currency::FromTenThousandths(kMax - 1) + Currency::FromTenThousandths(1))
                  .GetTenThousandths(),
              kMax);
    EXPECT_EQ((Currency::FromTenThousandths(kMin + 1) - Currency::FromTenThousandths(1))
                  .GetTenThousandths(),
              kMin);
}

TEST(CurrencyTest, AdditionAndSubtractionOverflowOutsideTheRange) {
    const auto one = Currency::FromTenThousandths(1);
    EXPECT_RUNTIME_ERROR(Currency::FromTenThousandths(kMax) + one, ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Currency::FromTenThousandths(kMin) - one, ErrorCode::kOverflow);
    // The difference is one more than kMax. Subtracting by negating and adding would fail here,
    // since kMin has no positive counterpart.
    EXPECT_RUNTIME_ERROR(Currency::FromTenThousandths(0) - Currency::FromTenThousandths(kMin),
                         ErrorCode::kOverflow);
}

}  // namespace
}  // namespace vornel
