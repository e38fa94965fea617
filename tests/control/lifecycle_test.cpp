// Creation and the defaults of a new instance.
#include "control_fixture.h"

namespace vornel {
namespace {

using testing_support::ControlTest;
using testing_support::Lines;

// Create is used without InitProperties, so the Text1 editors still show their design texts and
// the fields have not received the defaults that the next test expects.
TEST_F(ControlTest, EditorsHaveTheirFixedSettings) {
    m_instance = &m_form.Create(u"Fresh");
    EXPECT_EQ(Text10().GetText(), u"Text1(0)");
    EXPECT_EQ(Text11().GetText(), u"Text1(1)");
    EXPECT_EQ(Text2().GetText(), u"0.00");
    EXPECT_FALSE(Text10().GetDesign().multiLine);
    EXPECT_TRUE(Text11().GetDesign().multiLine);
    EXPECT_EQ(Text11().GetDesign().scrollBars, ScrollBars::kVertical);
    EXPECT_EQ(Text2().GetDesign().alignment, Alignment::kRight);
    EXPECT_TRUE(Text10().IsVisible());
    EXPECT_TRUE(Text11().IsVisible());
    EXPECT_FALSE(Text2().IsVisible());
    // Initialize laid them over the control.
    EXPECT_EQ(Text2().GetGeometry(), (Rect{0, 0, 5160, 1200}));
    // All fields start zeroed.
    EXPECT_EQ(State().Integers, 0);
    EXPECT_EQ(State().OutputFormat, u"");
}

TEST_F(ControlTest, NewInstanceTakesDefaults) {
    New(u"  Amount  ");

    // The padded name is trimmed before it is stored, so RawText holds "Amount" as well, while
    // DisplayText stays empty.
    EXPECT_EQ(Text10().GetText(), u"Amount");
    EXPECT_EQ(Text11().GetText(), u"Amount");
    EXPECT_EQ(Text2().GetText(), u"0.00");
    EXPECT_EQ(State().RawText, u"Amount");
    EXPECT_EQ(State().DisplayText, u"");
    EXPECT_FALSE(State().Editing);
    EXPECT_EQ(State().InputType, InputKind::ebAlpa);
    EXPECT_FALSE(State().Signed);
    EXPECT_EQ(State().EditorIndex, 0);
    EXPECT_EQ(State().Integers, 9);
    EXPECT_EQ(State().Decimals, 2);
    EXPECT_EQ(State().AuthorizedChars, u"");
    EXPECT_EQ(State().OutputFormat, u"dd/mm/yy");
    // MoneyRef is an index into the currency table: 7 selects the slot whose rate is checked
    // below.
    EXPECT_EQ(State().MoneyRef, 7);
    EXPECT_EQ(State().MoneyTarget, 0);
    EXPECT_EQ(State().ConvertedValue, Currency{});
    EXPECT_EQ(State().Rates(7), 6.55957);
    EXPECT_EQ(State().CurrencyCodes(15), u"SEC");
    // With nothing converted yet, the getter gives a Currency of zero, not an empty Variant.
    EXPECT_EQ(Control().GetConvValue(), Variant(Currency{}));
}

TEST_F(ControlTest, InitPropertiesNotifiesNothing) {
    m_instance = &m_form.Create(u"Quiet");
    // Reading the record here discards what Create noted, so the next reading covers
    // InitProperties alone.
    Record();
    Control().InitProperties();
    EXPECT_EQ(Record(), Lines{});
}

TEST_F(ControlTest, RatesComeFromTheSettingsStore) {
    // The rate must be stored before New, because the table is filled while the instance takes its
    // defaults. The text "6.5" then replaces the built-in 6.55957 in slot 7.
    m_form.GetSettingsStore().Put(u"Money", u"Values", u"FRF", u"6.5");
    New();
    EXPECT_EQ(State().Rates(7), 6.5);
}

// The whole table is loaded, the refused rate left at its built-in value, and the error still
// ends InitProperties for the container.
TEST_F(ControlTest, BadStoredRateEndsInitPropertiesWithTypeMismatch) {
    m_form.GetSettingsStore().Put(u"Money", u"Values", u"DEM", u"abc");
    // FRF fills slot 7, after DEM in slot 3, so finding 6.5 there shows that loading went on past
    // the refused entry.
    m_form.GetSettingsStore().Put(u"Money", u"Values", u"FRF", u"6.5");
    // Creating the instance outside the try leaves m_instance set, so its state can still be read
    // after InitProperties throws.
    m_instance = &m_form.Create(u"Bad");
    try {
        Control().InitProperties();
        // Reached only when InitProperties returns normally; without it the test would pass with
        // no error raised.
        ADD_FAILURE() << "no runtime error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.GetCode(), ErrorCode::kTypeMismatch);
        EXPECT_STREQ(error.what(),
                     "Type mismatch: the stored rate of DEM, \"abc\", is refused; its built-in "
                     "rate is used");
    }
    // The default MoneyRef is in place despite the error.
    EXPECT_EQ(State().MoneyRef, 7);
    // Slot 3 keeps its built-in rate because "abc" is not a number; slot 15 had no stored value at
    // all.
    EXPECT_EQ(State().Rates(3), 1.95583);
    EXPECT_EQ(State().Rates(7), 6.5);
    EXPECT_EQ(State().Rates(15), 9.48803);
}

}  // namespace
}  // namespace vornel
