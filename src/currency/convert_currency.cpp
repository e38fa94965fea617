// Conversion of an amount through the euro, with the rounding figure of the tooltip.
#include "currency/convert_currency.h"

#include <utility>

#include "format/devav_modules.h"
#include "runtime/runtime.h"

namespace vornel {

Conversion ConvertCurrency(Currency amount, std::int16_t moneyRef, std::int16_t moneyTarget,
                           RateTable& rates, const CodeTable& codes, const Locale& locale) {
    constexpr TextView kTwoDecimals = u"0.00";

    // Zero guard: a reference rate of 0 would divide by zero; it becomes 1 in this table only
    // (the store is never written), and stays so even when a later step fails. This is also
    // where a bad reference index fails, before anything else.
    if (rates(moneyRef) == 0) {
        rates(moneyRef) = 1;
    }
    // The amount goes through its text form, read back as a double.
    const double x = DeVavModules::ParseDecimal(rt::CurrencyToText(amount, locale));
    // To euros at four decimals, then into the target at four decimals (the same currency on
    // both sides still passes through the euro). A bad target index fails here.
    const Currency euros = Currency::FromDouble(x / rates(moneyRef));
    const Currency converted = Currency::FromDouble(euros.ToDouble() * rates(moneyTarget));
    // The converted amount at two decimals, halves away from zero, and what that rounding
    // added, counted in the reference currency whatever the target is.
    const Currency value =
        rt::TextToCurrency(rt::Format(converted.ToDouble(), kTwoDecimals, locale), locale);
    const Currency difference = value - converted;
    const double figure = rates(moneyRef) * difference.ToDouble();
    const Currency roundingFigure =
        rt::TextToCurrency(rt::Format(figure, kTwoDecimals, locale), locale);

    Text toolTip = rt::CurrencyToText(value, locale);
    toolTip += u' ';
    toolTip += codes(moneyTarget);
    toolTip += u'/';
    toolTip += rt::CurrencyToText(roundingFigure, locale);
    return Conversion{value, std::move(toolTip)};
}

}  // namespace vornel
