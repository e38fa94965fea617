// Fuzzes the conversion through the euro with any amount, any pair of indices and any finite
// rates (what the settings store can deliver). Checks the result and the errors against the
// design's steps through texts, the shape of the tooltip, and the converted amount against a
// direct computation.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "../tests/currency/conversion_reference.h"
#include "currency/convert_currency.h"
#include "fuzz_input.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace {

using namespace vornel;
using vornel::fuzz::Check;

bool IsIndex(std::int16_t index) {
    return index >= 0 && index < std::int16_t{kCurrencyCount};
}

void CheckResult(const Conversion& result, Currency amount, std::int16_t moneyRef,
                 std::int16_t moneyTarget, const RateTable& rates, const CodeTable& codes,
                 const Locale& locale) {
    Check(result.value.GetTenThousandths() % 100 == 0, "the converted amount has two decimals");
    const Text head =
        rt::CurrencyToText(result.value, locale) + u' ' + Text(codes(moneyTarget)) + u'/';
    Check(result.toolTip.rfind(head, 0) == 0, "the tooltip starts with amount, code and /");
    const Text figure = result.toolTip.substr(head.size());
    Check(!figure.empty() && rt::TextToCurrency(figure, locale).GetTenThousandths() % 100 == 0,
          "the rounding figure has two decimals");

    const double from = rates(moneyRef);
    const double to = rates(moneyTarget);
    const double expected = amount.ToDouble() / from * to;
    // Each four-decimal step and the final two-decimal rounding stay within half a unit of their
    // place; amounts that large doubles cannot hold exactly are left out.
    if (std::fabs(amount.ToDouble()) < 1e9 && std::fabs(expected) < 1e9 && std::fabs(from) > 1e-3) {
        const double bound = 0.005 + 0.00005 + 0.00005 * std::fabs(to) + 1e-9;
        Check(std::fabs(result.value.ToDouble() - expected) <= bound,
              "the converted amount is the amount times the rates' ratio");
    }
}

// Formatting an amount and reading the text back gives the same amount, for every amount: its
// text, and Format with four decimals; with two decimals, the amount rounded halves away from
// zero. The lowest count, -2^63, is outside the symmetric range the reading keeps.
void CheckRoundTrip(Currency amount, const Locale& locale) {
    const Text text = rt::CurrencyToText(amount, locale);
    const Text four = rt::Format(amount, u"0.0000", locale);
    if (amount == Currency::FromTenThousandths(std::numeric_limits<std::int64_t>::min())) {
        for (const Text& written : {text, four}) {
            try {
                static_cast<void>(rt::TextToCurrency(written, locale));
                Check(false, "the lowest count reads back out of range");
            } catch (const RuntimeError& error) {
                Check(error.GetCode() == ErrorCode::kOverflow, "the lowest count overflows");
            }
        }
        return;
    }
    Check(rt::TextToCurrency(text, locale) == amount, "an amount's text reads back as it");
    Check(rt::TextToCurrency(four, locale) == amount, "Format(\"0.0000\") reads back as it");
    const Text two = rt::Format(amount, u"0.00", locale);
    try {
        const Currency rounded = rt::RoundHalfAway(amount, 2);
        Check(rt::TextToCurrency(two, locale) == rounded, "Format(\"0.00\") reads back rounded");
        const std::int64_t difference = amount.GetTenThousandths() - rounded.GetTenThousandths();
        // A half goes away from zero: 0.0050 to 0.01, -0.0050 to -0.01.
        const bool nearest = amount.GetTenThousandths() >= 0 ? difference >= -50 && difference < 50
                                                             : difference > -50 && difference <= 50;
        Check(rounded.GetTenThousandths() % 100 == 0 && nearest,
              "the rounding is to the nearest cent, halves away from zero");
    } catch (const RuntimeError& error) {
        Check(error.GetCode() == ErrorCode::kOverflow, "only the ends of the range overflow");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const Locale locale{data.ConsumeBool() ? u',' : u'.'};
    const bool wide = data.ConsumeIntegral<std::uint8_t>() == 0xFF;
    const auto moneyRef = wide ? data.ConsumeIntegral<std::int16_t>()
                               : data.ConsumeIntegralInRange<std::int16_t>(-1, 16);
    const auto moneyTarget = wide ? data.ConsumeIntegral<std::int16_t>()
                                  : data.ConsumeIntegralInRange<std::int16_t>(-1, 16);
    const Currency amount =
        Currency::FromTenThousandths(data.ConsumeBool() ? data.ConsumeIntegral<std::int64_t>()
                                                        : data.ConsumeIntegral<std::int32_t>());
    CheckRoundTrip(amount, locale);
    RateTable rates;
    CodeTable codes;
    for (std::int32_t i = 0; i < std::int32_t{kCurrencyCount}; ++i) {
        const auto& row = kCurrencies[static_cast<std::size_t>(i)];
        codes(i) = row.code;
        // Mostly the built-in rates; sometimes a zero, a negative or an extreme stored rate.
        const int kind = data.ConsumeIntegralInRange<int>(0, 7);
        const double stored = kind == 0   ? 0.0
                              : kind == 1 ? fuzz::ConsumeDouble(data)
                                          : row.defaultRate;
        rates(i) = std::isfinite(stored) ? stored : row.defaultRate;
    }

    // The same outcome as the design's steps through texts: the same amount and tooltip, or the
    // same error.
    std::optional<ErrorCode> referenceError;
    std::optional<Conversion> reference;
    try {
        reference = reference::ConvertCurrencyThroughTexts(amount, moneyRef, moneyTarget, rates,
                                                           codes, locale);
    } catch (const RuntimeError& error) {
        referenceError = error.GetCode();
    }
    try {
        const Conversion result =
            ConvertCurrency(amount, moneyRef, moneyTarget, rates, codes, locale);
        Check(IsIndex(moneyRef) && IsIndex(moneyTarget), "bad indices raise");
        Check(reference && result.value == reference->value && result.toolTip == reference->toolTip,
              "the conversion gives what the steps through texts give");
        CheckResult(result, amount, moneyRef, moneyTarget, rates, codes, locale);
    } catch (const RuntimeError& error) {
        // A bad reference index fails first; a bad target is reached only after the amount in
        // euros, which may overflow before.
        const ErrorCode code = error.GetCode();
        Check(referenceError == code, "the conversion fails as the steps through texts fail");
        if (!IsIndex(moneyRef)) {
            Check(code == ErrorCode::kSubscriptOutOfRange, "a bad reference index raises 9");
        } else if (!IsIndex(moneyTarget)) {
            Check(code == ErrorCode::kSubscriptOutOfRange || code == ErrorCode::kOverflow,
                  "a bad target index raises 9 unless the amount overflowed first");
        } else {
            Check(code == ErrorCode::kOverflow, "with good indices only Overflow is raised");
        }
    }
    return 0;
}
