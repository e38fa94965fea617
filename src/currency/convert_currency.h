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
// into the target at four decimals, then rounded to two decimals, halves away from zero; the
// figure after "/" is the rounding difference times the reference rate, at two decimals. Texts
// use the locale's separator.
//
// Reads the rate table and never writes it: a reference rate of 0 counts as 1 (the zero guard;
// GuardReferenceRate keeps that 1 in the caller's table). An index outside 0 to 15 raises
// Subscript out of range (9), the reference index first; a result outside Currency's range
// raises Overflow (6).
[[nodiscard]] Conversion ConvertCurrency(Currency amount, std::int16_t moneyRef,
                                         std::int16_t moneyTarget, const RateTable& rates,
                                         const CodeTable& codes, const Locale& locale);

// The zero guard: a reference rate of 0 becomes 1 in `rates` (never in the store), where it
// stays whatever the conversion that follows does. An index outside 0 to 15 raises Subscript
// out of range (9).
void GuardReferenceRate(RateTable& rates, std::int16_t moneyRef);

}  // namespace vornel
