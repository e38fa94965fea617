/*
 * Checks how GetSetting chooses between a stored entry and the default its caller passes. Each
 * test fills its own MapStore through Put, and GetSetting looks entries up there through the
 * SettingsStore interface. An entry that exists wins even when its text is empty. An absent one
 * turns the default into text with the locale's decimal sign, and only then does a Null default
 * raise an error.
 */
#include "currency/rate_settings.h"

#include <gtest/gtest.h>
#include <map>
#include <tuple>

#include "platform/settings_store.h"
#include "runtime/expect_runtime_error.h"

namespace vornel::rt {
namespace {

// A settings store over a map, holding what a test puts in it.
class MapStore : public SettingsStore {
public:
    void Put(TextView app, TextView section, TextView key, TextView value) {
        m_entries[{Text(app), Text(section), Text(key)}] = Text(value);
    }
    std::optional<Text> Read(TextView app, TextView section, TextView key) const override {
        const auto it = m_entries.find({Text(app), Text(section), Text(key)});
        // An absent entry must differ from one stored as empty text: GetSetting falls back to its
        // default for the first and returns "" for the second.
        if (it == m_entries.end()) {
            return std::nullopt;
        }
        return it->second;
    }

private:
    std::map<std::tuple<Text, Text, Text>, Text> m_entries;
};

constexpr Locale kPoint{u'.'};
constexpr Locale kComma{u','};

TEST(GetSettingTest, StoredTextOrTheDefaultsText) {
    MapStore store;
    store.Put(u"Money", u"Values", u"GBP", u"0.7");
    // Stored empty on purpose: the result below must be "" and not "13.7603".
    store.Put(u"Money", u"Values", u"ATS", u"");
    EXPECT_EQ(GetSetting(store, u"Money", u"Values", u"GBP", 0.705455, kPoint), u"0.7");
    EXPECT_EQ(GetSetting(store, u"Money", u"Values", u"ATS", 13.7603, kPoint), u"");
    // Absent entries: the default written in the locale.
    EXPECT_EQ(GetSetting(store, u"Money", u"Values", u"FRF", 6.55957, kPoint), u"6.55957");
    EXPECT_EQ(GetSetting(store, u"Money", u"Values", u"FRF", 6.55957, kComma), u"6,55957");
    EXPECT_EQ(GetSetting(store, u"Money", u"Values", u"EUR", std::int16_t{1}, kPoint), u"1");
    EXPECT_EQ(GetSetting(store, u"Money", u"Values", u"X", Variant(), kPoint), u"");
    EXPECT_EQ(GetSetting(store, u"Money", u"Values", u"X", u"word", kPoint), u"word");
}

TEST(GetSettingTest, ApplicationSectionAndKeyAllAddressTheEntry) {
    MapStore store;
    store.Put(u"Money", u"Values", u"GBP", u"0.7");
    EXPECT_EQ(GetSetting(store, u"Other", u"Values", u"GBP", u"d", kPoint), u"d");
    EXPECT_EQ(GetSetting(store, u"Money", u"Other", u"GBP", u"d", kPoint), u"d");
    // Keys match by exact case, so "gbp" misses the stored "GBP" and the default comes back.
    EXPECT_EQ(GetSetting(store, u"Money", u"Values", u"gbp", u"d", kPoint), u"d");
}

TEST(GetSettingTest, ANullDefaultFailsOnlyWhenNeeded) {
    MapStore store;
    store.Put(u"Money", u"Values", u"GBP", u"0.7");
    // The entry exists, so the Null is never turned into text and raises nothing.
    EXPECT_EQ(GetSetting(store, u"Money", u"Values", u"GBP", Null{}, kPoint), u"0.7");
    EXPECT_RUNTIME_ERROR(GetSetting(store, u"Money", u"Values", u"DEM", Null{}, kPoint),
                         ErrorCode::kInvalidUseOfNull);
}

}  // namespace
}  // namespace vornel::rt
