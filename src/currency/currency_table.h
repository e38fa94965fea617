// The sixteen currencies of the control, their codes and built-in rates, and the rate store.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/fixed_array.h"
#include "runtime/locale.h"
#include "runtime/text.h"

namespace vornel {

class SettingsStore;

inline constexpr std::size_t kCurrencyCount = 16;

struct CurrencyRow {
    TextView code;
    double defaultRate;  // units of the currency per euro
};

// The codes are also the keys of the settings store and appear in the conversion tooltip. The
// Swedish row's code is "SEC": it is the key its rate is stored under.
inline constexpr std::array<CurrencyRow, kCurrencyCount> kCurrencies{{
    {u"EUR", 1},
    {u"ATS", 13.7603},
    {u"BEF", 40.3399},
    {u"DEM", 1.95583},
    {u"DKK", 7.46038},
    {u"ESP", 166.386},
    {u"FIM", 5.94573},
    {u"FRF", 6.55957},
    {u"GBP", 0.705455},
    {u"GRD", 353.109},
    {u"IEP", 0.787564},
    {u"ITL", 1936.27},
    {u"LUF", 40.3399},
    {u"NLG", 2.20371},
    {u"PTE", 200.482},
    {u"SEC", 9.48803},
}};

// The index of the currency of `code` in the table, which is also its value in the published
// enumeration Money; a code not in the table does not compile.
[[nodiscard]] consteval std::int16_t CurrencyIndex(TextView code) {
    for (std::size_t i = 0; i < kCurrencyCount; ++i) {
        if (kCurrencies[i].code == code) {
            return static_cast<std::int16_t>(i);
        }
    }
    throw "not a currency of the table";
}

// The range of stored rates, 0 aside: within it the largest amount a field holds (about 9.2e14)
// still converts to at least a cent between the currency and the euro, either way.
inline constexpr double kLowestRate = 1e-17;
inline constexpr double kHighestRate = 1e17;

inline constexpr TextView kRateStoreApp = u"Money";
inline constexpr TextView kRateStoreSection = u"Values";

// A currency code held in place: three letters, or none in a table not loaded yet. Sixteen of
// them take 96 bytes of each instance, where views of the built-in codes would take 256.
class CurrencyCode {
public:
    constexpr CurrencyCode() = default;
    // Keeps the first three characters of `code`.
    constexpr CurrencyCode(
        TextView code) {  // NOLINT(google-explicit-constructor): a code is a text
        for (std::size_t i = 0; i < m_letters.size() && i < code.size(); ++i) {
            m_letters[i] = code[i];
        }
    }

    [[nodiscard]] constexpr TextView View() const {
        return TextView(m_letters.data(), m_letters.size()).substr(0, Size());
    }
    constexpr operator TextView() const { return View(); }  // NOLINT(google-explicit-constructor)

    friend constexpr bool operator==(const CurrencyCode& code, TextView text) {
        return code.View() == text;
    }

private:
    [[nodiscard]] constexpr std::size_t Size() const {
        std::size_t size = 0;
        while (size < m_letters.size() && m_letters[size] != u'\0') {
            ++size;
        }
        return size;
    }

    std::array<char16_t, 3> m_letters{};
};

using RateTable = FixedArray<double, kCurrencyCount>;
using CodeTable = FixedArray<CurrencyCode, kCurrencyCount>;

// Sets the sixteen codes, then reads each rate in index order from the store (application
// "Money", section "Values", the code as key), the built-in rate standing in for an absent
// entry; a store that holds nothing in that section (SettingsStore::HasSection) is not read
// key by key. Every currency is read: one whose stored text is no number (Type mismatch, 13), a
// number beyond a double (Overflow, 6), or a number outside the range of rates (Type mismatch:
// a rate is 0 or a positive number from kLowestRate to kHighestRate) keeps its built-in rate,
// and once the whole table is loaded the first refusal's error is raised, its description
// naming each refused currency and its stored text. A stored 0 is taken (written as 0, not a
// tiny number that reads as 0); the conversion's zero guard deals with it.
void LoadCurrencyTable(CodeTable& codes, RateTable& rates, const SettingsStore& store,
                       const Locale& locale);

}  // namespace vornel
