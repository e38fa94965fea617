// Loading the currency table: the built-in codes and the rates of the per-user settings store.
#include "currency/currency_table.h"

#include "currency/rate_settings.h"
#include "runtime/runtime.h"
#include "runtime/variant.h"

namespace vornel {

void LoadCurrencyTable(CodeTable& codes, RateTable& rates, const SettingsStore& store,
                       const Locale& locale) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kCurrencyCount); ++i) {
        codes(i) = kCurrencies[static_cast<std::size_t>(i)].code;
    }
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kCurrencyCount); ++i) {
        const CurrencyRow& row = kCurrencies[static_cast<std::size_t>(i)];
        // The euro's default is the 16-bit integer 1, the others doubles. An absent entry yields
        // the default's text in the locale, which reads back as exactly the default.
        const Variant defaultRate = i == 0 ? Variant(std::int16_t{1}) : Variant(row.defaultRate);
        const Text stored =
            rt::GetSetting(store, kRateStoreApp, kRateStoreSection, codes(i), defaultRate, locale);
        // A stored word raises Type mismatch here, before anything is stored: this rate and the
        // later ones keep their previous values. Any number is taken as it is, 0 and negative
        // ones included.
        rates(i) = rt::TextToDouble(stored, locale);
    }
}

}  // namespace vornel
