// Loading the currency table: the built-in codes and the rates of the per-user settings store.
#include "currency/currency_table.h"

#include <optional>

#include "platform/settings_store.h"
#include "runtime/runtime.h"

namespace vornel {

void LoadCurrencyTable(CodeTable& codes, RateTable& rates, const SettingsStore& store,
                       const Locale& locale) {
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kCurrencyCount); ++i) {
        codes(i) = kCurrencies[static_cast<std::size_t>(i)].code;
    }
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kCurrencyCount); ++i) {
        const CurrencyRow& row = kCurrencies[static_cast<std::size_t>(i)];
        const std::optional<Text> stored = store.Read(kRateStoreApp, kRateStoreSection, row.code);
        if (!stored) {
            // The built-in rate itself: its text in the locale (the euro's is the 16-bit integer
            // 1) would read back as exactly this number.
            rates(i) = row.defaultRate;
            continue;
        }
        // A stored word raises Type mismatch here, before anything is stored: this rate and the
        // later ones keep their previous values. Any number is taken as it is, 0 and negative
        // ones included.
        rates(i) = rt::TextToDouble(*stored, locale);
    }
}

}  // namespace vornel
