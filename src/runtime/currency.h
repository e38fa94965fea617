// Currency: a fixed-point amount, a 64-bit count of ten-thousandths.
#pragma once

#include <compare>
#include <cstdint>

#include "runtime/core_export.h"

namespace vornel {

// An amount of money, exact to four decimal places: what a Currency Variant holds.
class VORNEL_CORE_EXPORT Currency {
public:
    constexpr Currency() = default;

    // The amount with exactly this many ten-thousandths.
    [[nodiscard]] static constexpr Currency FromTenThousandths(std::int64_t count) {
        Currency c;
        c.m_tenThousandths = count;
        return c;
    }
    // Scales by 10,000 and rounds to the nearest integer, halves to even. A magnitude of
    // 922,337,203,685,477.5808 or more, an infinity or a NaN raises Overflow (6).
    [[nodiscard]] static Currency FromDouble(double value);

    // The count of ten-thousandths.
    [[nodiscard]] constexpr std::int64_t GetTenThousandths() const { return m_tenThousandths; }
    // The count divided by 10,000.
    [[nodiscard]] double ToDouble() const;
    // The double nearest to the amount, as reading its exact decimal text gives it; ToDouble's
    // division rounds twice for counts beyond 2^53.
    [[nodiscard]] double ToNearestDouble() const;

    // Exact; a result outside the range raises Overflow (6).
    friend Currency operator+(Currency a, Currency b);
    friend Currency operator-(Currency a, Currency b);
    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    std::int64_t m_tenThousandths = 0;
};

}  // namespace vornel
