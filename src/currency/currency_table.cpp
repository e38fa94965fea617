// Loading the currency table: the built-in codes and the rates of the per-user settings store.
#include "currency/currency_table.h"

#include <optional>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "runtime/number_scan.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace vornel {
namespace {

// The built-in codes and rates, in the table's order.
template <class Table, class Column>
constexpr Table BuiltIn(Column column) {
    Table table;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kCurrencyCount); ++i) {
        table(i) = column(kCurrencies[static_cast<std::size_t>(i)]);
    }
    return table;
}
constexpr CodeTable kBuiltInCodes =
    BuiltIn<CodeTable>([](const CurrencyRow& row) { return CurrencyCode(row.code); });
constexpr RateTable kBuiltInRates =
    BuiltIn<RateTable>([](const CurrencyRow& row) { return row.defaultRate; });

// A stored rate the load did not take: the currency, the stored text and why.
struct RefusedRate {
    TextView code;
    Text stored;
    ErrorCode reason;
};

// The stored text, cut to a length a message can carry.
std::string Quoted(const Text& stored) {
    constexpr std::size_t kShown = 32;
    // Appended in turn: `"\"" + text` is an insert at the front, which GCC 12's -O3 takes for
    // an overlapping copy (-Wrestrict).
    std::string quoted = "\"";
    quoted += TextToUtf8(TextView(stored).substr(0, kShown));
    quoted += stored.size() > kShown ? "...\"" : "\"";
    return quoted;
}

// "Type mismatch: the stored rate of ATS, "abc", is refused; its built-in rate is used", with
// the code of the first refusal and every refused currency named.
[[noreturn]] void RaiseRefused(const std::vector<RefusedRate>& refused) {
    std::string text(DescribeError(refused.front().reason));
    if (refused.size() == 1) {
        text += ": the stored rate of " + TextToUtf8(refused.front().code) + ", " +
                Quoted(refused.front().stored) + ", is refused; its built-in rate is used";
        Raise(refused.front().reason, text);
    }
    text += ": the stored rates of ";
    for (std::size_t i = 0; i < refused.size(); ++i) {
        if (i > 0) {
            text += i + 1 == refused.size() ? " and " : ", ";
        }
        text += TextToUtf8(refused[i].code) + " (" + Quoted(refused[i].stored) + ")";
    }
    text += " are refused; their built-in rates are used";
    Raise(refused.front().reason, text);
}

// Whether a rate read from the store is one the conversion can work with: a 0 written as 0
// (the zero guard makes it 1), or a positive rate from kLowestRate to kHighestRate. A text that
// names a smaller number reads as 0, or as a rate every amount converts into as 0; a larger one
// is a rate every amount converts out of as 0.
[[nodiscard]] bool IsAcceptedRate(double rate, TextView stored, const Locale& locale) {
    if (rate == 0) {
        const std::optional<rt::ScannedNumber> number =
            rt::ScanWholeNumber(stored, locale.decimalSeparator);
        return number && !rt::LeadingExponent(*number);
    }
    return rate >= kLowestRate && rate <= kHighestRate;
}

}  // namespace

void LoadCurrencyTable(CodeTable& codes, RateTable& rates, const SettingsStore& store,
                       const Locale& locale) {
    codes = kBuiltInCodes;
    // The built-in rate stands for an absent entry, and for one that is refused: its text in the
    // locale (the euro's is the 16-bit integer 1) would read back as exactly this number.
    rates = kBuiltInRates;
    // A store with no rates at all (the usual case) is asked once, not once per currency.
    if (!store.HasSection(kRateStoreApp, kRateStoreSection)) {
        return;
    }
    std::vector<RefusedRate> refused;
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(kCurrencyCount); ++i) {
        const CurrencyRow& row = kCurrencies[static_cast<std::size_t>(i)];
        std::optional<Text> stored = store.Read(kRateStoreApp, kRateStoreSection, row.code);
        if (!stored) {
            continue;
        }
        double rate = 0;
        try {
            rate = rt::TextToDouble(*stored, locale);
        } catch (const RuntimeError& error) {
            // A text that is no number (13) or one beyond a double (6): the load goes on to the
            // other currencies, and the error is raised once the whole table is loaded.
            refused.push_back({row.code, std::move(*stored), error.GetCode()});
            continue;
        }
        // A rate is positive and within the range; 0 is taken, the conversion's zero guard deals
        // with it.
        if (!IsAcceptedRate(rate, *stored, locale)) {
            refused.push_back({row.code, std::move(*stored), ErrorCode::kTypeMismatch});
            continue;
        }
        rates(i) = rate;
    }
    if (!refused.empty()) {
        RaiseRefused(refused);
    }
}

}  // namespace vornel
