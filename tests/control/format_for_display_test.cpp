// FormatForDisplay picks the formatter of the kind of entry.
#include "control_fixture.h"
#include "platform/key_codes.h"

namespace vornel {
namespace {

using testing_support::ControlTest;
using testing_support::Lines;

TEST_F(ControlTest, FormatsByKind) {
    New();
    EXPECT_EQ(Control().FormatForDisplay(u"12,5  "), u"12,5  ");  // Alpha: unchanged
    Control().SetInputType(9);
    EXPECT_EQ(Control().FormatForDisplay(u"12,5  "), u"12,5  ");
    Control().SetInputType(1);
    EXPECT_EQ(Control().FormatForDisplay(u"12,5"), u"12.50");
    Control().SetInputType(3);
    EXPECT_EQ(Control().FormatForDisplay(u"-3"), u"-3.00");
    Control().SetInputType(2);
    EXPECT_EQ(Control().FormatForDisplay(u"251203"), u"25/12/03");
    EXPECT_EQ(Control().FormatForDisplay(u"31/02/03"), u"  /  /  ");
}

TEST_F(ControlTest, NumbersUseTheLocaleSeparator) {
    NewOfKind(InputKind::ebNumeric);
    m_form.SetLocale(Locale{u','});
    EXPECT_EQ(Control().FormatForDisplay(u"12.5"), u"12,50");
}

// An empty OutputFormat is filled in by the date formatter, without notification.
TEST_F(ControlTest, EmptyOutputFormatBecomesDefaultSilently) {
    NewOfKind(InputKind::ebDate);
    Control().SetOutputFormat(u"");
    Record();

    EXPECT_EQ(Control().FormatForDisplay(u"1/2/2003"), u"01/02/03");

    EXPECT_EQ(Control().GetOutputFormat(), u"dd/mm/yy");
    EXPECT_EQ(Record(), Lines{});
}

// Under a "," locale the amount read back from Text2 is the amount written there.
TEST_F(ControlTest, CurrencyConvertsUnderCommaLocale) {
    NewOfKind(InputKind::ebCurrency);
    m_form.SetLocale(Locale{u','});
    Focus();
    Type(u"100");
    Blur();
    EXPECT_EQ(Text2().GetText(), u"100,00");
    EXPECT_EQ(State().ConvertedValue, Currency::FromTenThousandths(152400));
    EXPECT_EQ(Text2().GetToolTipText(), u"15,24 EUR/-0,03");
}

// While the user edits, RawText follows the editor through every kind of write (typed keys at
// the end and inside, typing over a selection, backspace, Delete, paste, undo), and FormatedText,
// formatted only when read, is what formatting the editor's text gives at every step.
TEST_F(ControlTest, RawTextAndFormatedTextFollowEveryEdit) {
    struct Row {
        InputKind kind;
        const char16_t* typed;
        const char16_t* pasted;
    };
    const Row rows[] = {
        {InputKind::ebAlpa, u"hello", u"xy"},
        {InputKind::ebNumeric, u"12345", u"67"},
        {InputKind::ebDate, u"251203", u"1"},
        {InputKind::ebCurrency, u"1250", u"9"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.kind));
        NewOfKind(row.kind);
        Focus();
        const auto check = [&](const char* step) {
            SCOPED_TRACE(step);
            const Text shown = Shown().GetText();
            EXPECT_EQ(Control().GetFormatedText(), Variant(Control().FormatForDisplay(shown)));
            EXPECT_EQ(State().RawText, shown);
        };
        Type(row.typed);
        check("typed at the end");
        Select(1, 0);
        Type(u"3");
        check("typed inside");
        Select(2, 2);
        Type(u"4");
        check("typed over a selection");
        Key(keys::kBackspaceKey, 0, keys::kBackspace);
        check("backspace");
        Select(0, 0);
        Key(keys::kDeleteKey, 0, std::nullopt);
        check("delete");
        m_form.GetClipboard().SetText(row.pasted);
        Select(1, 1);
        CtrlV();
        check("paste");
        Key(90, 2, 26);
        check("undo");
        Type(u"5");
        check("typed after the undo");
    }
}

// A key formats DisplayText with the settings and the locale of its time: a later change of
// them shows at the next key, as when every key formatted at once.
TEST_F(ControlTest, FormatedTextKeepsTheSettingsOfTheLastKey) {
    NewOfKind(InputKind::ebNumeric);
    Focus();
    Type(u"12");
    Control().SetDecimals(3);
    m_form.SetLocale(Locale{u','});
    EXPECT_EQ(Control().GetFormatedText(), Variant(Text(u"12.00")));
    Type(u"5");
    EXPECT_EQ(Control().GetFormatedText(), Variant(Text(u"125,000")));

    NewOfKind(InputKind::ebDate);
    m_form.SetLocale(Locale{});
    Focus();
    Type(u"251203");
    Control().SetOutputFormat(u"yy-mm-dd");
    EXPECT_EQ(State().DisplayText, u"25/12/03");
    Select(0, 1);
    Type(u"1");
    EXPECT_EQ(State().DisplayText, u"03-12-15");
}

}  // namespace
}  // namespace vornel
