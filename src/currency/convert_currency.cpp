// Conversion of an amount through the euro, with the rounding figure of the tooltip.
#include "currency/convert_currency.h"

#include "runtime/runtime.h"

namespace vornel {

Conversion ConvertCurrency(Currency amount, std::int16_t moneyRef, std::int16_t moneyTarget,
                           const RateTable& rates, const CodeTable& codes, const Locale& locale) {
    constexpr int kCents = 2;

    // A bad reference index fails here, before anything else.
    const double from = rates(moneyRef) == 0 ? 1 : rates(moneyRef);
    // The amount as a double is the one its exact decimal text reads as.
    const double x = amount.ToNearestDouble();
    // To euros at four decimals, then into the target at four decimals (the same currency on
    // both sides still passes through the euro). A bad target index fails here.
    const Currency euros = Currency::FromDouble(x / from);
    const double storedTo = rates(moneyTarget);
    // The guard's 1 is the target's rate too when both are the same currency.
    const double to = moneyTarget == moneyRef ? from : storedTo;
    const Currency converted = Currency::FromDouble(euros.ToDouble() * to);
    // The converted amount at two decimals, halves away from zero, and what that rounding
    // added, counted in the reference currency whatever the target is.
    const Currency value = rt::RoundHalfAway(converted, kCents);
    const Currency difference = value - converted;
    const Currency roundingFigure = rt::RoundHalfAway(from * difference.ToDouble(), kCents);

    Conversion result{value, rt::CurrencyToText(value, locale)};
    result.toolTip += u' ';
    result.toolTip += codes(moneyTarget);
    result.toolTip += u'/';
    result.toolTip += rt::CurrencyToText(roundingFigure, locale);
    return result;
}

void GuardReferenceRate(RateTable& rates, std::int16_t moneyRef) {
    if (rates(moneyRef) == 0) {
        rates(moneyRef) = 1;
    }
}

}  // namespace vornel
