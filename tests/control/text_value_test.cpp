// Text and FormatedText: writing stores, formats, notifies and updates the editors; reading in
// Date mode brings RawText into its slashed form.
#include <string>

#include "control_fixture.h"

namespace vornel {
namespace {

using testing_support::ControlTest;
using testing_support::ExpectRuntimeError;
using testing_support::Lines;

Variant V(const char16_t* text) {
    return Variant(Text(text));
}

struct ShownTexts {
    Text text10, text11, text2;
    friend bool operator==(const ShownTexts&, const ShownTexts&) = default;
    friend std::ostream& operator<<(std::ostream& out, const ShownTexts& s) {
        return out << '"' << TextToUtf8(s.text10) << "\" \"" << TextToUtf8(s.text11) << "\" \""
                   << TextToUtf8(s.text2) << '"';
    }
};

class TextValueTest : public ControlTest {
protected:
    ShownTexts Shown3() { return {Text10().GetText(), Text11().GetText(), Text2().GetText()}; }
};

TEST_F(TextValueTest, AlphaKeepsBlanksInValueAndShowsThemOnlyLeading) {
    NewOfKind(InputKind::ebAlpa);

    Control().SetText(V(u"  abc  "));

    EXPECT_EQ(Record(), (Lines{"changed Text"}));
    EXPECT_EQ(State().RawText, u"  abc  ");
    EXPECT_EQ(Control().GetFormatedText(), V(u"  abc  "));
    EXPECT_EQ(Shown3(), (ShownTexts{u"  abc", u"  abc", u"0.00"}));
    EXPECT_EQ(Control().GetText(), V(u"  abc  "));
}

TEST_F(TextValueTest, NumericShowsFormattedInAllThreeEditors) {
    NewOfKind(InputKind::ebNumeric);

    Control().SetText(V(u"12,5"));

    EXPECT_EQ(Shown3(), (ShownTexts{u"12.50", u"12.50", u"12.50"}));
    EXPECT_EQ(Control().GetText(), V(u"12,5"));
    EXPECT_EQ(Control().GetFormatedText(), V(u"12.50"));
}

TEST_F(TextValueTest, DateBareDigitsReadBackSlashed) {
    NewOfKind(InputKind::ebDate);

    Control().SetText(V(u"251203"));

    EXPECT_EQ(Text10().GetText(), u"25/12/03");
    EXPECT_EQ(Control().GetText(), V(u"25/12/03"));
    EXPECT_EQ(State().RawText, u"25/12/03");
}

// The slashes count characters: a character beyond U+FFFF is one, never split in two. (The
// text formatted as Alpha before the kind changed, so it is not the invalid-date placeholder.)
// A text with a character beyond U+FFFF is no date text: a read in Date entry leaves it whole.
TEST_F(TextValueTest, DateReadKeepsCharactersWhole) {
    New();
    Control().SetText(V(u"a\U0001F600bc"));
    Control().SetInputType(static_cast<std::int16_t>(InputKind::ebDate));

    EXPECT_EQ(Control().GetText(), V(u"a\U0001F600bc"));
}

TEST_F(TextValueTest, DateImpossibleDayReadsAsNoDate) {
    NewOfKind(InputKind::ebDate);

    Control().SetText(V(u"31/02/03"));

    EXPECT_EQ(Control().GetFormatedText(), V(u"  /  /  "));
    EXPECT_EQ(Text10().GetText(), u"  /  /");
    EXPECT_EQ(Text11().GetText(), u"  /  /");
    EXPECT_EQ(Control().GetText(), V(u"00:00:00"));
    EXPECT_EQ(Record(), (Lines{"changed Text"}));  // reading notifies nothing
}

// Separators are unified before slashes are inserted, so other separators read back whole.
TEST_F(TextValueTest, DateWithOtherSeparatorsReadsBackUnified) {
    struct Row {
        const char16_t* set;
        const char16_t* read;
    };
    const Row rows[] = {
        {u"25.12.2003", u"25/12/2003"},
        {u"-251203", u"25/12/03"},
        {u"25-12-03", u"25/12/03"},
        {u"25/12/03", u"25/12/03"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(TextToUtf8(row.set));
        NewOfKind(InputKind::ebDate);
        Control().SetText(V(row.set));
        EXPECT_EQ(Control().GetFormatedText(), V(u"25/12/03"));
        EXPECT_EQ(Control().GetText(), V(row.read));
    }
}

// The date rules are for texts of digits and date separators (blanks around allowed); a read
// leaves every other text as it is, even when it shows as no date.
TEST_F(TextValueTest, DateReadLeavesOtherTextsAsTheyAre) {
    struct Row {
        const char16_t* set;
        const char16_t* read;
    };
    const Row rows[] = {
        // Not date texts: kept.
        {u"hello world", u"hello world"},
        {u"abc", u"abc"},
        {u"12a34", u"12a34"},
        {u"12:30", u"12:30"},
        {u"25 12 03", u"25 12 03"},
        {u"+-251203x", u"+-251203x"},
        // Date texts: slashes, or the no-date value, as before.
        {u"", u"00:00:00"},
        {u" 251203 ", u"00:00:00"},
        {u"2512", u"00:00:00"},
        {u"+25.12.2003", u"25/12/2003"},
        {u"99-99-99", u"00:00:00"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(TextToUtf8(row.set));
        NewOfKind(InputKind::ebDate);
        Control().SetText(V(row.set));
        EXPECT_EQ(Control().GetText(), V(row.read));
        EXPECT_EQ(Control().GetText(), V(row.read));
    }
}

// Switching an Alpha field to Date and back: reading Text in between changes nothing.
TEST_F(TextValueTest, AlphaTextSurvivesAReadInDateMode) {
    NewOfKind(InputKind::ebAlpa);
    Control().SetText(V(u"hello world"));
    Control().SetInputType(2);
    EXPECT_EQ(Control().GetText(), V(u"hello world"));
    Focus();
    Blur();
    Control().SetInputType(0);
    EXPECT_EQ(Control().GetText(), V(u"hello world"));
    EXPECT_EQ(State().RawText, u"hello world");
}

// The same rule applies when the user leaves a date typed with the other separators.
TEST_F(TextValueTest, DateSetWithPointsIsSlashedOnLeaving) {
    NewOfKind(InputKind::ebDate);
    Control().SetText(V(u"25.12.2003"));
    Focus();
    Blur();
    EXPECT_EQ(State().RawText, u"25/12/2003");
    Focus();
    EXPECT_EQ(Text10().GetText(), u"25/12/2003");
}

TEST_F(TextValueTest, DateNoDateWhileEditingShowsMaskInBothText1) {
    NewOfKind(InputKind::ebDate);
    Focus();
    Record();

    Control().SetText(V(u"00:00:00"));

    EXPECT_EQ(Text10().GetText(), u"--/--/--");
    EXPECT_EQ(Text11().GetText(), u"--/--/--");
    EXPECT_EQ(Text10().GetSelection(), (Selection{0, 8}));
    EXPECT_EQ(Text11().GetSelection(), (Selection{0, 8}));
    // Each editor write is taken as input: RawText becomes the mask.
    EXPECT_EQ(State().RawText, u"--/--/--");
    EXPECT_EQ(State().DisplayText, u"  /  /  ");
    EXPECT_EQ(Record(),
              (Lines{"changed Text", "changed Text", "Change", "changed Text", "Change"}));
}

TEST_F(TextValueTest, CurrencyWriteConverts) {
    NewOfKind(InputKind::ebCurrency);

    Control().SetText(V(u"100"));

    EXPECT_EQ(Shown3(), (ShownTexts{u"100.00", u"100.00", u"100.00"}));
    EXPECT_EQ(Control().GetConvValue(), Variant(Currency::FromTenThousandths(152400)));
    EXPECT_EQ(Text2().GetToolTipText(), u"15.24 EUR/-0.03");
}

// While editing, each write's change handling copies the trimmed text back into RawText.
TEST_F(TextValueTest, CurrencyWriteWhileEditingTakesTrimmedText) {
    NewOfKind(InputKind::ebCurrency);
    Focus();
    Record();

    Control().SetText(V(u" 100 "));

    EXPECT_EQ(State().RawText, u"100");
    EXPECT_EQ(Shown3(), (ShownTexts{u"100", u"100", u"100"}));
    EXPECT_EQ(Text10().GetSelection(), (Selection{0, 3}));
    EXPECT_EQ(Text2().GetSelection(), (Selection{0, 0}));  // Text2's selection is not touched
    EXPECT_EQ(State().ConvertedValue, Currency::FromTenThousandths(152400));
    EXPECT_EQ(Record(), (Lines{"changed Text", "changed Text", "Change", "changed Text", "Change",
                               "changed Text", "Change"}));
}

// A Currency text whose conversion overflows is refused whole, editing or not: the error
// reaches the host and nothing changes, no notification, no editor, no conversion.
TEST_F(TextValueTest, CurrencyWriteThatOverflowsChangesNothing) {
    const Text tooLarge = u"1e309";
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "editing" : "not editing");
        NewOfKind(InputKind::ebCurrency);
        Control().SetMoneyRef(0);
        Control().SetMoneyTarget(11);
        Control().SetText(V(u"100"));
        if (editing) {
            Focus();
        }
        const ShownTexts before = Shown3();
        const Text rawText = State().RawText;
        const Text displayText = State().DisplayText;
        Record();
        for (const TextView amount :
             {TextView(tooLarge), TextView(u"477000000000"), TextView(u"922337203685478")}) {
            SCOPED_TRACE(TextToUtf8(amount));
            ExpectRuntimeError([&] { Control().SetText(Variant(Text(amount))); },
                               ErrorCode::kOverflow);
            EXPECT_EQ(Record(), Lines{});
            EXPECT_EQ(State().RawText, rawText);
            EXPECT_EQ(State().DisplayText, displayText);
            EXPECT_EQ(Shown3(), before);
            EXPECT_EQ(State().ConvertedValue, Currency::FromTenThousandths(193'627'0000));
            EXPECT_EQ(Text2().GetToolTipText(), u"193627 ITL/0");
        }
        // The largest amount that converts is taken.
        Control().SetText(V(u"476000000000"));
        EXPECT_EQ(State().ConvertedValue, Currency::FromTenThousandths(921'664'520'000'000'0000));
    }
}

// A currency index outside the table is a setting, not the amount: the text is taken and the
// conversion fails after the editors are written, as before.
TEST_F(TextValueTest, CurrencyWriteWithABadIndexTakesTheText) {
    NewOfKind(InputKind::ebCurrency);
    Control().SetMoneyTarget(16);
    const Text before = State().RawText;
    // An amount that overflows is still refused first.
    ExpectRuntimeError([&] { Control().SetText(V(u"1e309")); }, ErrorCode::kOverflow);
    EXPECT_EQ(State().RawText, before);
    ExpectRuntimeError([&] { Control().SetText(V(u"50")); }, ErrorCode::kSubscriptOutOfRange);
    EXPECT_EQ(State().RawText, u"50");
    EXPECT_EQ(Shown3(), (ShownTexts{u"50.00", u"50.00", u"50.00"}));
    EXPECT_EQ(State().ConvertedValue, Currency{});
}

TEST_F(TextValueTest, AlphaWriteWhileEditingSelectsInBothText1) {
    New();
    Focus();

    Control().SetText(V(u"abc  "));

    EXPECT_EQ(State().RawText, u"abc");
    EXPECT_EQ(Text10().GetSelection(), (Selection{0, 3}));
    EXPECT_EQ(Text11().GetSelection(), (Selection{0, 3}));
    EXPECT_EQ(Text2().GetText(), u"0.00");
}

// A failing conversion ends the write with its error; the new text stays, the last conversion
// too.
TEST_F(TextValueTest, CurrencyWriteWithBadIndexRaisesToCaller) {
    NewOfKind(InputKind::ebCurrency);
    Control().SetText(V(u"100"));
    Control().SetMoneyRef(16);
    Record();

    ExpectRuntimeError([&] { Control().SetText(V(u"200")); }, ErrorCode::kSubscriptOutOfRange);

    EXPECT_EQ(Record(), (Lines{"changed Text"}));
    EXPECT_EQ(State().RawText, u"200");
    EXPECT_EQ(Text2().GetText(), u"200.00");
    EXPECT_EQ(State().ConvertedValue, Currency::FromTenThousandths(152400));
    EXPECT_EQ(Text2().GetToolTipText(), u"15.24 EUR/-0.03");
}

TEST_F(TextValueTest, CurrencyWriteBeyondRangeRaisesOverflowToCaller) {
    NewOfKind(InputKind::ebCurrency);
    ExpectRuntimeError([&] { Control().SetText(V(u"1e16")); }, ErrorCode::kOverflow);
    EXPECT_EQ(State().ConvertedValue, Currency{});
}

TEST_F(TextValueTest, NonTextValuesAreStoredAsTheirTextForm) {
    New();
    Control().SetText(Variant(std::int32_t{42}));
    EXPECT_EQ(State().RawText, u"42");
    Control().SetText(Variant(true));
    EXPECT_EQ(State().RawText, u"True");
}

TEST_F(TextValueTest, NullIsRefusedWithNothingChanged) {
    New();
    ExpectRuntimeError([&] { Control().SetText(Variant(Null{})); }, ErrorCode::kInvalidUseOfNull);
    EXPECT_EQ(State().RawText, u"Ostrel1");
    EXPECT_EQ(Record(), Lines{});
}

TEST_F(TextValueTest, OneMegabyteOfTextInEveryKind) {
    const Text big(1 << 20, u'7');
    const InputKind kinds[] = {InputKind::ebAlpa, InputKind::ebNumeric, InputKind::ebDate};
    for (const InputKind kind : kinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        NewOfKind(kind);
        Control().SetText(Variant(big));
        EXPECT_EQ(State().RawText.size(), big.size());
        EXPECT_EQ(Control().GetText().Get<Text>().size(),
                  kind == InputKind::ebDate ? std::size_t{8} : big.size());
    }
}

}  // namespace
}  // namespace vornel
