// The editing cycle: focus gained and lost, change handling, the Editing flag, and the Currency
// conversion on leaving Text2.
#include "control_fixture.h"
#include "format/devav_modules.h"

namespace vornel {
namespace {

using testing_support::ControlTest;
using testing_support::Lines;

// The Overview's typical edit: a Currency control with the defaults (FRF into EUR).
TEST_F(ControlTest, TypicalCurrencyEdit) {
    NewOfKind(InputKind::ebCurrency);

    // Entering shows the formatted value, all selected.
    Focus();
    EXPECT_EQ(Text2().GetText(), u"0.00");
    EXPECT_EQ(Text2().GetSelection(), (Selection{0, 4}));
    EXPECT_TRUE(State().Editing);
    EXPECT_EQ(Record(), Lines{});

    // Each digit: KeyPress, then Change before and after the editor inserts it.
    Type(u"100");
    const Lines perKey = {"KeyPress", "changed Text", "Change", "changed Text", "Change"};
    Lines expected;
    for (const char* code : {"49", "48", "48"}) {
        expected.push_back(std::string("KeyDown ") + code + " 0");
        expected.push_back(std::string("KeyPress ") + code);
        expected.insert(expected.end(), perKey.begin() + 1, perKey.end());
        expected.push_back(std::string("KeyUp ") + code + " 0");
    }
    EXPECT_EQ(Record(), expected);
    EXPECT_EQ(State().RawText, u"100");
    EXPECT_EQ(State().DisplayText, u"100.00");

    // Leaving shows the formatted value and converts it.
    Blur();
    EXPECT_FALSE(State().Editing);
    EXPECT_EQ(Text2().GetText(), u"100.00");
    EXPECT_EQ(State().ConvertedValue, Currency::FromTenThousandths(152400));
    EXPECT_EQ(Text2().GetToolTipText(), u"15.24 EUR/-0.03");
    EXPECT_EQ(Record(), Lines{});

    // The host reads the three values.
    EXPECT_EQ(Control().GetText(), Variant(Text(u"100")));
    EXPECT_EQ(Control().GetFormatedText(), Variant(Text(u"100.00")));
    EXPECT_EQ(Control().GetConvValue(), Variant(Currency::FromTenThousandths(152400)));
}

TEST_F(ControlTest, EnteringAndLeavingWithoutTypingRaisesNothing) {
    const InputKind kinds[] = {InputKind::ebAlpa, InputKind::ebNumeric, InputKind::ebDate,
                               InputKind::ebCurrency};
    for (const InputKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        NewOfKind(kind);
        Focus();
        Blur();
        EXPECT_EQ(Record(), Lines{});
    }
}

TEST_F(ControlTest, Text1ShowsRawTextRightTrimmedAndSelected) {
    New();
    Control().SetText(u"  ab  ");
    Focus();
    EXPECT_EQ(Text10().GetText(), u"  ab");
    EXPECT_EQ(Text10().GetSelection(), (Selection{0, 4}));

    // Trailing blanks typed stay in RawText, not in what is shown after leaving.
    Text10().UserSelect(4, 0);
    Type(u"c ");
    EXPECT_EQ(State().RawText, u"  abc ");
    Blur();
    EXPECT_EQ(Text10().GetText(), u"  abc");
    EXPECT_EQ(State().RawText, u"  abc ");
    Focus();
    EXPECT_EQ(Text10().GetText(), u"  abc");
}

TEST_F(ControlTest, TypedDateGetsSlashesOnLeaving) {
    NewOfKind(InputKind::ebDate);
    Control().SetText(u"");
    Focus();

    Type(u"010203");
    Blur();

    EXPECT_EQ(Text10().GetText(), u"01/02/03");
    EXPECT_EQ(State().RawText, u"01/02/03");
    Focus();
    EXPECT_EQ(Text10().GetText(), u"01/02/03");
    EXPECT_EQ(Text10().GetSelection(), (Selection{0, 8}));
}

TEST_F(ControlTest, InvalidDateBecomesNoDateAndShowsMaskOnEntering) {
    NewOfKind(InputKind::ebDate);
    Control().SetText(u"");
    Focus();

    // A text that is no date.
    Type(u"99/99/99");
    Blur();
    EXPECT_EQ(Text10().GetText(), u"  /  /");
    EXPECT_EQ(State().RawText, u"00:00:00");

    // Entering again shows the input mask, all selected, so the first key replaces it.
    Focus();
    EXPECT_EQ(Text10().GetText(), u"--/--/--");
    EXPECT_EQ(Text10().GetSelection(), (Selection{0, 8}));

    // Leaving without typing keeps the no-date value.
    Blur();
    EXPECT_EQ(State().RawText, u"00:00:00");
    Record();

    Focus();
    Type(u"1");
    EXPECT_EQ(State().RawText, u"1");
}

TEST_F(ControlTest, NoDateValueIsShownAsItIsOutsideDateMode) {
    New();
    Control().SetText(u"00:00:00");
    Focus();
    EXPECT_EQ(Text10().GetText(), u"00:00:00");
}

TEST_F(ControlTest, NumericLeavingReformatsWithoutConverting) {
    NewOfKind(InputKind::ebNumeric);
    Focus();
    Type(u"12.");
    Blur();

    EXPECT_EQ(Text2().GetText(), u"12.00");
    EXPECT_EQ(State().RawText, u"12.");
    EXPECT_EQ(State().ConvertedValue, Currency{});
    EXPECT_EQ(Text2().GetToolTipText(), u"");
}

TEST_F(ControlTest, CurrencyLeavingConvertsEveryTime) {
    NewOfKind(InputKind::ebCurrency);
    Control().SetText(u"100");
    Control().SetMoneyTarget(CurrencyIndex(u"DEM"));
    Focus();
    Blur();

    EXPECT_EQ(Text2().GetToolTipText(), u"29.82 DEM/0.02");
}

// A failed conversion on leaving loses nothing: the focus change completes, the last result and
// tooltip stay, the editor shows the formatted value, and the host learns why.
TEST_F(ControlTest, OverflowOnLeavingIsReportedAndKeepsLastConversion) {
    NewOfKind(InputKind::ebCurrency);
    Control().SetText(u"100");
    Focus();
    Type(u"1000000000000000");  // beyond Currency's range
    Record();

    Blur();

    EXPECT_EQ(Record(), (Lines{"ValidateError \"Overflow\""}));
    EXPECT_FALSE(State().Editing);
    EXPECT_EQ(Text2().GetText(), u"1000000000000000.00");
    EXPECT_EQ(State().ConvertedValue, Currency::FromTenThousandths(152400));
    EXPECT_EQ(Text2().GetToolTipText(), u"15.24 EUR/-0.03");
    EXPECT_EQ(m_form.GetFocusedEditor(), nullptr);
}

TEST_F(ControlTest, IndexOutOfRangeOnLeavingIsReportedAndKeepsLastConversion) {
    NewOfKind(InputKind::ebCurrency);
    Control().SetText(u"100");
    Control().SetMoneyTarget(16);
    Focus();
    Type(u"5");
    Record();

    Blur();

    EXPECT_EQ(Record(), (Lines{"ValidateError \"Subscript out of range\""}));
    EXPECT_EQ(State().ConvertedValue, Currency::FromTenThousandths(152400));
    EXPECT_EQ(Text2().GetToolTipText(), u"15.24 EUR/-0.03");
    EXPECT_EQ(Text2().GetText(), u"5.00");

    // A valid target again: the next focus loss converts.
    Control().SetMoneyTarget(0);
    Focus();
    Blur();
    EXPECT_EQ(Text2().GetToolTipText(), u"0.76 EUR/-0.01");
}

// Any change of any editor's text while Editing counts as input, a hidden editor's too.
TEST_F(ControlTest, ChangeOfHiddenEditorWhileEditingIsInput) {
    NewOfKind(InputKind::ebNumeric);
    Focus();
    Record();

    Text10().SetText(u"42");

    EXPECT_EQ(Record(), (Lines{"changed Text", "Change"}));
    EXPECT_EQ(State().RawText, u"42");
    EXPECT_EQ(State().DisplayText, u"42.00");
}

TEST_F(ControlTest, ChangeWhileNotEditingLeavesRawTextAlone) {
    New();
    Text10().SetText(u"other");
    EXPECT_EQ(State().RawText, u"Ostrel1");
    EXPECT_EQ(Record(), Lines{});
}

// What the user typed stays the value once the field is left, whatever then writes the editor
// that held it: RawText is that editor's text only while the user edits.
TEST_F(ControlTest, TheTypedValueOutlivesTheEditorThatHeldIt) {
    NewOfKind(InputKind::ebNumeric);
    Focus();
    Type(u"12.5");
    EXPECT_EQ(State().RawText, u"12.5");
    Blur();
    EXPECT_EQ(Shown().GetText(), u"12.50");
    Shown().SetText(u"99");
    EXPECT_EQ(State().RawText, u"12.5");
    EXPECT_EQ(Control().GetText().ToText(Locale{}), u"12.5");
    Focus();
    EXPECT_EQ(Shown().GetText(), u"12.50");
}

// A key's direct change handling runs on the unchanged text; it still shows what a setting
// changed since the previous key makes of it.
TEST_F(ControlTest, DirectChangeHandlingFormatsWithSettingsChangedSinceTheLastKey) {
    struct SettingCase {
        const char* name;
        InputKind kind;
        TextView typed;
        void (*change)(Ostrel& control, HeadlessForm& form);
        TextView key;
        Lines shown;  // FormatedText at the key's two Change events
    };
    const SettingCase cases[] = {
        {"Decimals",
         InputKind::ebNumeric,
         u"12",
         [](Ostrel& control, HeadlessForm&) { control.SetDecimals(3); },
         u"3",
         {"12.000", "123.000"}},
        {"OutputFormat",
         InputKind::ebDate,
         u"01/02/03",
         [](Ostrel& control, HeadlessForm&) { control.SetOutputFormat(u"yyyy"); },
         u"/",
         {"2003", "  /  /  "}},
        {"EmptyOutputFormat",
         InputKind::ebDate,
         u"01/02/03",
         [](Ostrel& control, HeadlessForm&) { control.SetOutputFormat(u""); },
         u"/",
         {"01/02/03", "  /  /  "}},
        {"Locale",
         InputKind::ebCurrency,
         u"1.5",
         [](Ostrel&, HeadlessForm& form) { form.SetLocale(Locale{u','}); },
         u"0",
         {"1,50", "1,50"}},
        {"InputType",
         InputKind::ebAlpa,
         u"1.5",
         [](Ostrel& control, HeadlessForm&) { control.SetInputType(1); },
         u"0",
         {"1.50", "0.00"}},
    };
    for (const SettingCase& row : cases) {
        SCOPED_TRACE(row.name);
        m_form.SetLocale(Locale{});
        NewOfKind(row.kind);
        Focus();
        Type(row.typed);
        row.change(Control(), m_form);
        // An InputType assignment may show another editor, which takes the focus and shows the
        // value selected: the key replaces it there.
        Lines shown;
        m_recorder.SetHook(
            [&shown](HeadlessInstance& instance, const std::string& event, std::span<Variant>) {
                if (event == "Change") {
                    shown.push_back(Utf8(instance.GetControl().GetFormatedText().ToText(Locale{})));
                }
            });
        Type(row.key);
        m_recorder.SetHook(nullptr);
        EXPECT_EQ(shown, row.shown);
    }
}

// Focus moving to another instance runs the losing instance's handlers first.
TEST_F(ControlTest, FocusMovingBetweenInstancesClearsEditingOfTheFirst) {
    HeadlessInstance& first = New(u"First");
    m_form.Focus(first.GetShownEditor());
    HeadlessInstance& second = New(u"Second");
    m_form.Focus(second.GetShownEditor());

    EXPECT_FALSE(StateInspector(first.GetControl()).Record().Editing);
    EXPECT_TRUE(StateInspector(second.GetControl()).Record().Editing);
}

}  // namespace
}  // namespace vornel
