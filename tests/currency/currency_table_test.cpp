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

// Runs LoadCurrencyTable against an in-memory settings store and compares the two tables it fills
// with kCurrencies, slot by slot. A test puts rate texts under currency codes, loads with a point
// or a comma locale, then looks at the codes, the rates, the reads the store recorded or the error
// raised. One index from 0 to 15 means the same currency in kCurrencies, the codes and the rates.
// Refusals are raised after the tables are filled, so those tests catch the error first and
// inspect the tables afterwards. Rates are compared for exact equality, with no tolerance.
const Locale kPoint{u'.'};
const Locale kComma{u','};

// A settings store holding entries of application "Money", section "Values" by key, recording
// every read.
class RateStore : public SettingsStore {
public:
    void Put(TextView key, TextView value) { m_entries[Text(key)] = Text(value); }

    std::optional<Text> Read(TextView appName, TextView section, TextView key) const override {
        // Recorded before the checks below, so a read of a wrong section or of a missing key is
        // listed too. A read of FRF is listed as "Money|Values|FRF".
        m_reads.push_back(Text(appName) + u"|" + Text(section) + u"|" + Text(key));
        if (appName != kRateStoreApp || section != kRateStoreSection) {
            return std::nullopt;
        }
        const auto found = m_entries.find(Text(key));
        // A missing key gives nullopt and a key stored with empty text gives an empty Text. The
        // loader treats them differently: the first leaves the built-in rate without an error, the
        // second is refused (the "Empty" row below).
        if (found == m_entries.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    const std::vector<Text>& GetReads() const { return m_reads; }

private:
    std::map<Text, Text> m_entries;
    // Mutable because Read is const in the interface, yet has to record its calls.
    mutable std::vector<Text> m_reads;
};

// The two outputs that LoadCurrencyTable fills by reference. Each load in these tests gets a new
// Table, so no rate from an earlier load can make a check pass.
struct Table {
    CodeTable codes;
    RateTable rates;
};

// Expected values come from kCurrencies itself, so this shows that the loader copied the built-in
// table, not that the built-in table is right.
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
        // Literals, because ExpectDefaults would follow a changed kCurrencies without failing.
        // They pin the base rate of 1 at index 0, the full precision of the rate at index 7, and
        // the places of two codes.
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
    // An assertion that ends the test, since the loop below would index past the end of a shorter
    // list. Exactly 16 reads also means that no code is read twice.
    ASSERT_EQ(store.GetReads().size(), 16u);
    for (std::size_t i = 0; i < 16; ++i) {
        EXPECT_EQ(store.GetReads()[i], u"Money|Values|" + Text(kCurrencies[i].code));
    }
}

// A store that tells it holds nothing under the rates' section is not read key by key.
TEST(LoadCurrencyTable, AStoreWithoutTheSectionIsNotReadKeyByKey) {
    // Answers only the section question itself. Reads still go through RateStore, which records
    // them, so an empty GetReads() shows that the loader never called Read.
    class EmptySectionStore final : public RateStore {
    public:
        bool HasSection(TextView appName, TextView section) const override {
            m_asked.push_back(Text(appName) + u"|" + Text(section));
            return false;
        }
        mutable std::vector<Text> m_asked;
    };
    EmptySectionStore store;
    store.Put(u"FRF", u"abc");  // would be refused if it were read
    Table table;
    LoadCurrencyTable(table.codes, table.rates, store, kPoint);
    ExpectDefaults(table);
    EXPECT_TRUE(store.GetReads().empty());
    // One entry: the section is asked about once for the whole table, not once per currency.
    EXPECT_EQ(store.m_asked, std::vector<Text>{u"Money|Values"});
}

// One stored text and the rate it must load as. `index` has to be the position of `key` in
// kCurrencies, such as 8 for GBP, because the test finds the replaced slot by it.
struct StoredCase {
    const char* name;
    TextView key;
    TextView stored;
    Locale locale;
    std::int32_t index;
    double expected;
};

// Zero is accepted in each spelling here although it lies below the lowest rate, 1e-17. In the
// comma locale both "1,5" and "1.5" load as 1.5, whereas the point locale refuses "0,7" (see kBad
// below).
constexpr StoredCase kStoredCases[] = {
    {"Pound", u"GBP", u"0.7", {u'.'}, 8, 0.7},
    {"Zero", u"FRF", u"0", {u'.'}, 7, 0},
    {"NegativeZeroIsZero", u"FRF", u"-0", {u'.'}, 7, 0},
    {"ZeroWithAnExponent", u"FRF", u"0.000e5", {u'.'}, 7, 0},
    // The ends of the range of rates.
    {"Lowest", u"ITL", u"1e-17", {u'.'}, 11, 1e-17},
    {"Highest", u"ITL", u"1e17", {u'.'}, 11, 1e17},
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
        // For the "Pound" row, slot 8 expects 0.7 and the other 15 slots their defaults, so a rate
        // written to a wrong slot fails as well.
        const double expected =
            i == row.index ? row.expected : kCurrencies[static_cast<std::size_t>(i)].defaultRate;
        EXPECT_EQ(table.rates(i), expected);
    }
}

// The row's name becomes the end of the test's name, so it has to be unique among the rows and
// made of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Rows, StoredRateTest, testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A stored rate that cannot be read, or one outside the range of rates, is refused: that currency
// keeps its built-in rate, every other currency is still loaded (a stored SEC after it included),
// and then the refusal's error is raised, naming the currency and the stored text.
TEST(LoadCurrencyTable, RefusedRateKeepsItsBuiltInRateAndTheRestLoads) {
    struct BadCase {
        const char* name;
        TextView key;
        TextView stored;
        std::int32_t index;
        ErrorCode code;
        const char* description;
    };
    // Only "1e309", too large for a double, gives kOverflow. "1e-400" is too small for a double
    // and reads as zero, but is refused as a type mismatch, unlike a stored "0". "0.99e-17" and
    // "1.01e17" lie just outside the two ends that kStoredCases accepts.
    constexpr BadCase kBad[] = {
        {"Word", u"ATS", u"abc", 1, ErrorCode::kTypeMismatch,
         "Type mismatch: the stored rate of ATS, \"abc\", is refused; its built-in rate is used"},
        {"Empty", u"GBP", u"", 8, ErrorCode::kTypeMismatch,
         "Type mismatch: the stored rate of GBP, \"\", is refused; its built-in rate is used"},
        {"Nan", u"DKK", u"nan", 4, ErrorCode::kTypeMismatch,
         "Type mismatch: the stored rate of DKK, \"nan\", is refused; its built-in rate is used"},
        {"CommaWherePointIsTheSeparator", u"FRF", u"0,7", 7, ErrorCode::kTypeMismatch,
         "Type mismatch: the stored rate of FRF, \"0,7\", is refused; its built-in rate is used"},
        {"TwoNumbers", u"EUR", u"1 2", 0, ErrorCode::kTypeMismatch,
         "Type mismatch: the stored rate of EUR, \"1 2\", is refused; its built-in rate is used"},
        {"BeyondADouble", u"ITL", u"1e309", 11, ErrorCode::kOverflow,
         "Overflow: the stored rate of ITL, \"1e309\", is refused; its built-in rate is used"},
        {"Negative", u"DEM", u"-2.5", 3, ErrorCode::kTypeMismatch,
         "Type mismatch: the stored rate of DEM, \"-2.5\", is refused; its built-in rate is used"},
        {"TinyNegative", u"PTE", u"-1e-300", 14, ErrorCode::kTypeMismatch,
         "Type mismatch: the stored rate of PTE, \"-1e-300\", is refused; its built-in rate is "
         "used"},
        // Outside the range of rates: every amount would convert to 0 into or out of it.
        {"ReadsAsZero", u"GRD", u"1e-400", 9, ErrorCode::kTypeMismatch,
         "Type mismatch: the stored rate of GRD, \"1e-400\", is refused; its built-in rate is "
         "used"},
        {"BelowTheLowest", u"ITL", u"0.99e-17", 11, ErrorCode::kTypeMismatch,
         "Type mismatch: the stored rate of ITL, \"0.99e-17\", is refused; its built-in rate is "
         "used"},
        {"Tiny", u"ITL", u"1e-300", 11, ErrorCode::kTypeMismatch,
         "Type mismatch: the stored rate of ITL, \"1e-300\", is refused; its built-in rate is "
         "used"},
        {"AboveTheHighest", u"IEP", u"1.01e17", 10, ErrorCode::kTypeMismatch,
         "Type mismatch: the stored rate of IEP, \"1.01e17\", is refused; its built-in rate is "
         "used"},
        {"Huge", u"IEP", u"1e308", 10, ErrorCode::kTypeMismatch,
         "Type mismatch: the stored rate of IEP, \"1e308\", is refused; its built-in rate is "
         "used"},
    };
    for (const BadCase& row : kBad) {
        SCOPED_TRACE(row.name);
        RateStore store;
        store.Put(row.key, row.stored);
        // SEC is the last currency, index 15, so a load that stopped at the refused one would
        // leave its default here. No row may use SEC as its key: this Put would replace the bad
        // text.
        store.Put(u"SEC", u"9.5");
        Table table;
        try {
            LoadCurrencyTable(table.codes, table.rates, store, kPoint);
            // Records a failure without leaving the test, so the table checks below still run for
            // this row.
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.GetCode(), row.code);
            EXPECT_STREQ(error.what(), row.description);
        }
        for (std::int32_t i = 0; i < 16; ++i) {
            SCOPED_TRACE(i);
            const auto index = static_cast<std::size_t>(i);
            EXPECT_EQ(table.codes(i), kCurrencies[index].code);
            EXPECT_EQ(table.rates(i), i == 15 ? 9.5 : kCurrencies[index].defaultRate);
        }
    }
}

// Several refusals: the first one's code, every refused currency named in index order, a long
// stored text cut short.
TEST(LoadCurrencyTable, EveryRefusedRateIsNamed) {
    RateStore store;
    // Stored in another order than the message names them: ATS (1), GRD (9) and SEC (15) follow
    // the table's indexes, not the order of these calls.
    store.Put(u"SEC", u"-9");
    store.Put(u"GRD", u"1e999");
    store.Put(u"ATS", Text(40, u'x'));
    Table table;
    try {
        LoadCurrencyTable(table.codes, table.rates, store, kPoint);
        ADD_FAILURE() << "no error";
    } catch (const RuntimeError& error) {
        // "1e999" alone would be an overflow, but ATS comes first in index order and its text is
        // no number, so its code is the one raised.
        EXPECT_EQ(error.GetCode(), ErrorCode::kTypeMismatch);
        EXPECT_STREQ(error.what(),
                     "Type mismatch: the stored rates of ATS (\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"
                     "...\"), GRD (\"1e999\") and SEC (\"-9\") are refused; their built-in "
                     "rates are used");
    }
    ExpectDefaults(table);
}

}  // namespace
}  // namespace vornel
