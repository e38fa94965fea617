// The plain typed-entry settings: stored as they come, notified once, applied at the next
// formatting.
#include "control_fixture.h"

namespace vornel {
namespace {

using testing_support::ControlTest;
using testing_support::Lines;

TEST_F(ControlTest, SettingsAreStoredUnchangedAndNotifiedByName) {
    New();

    Control().SetSigned(true);
    Control().SetIntegers(20);
    Control().SetDecimals(0);
    Control().SetAuthorizedChars(u"xyz");
    Control().SetOutputFormat(u"yyyy");

    // The whole list is compared in order, so a setter that notified twice or also reported Text
    // would fail here.
    EXPECT_EQ(Record(), (Lines{"changed Signed", "changed Integers", "changed Decimals",
                               "changed AuthorizedChars", "changed OutputFormat"}));
    EXPECT_TRUE(Control().GetSigned());
    EXPECT_EQ(Control().GetIntegers(), 20);
    EXPECT_EQ(Control().GetDecimals(), 0);
    EXPECT_EQ(Control().GetAuthorizedChars(), u"xyz");
    EXPECT_EQ(Control().GetOutputFormat(), u"yyyy");
}

TEST_F(ControlTest, OutOfRangeDigitCountsAreStoredAndStillFormat) {
    NewOfKind(InputKind::ebNumeric);
    Control().SetDecimals(-1);
    Control().SetIntegers(-3);
    EXPECT_EQ(Control().GetDecimals(), -1);
    EXPECT_EQ(Control().GetIntegers(), -3);

    // The setters above format nothing themselves; this write runs the formatting with -1 decimals
    // and -3 integers. Only a non-empty result is required, so the exact text for negative counts
    // is not pinned.
    Control().SetText(Variant(Text(u"12.7")));
    EXPECT_FALSE(State().DisplayText.empty());
}

TEST_F(ControlTest, SettingsTakeEffectOnlyAtNextFormatting) {
    NewOfKind(InputKind::ebNumeric);
    Control().SetText(Variant(Text(u"1.5")));

    Control().SetDecimals(3);
    // Still the two decimals in force when 1.5 was written: the setter touches neither the display
    // text nor the editor.
    EXPECT_EQ(State().DisplayText, u"1.50");
    EXPECT_EQ(Text2().GetText(), u"1.50");

    // Entering the field formats again, now with three decimals, so 1.5 shows as 1.500 without
    // another SetText.
    Focus();
    EXPECT_EQ(Text2().GetText(), u"1.500");
}

}  // namespace
}  // namespace vornel
