// Fuzzes the rate table and the conversion through the euro: rates stored as texts in the
// settings store (numbers near and beyond the ends of the range, any text) and read by the
// table's load, or put into the table as any finite double (a table already loaded, the zero
// guard's); any amount and any pair of indices. Checks that the load keeps the built-in rate of
// each currency it refuses and names it, and takes only rates every large amount converts
// through; then the conversion's result and errors against the design's steps through texts, the
// shape of the tooltip, and the converted amount against a direct computation.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "../tests/currency/conversion_reference.h"
#include "currency/convert_currency.h"
#include "fuzz_input.h"
#include "headless/headless_objects.h"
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

// A rate as a user might store it: a number of a few digits with an exponent around the ends
// of the range and of a double (in the locale's separator), or any text.
Text ConsumeRateText(FuzzedDataProvider& data, const Locale& locale) {
    if (data.ConsumeBool()) {
        return fuzz::ConsumeText(data, 40);
    }
    // Read one by one: the order of a call's arguments is the compiler's.
    const bool negative = data.ConsumeIntegralInRange<int>(0, 7) == 0;
    const auto units = data.ConsumeIntegralInRange<unsigned>(0, 99);
    const auto fraction = data.ConsumeIntegralInRange<unsigned>(0, 9999);
    const auto exponent = data.ConsumeIntegralInRange<int>(-420, 420);
    char written[64];
    std::snprintf(written, sizeof written, "%s%u%c%04ue%d", negative ? "-" : "", units,
                  static_cast<char>(locale.decimalSeparator), fraction, exponent);
    return Utf8ToText(written);
}

// No digit but zeros before the exponent: the text is a zero, however it reads.
bool WritesZero(TextView text) {
    for (const char16_t c : text) {
        if (c == u'e' || c == u'E') {
            break;
        }
        if (c >= u'1' && c <= u'9') {
            return false;
        }
    }
    return true;
}

// Whether the largest amount converts to 0 between currency `i` at `rate` and the euro at its
// built-in rate, either way: such a rate makes every amount vanish.
bool LargestAmountVanishes(std::size_t i, double rate, const CodeTable& codes,
                           const Locale& locale) {
    RateTable rates;
    for (std::size_t j = 0; j < kCurrencyCount; ++j) {
        rates(static_cast<std::int32_t>(j)) = kCurrencies[j].defaultRate;
    }
    rates(static_cast<std::int32_t>(i)) = rate;
    const Currency largest = Currency::FromTenThousandths(std::numeric_limits<std::int64_t>::max());
    const auto currency = static_cast<std::int16_t>(i);
    for (const auto& [from, to] :
         {std::pair<std::int16_t, std::int16_t>{currency, 0}, {0, currency}}) {
        try {
            if (ConvertCurrency(largest, from, to, rates, codes, locale).value == Currency()) {
                return true;
            }
        } catch (const RuntimeError& error) {
            Check(error.GetCode() == ErrorCode::kOverflow,
                  "the largest amount fails only by overflow");
        }
    }
    return false;
}

// Whether the load refuses `text` as the rate of currency `i`, alone in the store; a refusal
// names the currency and is the error of its kind.
bool RefusesAlone(std::size_t i, const Text& text, const Locale& locale) {
    HeadlessSettingsStore store;
    const TextView code = kCurrencies[i].code;
    store.Put(kRateStoreApp, kRateStoreSection, code, text);
    RateTable rates;
    CodeTable codes;
    try {
        LoadCurrencyTable(codes, rates, store, locale);
        return false;
    } catch (const RuntimeError& error) {
        const ErrorCode reason = error.GetCode();
        Check(reason == ErrorCode::kTypeMismatch || reason == ErrorCode::kOverflow,
              "a refused rate raises 13 or 6");
        const std::string named = std::string(DescribeError(reason)) + ": the stored rate of " +
                                  TextToUtf8(code) + ", \"";
        Check(std::string_view(error.what()).starts_with(named),
              "the refusal names the currency and its text");
        Check(rates(static_cast<std::int32_t>(i)) == kCurrencies[i].defaultRate,
              "a refused rate keeps the built-in one");
        return true;
    }
}

// The table's load from the store: each stored text taken as its number, or refused, keeping the
// built-in rate; the other currencies are read all the same, and the load raises once.
void LoadAndCheck(const HeadlessSettingsStore& store,
                  const std::optional<Text> (&stored)[kCurrencyCount], RateTable& rates,
                  CodeTable& codes, const Locale& locale) {
    bool refused[kCurrencyCount] = {};
    bool anyRefused = false;
    for (std::size_t i = 0; i < kCurrencyCount; ++i) {
        refused[i] = stored[i] && RefusesAlone(i, *stored[i], locale);
        anyRefused = anyRefused || refused[i];
    }
    bool raised = false;
    try {
        LoadCurrencyTable(codes, rates, store, locale);
    } catch (const RuntimeError&) {
        raised = true;
    }
    Check(raised == anyRefused, "the load raises exactly when it refuses a rate");
    for (std::size_t i = 0; i < kCurrencyCount; ++i) {
        const auto index = static_cast<std::int32_t>(i);
        Check(codes(index) == kCurrencies[i].code, "every code is set");
        if (!stored[i] || refused[i]) {
            Check(rates(index) == kCurrencies[i].defaultRate,
                  "an absent or refused rate is the built-in one");
            continue;
        }
        Check(rates(index) == rt::TextToDouble(*stored[i], locale),
              "a taken rate is its text's number");
        if (rates(index) == 0) {
            Check(WritesZero(*stored[i]), "a rate taken as 0 is written as zero");
            continue;
        }
        Check(rates(index) > 0, "a taken rate is positive");
        Check(!LargestAmountVanishes(i, rates(index), codes, locale),
              "the largest amount converts to more than 0 out of and into a taken rate");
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
    // Mostly the built-in rates; sometimes a zero, any double put into the table, or a text in
    // the store.
    HeadlessSettingsStore store;
    std::optional<Text> stored[kCurrencyCount];
    std::optional<double> put[kCurrencyCount];
    for (std::size_t i = 0; i < kCurrencyCount; ++i) {
        const int kind = data.ConsumeIntegralInRange<int>(0, 7);
        if (kind == 0) {
            put[i] = 0.0;
        } else if (kind == 1) {
            put[i] = fuzz::ConsumeDouble(data);
        } else if (kind == 2) {
            stored[i] = ConsumeRateText(data, locale);
            store.Put(kRateStoreApp, kRateStoreSection, kCurrencies[i].code, *stored[i]);
        }
    }
    RateTable rates;
    CodeTable codes;
    LoadAndCheck(store, stored, rates, codes, locale);
    for (std::size_t i = 0; i < kCurrencyCount; ++i) {
        if (put[i] && std::isfinite(*put[i])) {
            rates(static_cast<std::int32_t>(i)) = *put[i];
        }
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
