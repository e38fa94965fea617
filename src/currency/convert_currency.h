// Conversion of an amount between two currencies of the table, through the euro.
#pragma once

#include <cstdint>

#include "currency/currency_table.h"
#include "runtime/currency.h"
#include "runtime/locale.h"
#include "runtime/text.h"

namespace vornel {

struct Conversion {
    Currency value;  // the converted amount, rounded to two decimals
    Text toolTip;    // "15.24 EUR/-0.03": the amount, the target's code, the rounding figure
};

// Converts `amount` from currency `moneyRef` into `moneyTarget`: to euros at four decimals, then
// into the target at four decimals, then rounded to two decimals; the figure after "/" is the
// rounding difference times the reference rate, at two decimals. Texts use the locale's
// separator.
//
// A reference rate of 0 is first replaced by 1 in `rates` (and stays so, also when the
// conversion then fails). An index outside 0 to 15 raises Subscript out of range (9), a result
// outside Currency's range Overflow (6); nothing else changes then.
[[nodiscard]] Conversion ConvertCurrency(Currency amount, std::int16_t moneyRef,
                                         std::int16_t moneyTarget, RateTable& rates,
                                         const CodeTable& codes, const Locale& locale);

}  // namespace vornel
