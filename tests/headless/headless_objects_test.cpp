/*
 * Checks how the headless property bag decides whether a value is worth storing, and how the bag
 * and the settings store look entries up afterwards. The first test runs one table through both
 * EqualsBagDefault and a fresh bag's Write, so the comparison and the storing are held to the same
 * answer. The other two drive a single object through a sequence of calls, where each expectation
 * depends on what the earlier calls left, so their order matters.
 */
#include "headless/headless_objects.h"

#include <gtest/gtest.h>
#include <memory>

namespace vornel {
namespace {

// Makes a new object on each call, so two equal fonts in the table are different objects and a row
// that expects equality cannot pass by comparing pointers.
Variant FontValue(Text name, double size, bool bold = false) {
    return Variant(ObjectRef(std::make_shared<HeadlessFont>(std::move(name), size, bold)));
}

Variant PictureValue(Text name) {
    return Variant(ObjectRef(std::make_shared<HeadlessPicture>(std::move(name))));
}

TEST(HeadlessPropertyBagTest, AValueEqualToItsDefaultIsNotStored) {
    const struct {
        const char* name;
        Variant value;
        Variant defaultValue;
        // Serves twice: as the expected result of the comparison and, inverted, as whether the
        // write leaves an entry.
        bool equal;
    } cases[] = {
        // Numbers and Booleans by value, whatever their widths; True is -1.
        {"LongAgainstInteger", Variant(std::int32_t{0}), Variant(std::int16_t{0}), true},
        {"OtherLongAgainstInteger", Variant(std::int32_t{65536}), Variant(std::int16_t{0}), false},
        {"IntegerZeroAgainstFalse", Variant(std::int16_t{0}), Variant(false), true},
        {"IntegerOneAgainstFalse", Variant(std::int16_t{1}), Variant(false), false},
        {"MinusOneAgainstTrue", Variant(std::int16_t{-1}), Variant(true), true},
        {"LongColourAgainstItself", Variant(std::int32_t{-2147483643}),
         Variant(std::int32_t{-2147483643}), true},
        {"DoubleAgainstInteger", Variant(2.0), Variant(std::int16_t{2}), true},
        {"CurrencyAgainstLong", Variant(Currency::FromTenThousandths(70000)),
         Variant(std::int32_t{7}), true},
        // Texts exactly; a text never equals a number.
        {"SameText", Variant(u"dd/mm/yy"), Variant(u"dd/mm/yy"), true},
        {"TextOfAnotherCase", Variant(u"DD/MM/YY"), Variant(u"dd/mm/yy"), false},
        {"EmptyTextAgainstSpace", Variant(u""), Variant(u" "), false},
        {"DigitTextAgainstNumber", Variant(u"0"), Variant(std::int16_t{0}), false},
        {"EmptyAgainstEmptyText", Variant(), Variant(u""), false},
        // Fonts by their attributes, pictures by name.
        {"FontOfTheSameAttributes", FontValue(u"Sans", 8.25), FontValue(u"Sans", 8.25), true},
        {"BoldFont", FontValue(u"Sans", 8.25, true), FontValue(u"Sans", 8.25), false},
        {"LargerFont", FontValue(u"Sans", 9), FontValue(u"Sans", 8.25), false},
        {"PictureOfTheSameName", PictureValue(u"arrow"), PictureValue(u"arrow"), true},
        {"PictureAgainstFont", PictureValue(u"Sans"), FontValue(u"Sans", 8.25), false},
        {"NothingAgainstNothing", Variant(ObjectRef()), Variant(ObjectRef()), true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EqualsBagDefault(row.value, row.defaultValue), row.equal);
        // A bag for each row, so its size is 0 or 1 because of this row's write alone.
        HeadlessPropertyBag bag;
        bag.Write(u"Key", row.value, row.defaultValue);
        EXPECT_EQ(bag.GetEntries().size(), row.equal ? 0U : 1U);
    }
}

TEST(HeadlessPropertyBagTest, KeepsTheOrderOfFirstWritesAndGivesDefaultsForMissingKeys) {
    HeadlessPropertyBag bag;
    bag.Write(u"B", Variant(std::int16_t{1}), Variant(std::int16_t{0}));
    // "A" after "B" is not alphabetical, so a bag that sorted its keys would fail the comparison
    // below.
    bag.Write(u"A", Variant(u"x"), Variant(u""));
    // A value equal to its default leaves what is stored as it is.
    bag.Write(u"B", Variant(std::int16_t{0}), Variant(std::int16_t{0}));
    // Put takes no default and replaces the value where it stands: "B" goes from Integer 1 to Long
    // 2 but stays first.
    bag.Put(u"B", Variant(std::int32_t{2}));
    const std::vector<std::pair<Text, Variant>> expected{{u"B", Variant(std::int32_t{2})},
                                                         {u"A", Variant(u"x")}};
    EXPECT_EQ(bag.GetEntries(), expected);
    EXPECT_EQ(bag.Read(u"A", Variant(u"")), Variant(u"x"));
    // Keys differ by case, so "a" misses "A" and the caller's default comes back, a blank rather
    // than the stored "x".
    EXPECT_EQ(bag.Read(u"a", Variant(u" ")), Variant(u" "));
    bag.Clear();
    EXPECT_EQ(bag.Read(u"B", Variant(false)), Variant(false));
}

TEST(HeadlessSettingsStoreTest, HasSectionOnlyWhereAnEntryIs) {
    HeadlessSettingsStore store;
    EXPECT_FALSE(store.HasSection(u"Money", u"Values"));
    store.Put(u"Money", u"Values", u"FRF", u"6.5");
    // An empty key with an empty value still counts as an entry, so the section exists.
    store.Put(u"Money", u"Valuesx", u"", u"");
    store.Put(u"Moneyx", u"", u"A", u"1");
    // The pair "Mone" and "yValues" joins to the same letters as "Money" and "Values", so it
    // catches a lookup that merely concatenates the two names.
    const struct {
        const char16_t* app;
        const char16_t* section;
        bool has;
    } cases[] = {
        {u"Money", u"Values", true},
        {u"Money", u"Valuesx", true},
        {u"Moneyx", u"", true},
        // Application and section compare exactly and as a pair.
        {u"Money", u"Value", false},
        {u"money", u"Values", false},
        {u"Money", u"", false},
        {u"Mone", u"yValues", false},
        {u"", u"", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(TextToUtf8(row.app) + "|" + TextToUtf8(row.section));
        EXPECT_EQ(store.HasSection(row.app, row.section), row.has);
    }
    store.Clear();
    EXPECT_FALSE(store.HasSection(u"Money", u"Values"));
}

}  // namespace
}  // namespace vornel
