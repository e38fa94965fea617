// The conversion through the euro written out step by step through the runtime's texts, as it
// reads in the control's design: the amount's text read back as a double, each two-decimal
// rounding formatted with "0.00" and read back as Currency. ConvertCurrency computes the same
// without the texts; the tests and the currency fuzz target compare the two on every amount.
#pragma once

#include <cstdint>

#include "currency/convert_currency.h"
#include "format/devav_modules.h"
#include "runtime/runtime.h"

namespace vornel::reference {

// `rates` is a copy: the zero guard is applied to it as the design's first step says.
inline Conversion ConvertCurrencyThroughTexts(Currency amount, std::int16_t moneyRef,
                                              std::int16_t moneyTarget, RateTable rates,
                                              const CodeTable& codes, const Locale& locale) {
    constexpr TextView kTwoDecimals = u"0.00";
    if (rates(moneyRef) == 0) {
        rates(moneyRef) = 1;
    }
    const double x = DeVavModules::ParseDecimal(rt::CurrencyToText(amount, locale));
    const Currency euros = Currency::FromDouble(x / rates(moneyRef));
    const Currency converted = Currency::FromDouble(euros.ToDouble() * rates(moneyTarget));
    const Currency value = rt::TextToCurrency(rt::Format(converted, kTwoDecimals, locale), locale);
    const Currency difference = value - converted;
    const double figure = rates(moneyRef) * difference.ToDouble();
    const Currency roundingFigure =
        rt::TextToCurrency(rt::Format(figure, kTwoDecimals, locale), locale);
    Text toolTip = rt::CurrencyToText(value, locale);
    toolTip += u' ';
    toolTip += codes(moneyTarget);
    toolTip += u'/';
    toolTip += rt::CurrencyToText(roundingFigure, locale);
    return Conversion{value, toolTip};
}

}  // namespace vornel::reference
