// The currency table: built-in codes, rates from the settings store or the defaults.
#include "currency/currency_table.h"

#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <vector>

#include "platform/settings_store.h"
#include "runtime/runtime_error.h"

namespace vornel {
namespace {

const Locale kPoint{u'.'};
const Locale kComma{u','};

// A settings store holding entries of application "Money", section "Values" by key, recording
// every read.
class RateStore : public SettingsStore {
public:
    void Put(TextView key, TextView value) { m_entries[Text(key)] = Text(value); }

    std::optional<Text> Read(TextView appName, TextView section, TextView key) const override {
        m_reads.push_back(Text(appName) + u"|" + Text(section) + u"|" + Text(key));
        if (appName != kRateStoreApp || section != kRateStoreSection) {
            return std::nullopt;
        }
        const auto found = m_entries.find(Text(key));
        if (found == m_entries.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    const std::vector<Text>& GetReads() const { return m_reads; }

private:
    std::map<Text, Text> m_entries;
    mutable std::vector<Text> m_reads;
};

struct Table {
    CodeTable codes;
    RateTable rates;
};

void ExpectDefaults(const Table& table) {
    for (std::int32_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.codes(i), kCurrencies[static_cast<std::size_t>(i)].code);
        EXPECT_EQ(table.rates(i), kCurrencies[static_cast<std::size_t>(i)].defaultRate);
    }
}

TEST(LoadCurrencyTable, EmptyStoreGivesExactDefaultsInEitherLocale) {
    for (const Locale& locale : {kPoint, kComma}) {
        const RateStore store;
        Table table;
        LoadCurrencyTable(table.codes, table.rates, store, locale);
        ExpectDefaults(table);
        EXPECT_EQ(table.rates(0), 1);
        EXPECT_EQ(table.rates(7), 6.55957);
        EXPECT_EQ(table.codes(13), u"NLG");
        EXPECT_EQ(table.codes(15), u"SEC");
    }
}

TEST(LoadCurrencyTable, ReadsEachCodeInIndexOrder) {
    const RateStore store;
    Table table;
    LoadCurrencyTable(table.codes, table.rates, store, kPoint);
    ASSERT_EQ(store.GetReads().size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(store.GetReads()[i], u"Money|Values|" + Text(kCurrencies[i].code));
    }
}

struct StoredCase {
    const char* name;
    TextView key;
    TextView stored;
    Locale locale;
    std::int32_t index;
    double expected;
};

constexpr StoredCase kStoredCases[] = {
    {"Pound", u"GBP", u"0.7", {u'.'}, 8, 0.7},
    {"Zero", u"FRF", u"0", {u'.'}, 7, 0},
    {"Negative", u"DEM", u"-2.5", {u'.'}, 3, -2.5},
    {"Tiny", u"ITL", u"1e-300", {u'.'}, 11, 1e-300},
    {"CommaLocale", u"DKK", u"1,5", {u','}, 4, 1.5},
    {"PointInCommaLocale", u"DKK", u"1.5", {u','}, 4, 1.5},
    {"BlanksAround", u"SEC", u" 9.5 ", {u'.'}, 15, 9.5},
    {"EuroReplaced", u"EUR", u"2", {u'.'}, 0, 2},
};

class StoredRateTest : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredRateTest, ReplacesOnlyItsDefault) {
    const StoredCase& row = GetParam();
    RateStore store;
    store.Put(row.key, row.stored);
    Table table;
    LoadCurrencyTable(table.codes, table.rates, store, row.locale);
    for (std::int32_t i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        const double expected =
            i == row.index ? row.expected : kCurrencies[static_cast<std::size_t>(i)].defaultRate;
        EXPECT_EQ(table.rates(i), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, StoredRateTest, testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored value that is no number stops the load at its row with Type mismatch.
TEST(LoadCurrencyTable, NonNumberStopsAtItsRow) {
    struct BadCase {
        const char* name;
        TextView key;
        TextView stored;
        std::int32_t index;
    };
    constexpr BadCase kBad[] = {
        {"WordForShilling", u"ATS", u"abc", 1},
        {"EmptyForPound", u"GBP", u"", 8},
        {"NanForKrona", u"SEC", u"nan", 15},
        {"CommaInPointLocaleIsNoNumber", u"FRF", u"6,55957", 7},
        {"TwoNumbers", u"EUR", u"1 2", 0},
    };
    for (const BadCase& row : kBad) {
        SCOPED_TRACE(row.name);
        RateStore store;
        store.Put(row.key, row.stored);
        Table table;
        // A new instance's table: empty codes, zero rates; one previous rate to keep.
        table.rates(15) = 42;
        try {
            LoadCurrencyTable(table.codes, table.rates, store, kPoint);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.GetCode(), ErrorCode::kTypeMismatch);
            EXPECT_STREQ(error.what(), "Type mismatch");
        }
        for (std::int32_t i = 0; i < 16; ++i) {
            SCOPED_TRACE(i);
            const auto row16 = static_cast<std::size_t>(i);
            EXPECT_EQ(table.codes(i), kCurrencies[row16].code);
            const double previous = i == 15 ? 42 : 0;
            EXPECT_EQ(table.rates(i), i < row.index ? kCurrencies[row16].defaultRate : previous);
        }
    }
}

}  // namespace
}  // namespace vornel
