// Clipboard keys and the control's key preview.
#include "control_fixture.h"

namespace vornel {
namespace {

using testing_support::ControlTest;
using testing_support::Lines;

class ClipboardKeysTest : public ControlTest {
protected:
    // An Alpha instance whose focused Text1(0) holds `text` with the given selection.
    void Start(TextView text, std::int32_t start, std::int32_t length) {
        New();
        Control().SetText(Variant(Text(text)));
        Focus();
        Select(start, length);
        Record();
    }
    HeadlessClipboard& Clipboard() { return m_form.GetClipboard(); }
};

TEST_F(ClipboardKeysTest, CutTakesSelectionAndLeavesCaret) {
    Start(u"abcdef", 1, 3);

    CtrlX();

    EXPECT_EQ(Clipboard().GetText(), Text(u"bcd"));
    EXPECT_EQ(Text10().GetText(), u"aef");
    EXPECT_EQ(Text10().GetSelection(), (Selection{1, 0}));
    EXPECT_EQ(State().RawText, u"aef");
    // The key-down still reaches the host; its control character does not reach the filter.
    EXPECT_EQ(Record(), (Lines{"changed Text", "Change", "KeyDown 88 2", "KeyUp 88 2"}));
}

TEST_F(ClipboardKeysTest, CopyLeavesTextAndSelection) {
    Start(u"abcdef", 2, 2);

    CtrlC();

    EXPECT_EQ(Clipboard().GetText(), Text(u"cd"));
    EXPECT_EQ(Text10().GetText(), u"abcdef");
    EXPECT_EQ(Text10().GetSelection(), (Selection{2, 2}));
    EXPECT_EQ(Record(), (Lines{"KeyDown 67 2", "KeyUp 67 2"}));
}

TEST_F(ClipboardKeysTest, CopyOfEmptySelectionPutsEmptyText) {
    Start(u"abc", 1, 0);
    CtrlC();
    EXPECT_EQ(Clipboard().GetText(), Text());
}

TEST_F(ClipboardKeysTest, PasteInsertsAtCaretOrReplacesSelection) {
    Start(u"abc", 1, 0);
    Clipboard().SetText(u"XY");
    CtrlV();
    EXPECT_EQ(Text10().GetText(), u"aXYbc");
    EXPECT_EQ(Text10().GetSelection(), (Selection{3, 0}));
    EXPECT_EQ(Record(), (Lines{"changed Text", "Change", "KeyDown 86 2", "KeyUp 86 2"}));

    Select(0, 3);
    CtrlV();
    EXPECT_EQ(Text10().GetText(), u"XYbc");
    EXPECT_EQ(State().RawText, u"XYbc");
}

// Pasted text meets the field's rules as typed text does: one refused character and nothing is
// pasted, the host told once why.
TEST_F(ClipboardKeysTest, PasteIsJudgedAsTyped) {
    Start(u"", 0, 0);
    Control().SetAuthorizedChars(u"abc");
    Clipboard().SetText(u"abXc");
    Record();
    CtrlV();
    EXPECT_EQ(State().RawText, u"");
    EXPECT_EQ(Record(),
              (Lines{"ValidateError \"UnAuthorized Char\"", "KeyDown 86 2", "KeyUp 86 2"}));

    Clipboard().SetText(u"cab");
    CtrlV();
    EXPECT_EQ(State().RawText, u"cab");
    EXPECT_EQ(Record(), (Lines{"changed Text", "Change", "KeyDown 86 2", "KeyUp 86 2"}));
}

TEST_F(ClipboardKeysTest, PasteWithoutClipboardTextRemovesSelection) {
    Start(u"abcdef", 1, 2);
    Clipboard().Clear();
    CtrlV();
    EXPECT_EQ(Text10().GetText(), u"adef");
    EXPECT_EQ(Text10().GetSelection(), (Selection{1, 0}));
}

TEST_F(ClipboardKeysTest, CtrlWithShiftOrAltDoesNothing) {
    Start(u"abcdef", 1, 3);
    Clipboard().SetText(u"keep");
    Key(86, 3, 22);  // Ctrl+Shift+V
    Key(67, 6, 3);   // Ctrl+Alt+C
    EXPECT_EQ(Clipboard().GetText(), Text(u"keep"));
    EXPECT_EQ(Text10().GetText(), u"abcdef");
    // Not handled, so their control characters are refused as typed characters.
    EXPECT_EQ(Record(), (Lines{"KeyDown 86 3", "ValidateError \"Invalid Char\"", "KeyUp 86 3",
                               "KeyDown 67 6", "ValidateError \"Invalid Char\"", "KeyUp 67 6"}));
}

// Only the character that follows a handled clipboard key is consumed.
TEST_F(ClipboardKeysTest, OtherControlCharactersAreStillRefused) {
    Start(u"abc", 0, 0);
    Key(65, 0, 24);  // 24 without a Ctrl+X before it
    CtrlC();
    Key(66, 0, 3);  // a key-down in between: its 3 is no clipboard key's
    EXPECT_EQ(Record(), (Lines{"KeyDown 65 0", "ValidateError \"Invalid Char\"", "KeyUp 65 0",
                               "KeyDown 67 2", "KeyUp 67 2", "KeyDown 66 0",
                               "ValidateError \"Invalid Char\"", "KeyUp 66 0"}));
}

TEST_F(ClipboardKeysTest, MultiLineKeysActOnText11) {
    New();
    Control().SetMultiligne(true);
    Control().SetText(Variant(Text(u"line")));
    Focus();
    Select(0, 4);
    CtrlX();
    EXPECT_EQ(Clipboard().GetText(), Text(u"line"));
    EXPECT_EQ(Text11().GetText(), u"");
    EXPECT_EQ(Text10().GetText(), u"line");
}

// In Numeric and Currency mode at run time the keys act on Text2, the editor the user sees, and
// the pasted text becomes RawText through the editing cycle.
TEST_F(ClipboardKeysTest, NumberKeysActOnText2) {
    NewOfKind(InputKind::ebCurrency);
    Focus();
    Type(u"12345");
    Select(1, 2);
    Record();

    CtrlX();
    EXPECT_EQ(Clipboard().GetText(), Text(u"23"));
    EXPECT_EQ(Text2().GetText(), u"145");

    Clipboard().SetText(u"9,5");  // the comma goes in as the point typing makes of it
    CtrlV();
    EXPECT_EQ(Text2().GetText(), u"19.545");
    EXPECT_EQ(State().RawText, u"19.545");
    EXPECT_EQ(State().DisplayText, u"19.55");
    EXPECT_EQ(Text10().GetText(), u"Ostrel1");  // the hidden editor is not touched
    EXPECT_EQ(Record(), (Lines{"changed Text", "Change", "KeyDown 88 2", "KeyUp 88 2",
                               "changed Text", "Change", "KeyDown 86 2", "KeyUp 86 2"}));
}

// Without a focused editor the keys act on the shown one.
TEST_F(ClipboardKeysTest, WithoutFocusKeysActOnShownEditor) {
    NewOfKind(InputKind::ebNumeric);
    Text2().UserSelect(0, 4);
    CtrlC();
    EXPECT_EQ(Clipboard().GetText(), Text(u"0.00"));
}

// A password field keeps its secret: copy and cut leave the clipboard as it was, and cut removes
// nothing, so the secret is never lost.
TEST_F(ClipboardKeysTest, PasswordFieldPutsNothingOnClipboard) {
    Start(u"secret", 0, 6);
    Control().SetPasswordChar(u"*");
    Clipboard().SetText(u"before");
    Record();

    CtrlC();
    EXPECT_EQ(Clipboard().GetText(), Text(u"before"));
    CtrlX();
    EXPECT_EQ(Clipboard().GetText(), Text(u"before"));
    EXPECT_EQ(Text10().GetText(), u"secret");
    EXPECT_EQ(Text10().GetSelection(), (Selection{0, 6}));
    EXPECT_EQ(Record(), (Lines{"KeyDown 67 2", "KeyUp 67 2", "KeyDown 88 2", "KeyUp 88 2"}));

    CtrlV();  // paste still works
    EXPECT_EQ(Text10().GetText(), u"before");
}

// A locked field: cut copies and removes nothing, paste changes nothing, and no Change is raised.
TEST_F(ClipboardKeysTest, LockedFieldOnlyCopies) {
    Start(u"abcdef", 1, 2);
    Control().SetLocked(true);
    Clipboard().SetText(u"keep");
    Record();

    CtrlV();
    EXPECT_EQ(Text10().GetText(), u"abcdef");
    CtrlX();
    EXPECT_EQ(Clipboard().GetText(), Text(u"bc"));
    EXPECT_EQ(Text10().GetText(), u"abcdef");
    EXPECT_EQ(Text10().GetSelection(), (Selection{1, 2}));
    EXPECT_EQ(State().RawText, u"abcdef");
    EXPECT_EQ(Record(), (Lines{"KeyDown 86 2", "KeyUp 86 2", "KeyDown 88 2", "KeyUp 88 2"}));
}

// Positions beyond 32,767 work.
TEST_F(ClipboardKeysTest, LongTextsBeyondSixteenBitPositions) {
    Text text(70000, u'a');
    text[40000] = u'X';
    text[40001] = u'Y';
    Start(text, 40000, 2);

    CtrlX();
    EXPECT_EQ(Clipboard().GetText(), Text(u"XY"));
    EXPECT_EQ(Text10().GetText().size(), std::size_t{69998});
    EXPECT_EQ(Text10().GetSelection(), (Selection{40000, 0}));

    Select(69990, 0);
    CtrlV();
    EXPECT_EQ(Text10().GetText().substr(69990, 2), u"XY");
    EXPECT_EQ(Text10().GetSelection(), (Selection{69992, 0}));
    EXPECT_EQ(Control().GetSelStart(), 69992);
}

TEST_F(ClipboardKeysTest, OneMegabytePaste) {
    Start(u"ab", 1, 0);
    Clipboard().SetText(Text(1 << 20, u'z'));
    CtrlV();
    EXPECT_EQ(State().RawText.size(), std::size_t{(1 << 20) + 2});
    EXPECT_EQ(Text10().GetSelection(), (Selection{(1 << 20) + 1, 0}));
}

TEST_F(ClipboardKeysTest, LineFeedDroppedInSingleLineAndNumberEditors) {
    Start(u"ab", 2, 0);
    Type(u"\n");
    EXPECT_EQ(Text10().GetText(), u"ab");
    EXPECT_EQ(Record(), (Lines{"KeyDown 13 2", "KeyUp 13 2"}));

    Blur();
    Control().SetInputType(static_cast<std::int16_t>(InputKind::ebNumeric));
    Focus();
    Record();
    Type(u"\n");
    EXPECT_EQ(Record(), (Lines{"KeyDown 13 2", "KeyUp 13 2"}));
}

// The key-press preview drops a line feed in single-line mode only, and no other key: Enter (13)
// goes on to the filter, which refuses it.
TEST_F(ClipboardKeysTest, PreviewDropsOnlyLineFeed) {
    Start(u"ab", 2, 0);
    Key(13, 2, 10);
    Key(13, 0, 13);
    EXPECT_EQ(Text10().GetText(), u"ab");
    EXPECT_EQ(Record(), (Lines{"KeyDown 13 2", "KeyUp 13 2", "KeyDown 13 0",
                               "ValidateError \"Invalid Char\"", "KeyUp 13 0"}));

    Blur();
    Control().SetMultiligne(true);
    Focus();
    Select(2, 0);
    Record();
    Key(13, 2, 10);
    EXPECT_EQ(Text11().GetText(), u"ab\n");
    EXPECT_EQ(Record(),
              (Lines{"KeyDown 13 2", "KeyPress 10", "changed Text", "Change", "KeyUp 13 2"}));
}

}  // namespace
}  // namespace vornel
