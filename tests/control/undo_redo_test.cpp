// Undo and redo on the control: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in the key preview, through the
// editing cycle, across the control's reformatting on leaving the field.
#include "control_fixture.h"

namespace vornel {
namespace {

using testing_support::ControlTest;
using testing_support::Lines;

class UndoRedoTest : public ControlTest {
protected:
    void CtrlZ() { Key(90, 2, 26); }
    void CtrlY() { Key(89, 2, 25); }
    void CtrlShiftZ() { Key(90, 3, 26); }
    HeadlessClipboard& Clipboard() { return m_form.GetClipboard(); }
};

TEST_F(UndoRedoTest, CtrlZTakesBackATypedRunThroughTheEditingCycle) {
    New();
    Focus();  // shows the new instance's text, "Ostrel1", all selected
    Type(u"abc");
    Record();

    CtrlZ();

    EXPECT_EQ(Text10().GetText(), u"Ostrel1");
    EXPECT_EQ(Text10().GetSelection(), (Selection{0, 7}));
    EXPECT_EQ(State().RawText, u"Ostrel1");
    // One write, taken as input; the key's control character is the control's, not refused.
    EXPECT_EQ(Record(), (Lines{"changed Text", "Change", "KeyDown 90 2", "KeyUp 90 2"}));

    CtrlY();
    EXPECT_EQ(Text10().GetText(), u"abc");
    EXPECT_EQ(Text10().GetSelection(), (Selection{3, 0}));
    EXPECT_EQ(State().RawText, u"abc");
    EXPECT_EQ(Record(), (Lines{"changed Text", "Change", "KeyDown 89 2", "KeyUp 89 2"}));
}

// Undo writes back only into the editor the user works in: an edit made in another editor (here
// Text1(0), before Multiligne brought Text1(1)) would otherwise become RawText in place of the
// text the user sees.
TEST_F(UndoRedoTest, UndoActsOnlyInTheEditorTheUserWorksIn) {
    New();
    Focus();
    Type(u"abc");
    Blur();
    Control().SetMultiligne(true);
    Focus();  // Text1(1), showing "abc"
    Record();

    CtrlZ();

    EXPECT_FALSE(Control().CanUndo());
    EXPECT_EQ(Text10().GetText(), u"abc");
    EXPECT_EQ(State().RawText, u"abc");
    EXPECT_EQ(Record(), (Lines{"KeyDown 90 2", "KeyUp 90 2"}));
}

TEST_F(UndoRedoTest, CutAndPasteAreOneStepEach) {
    New();
    Control().SetText(Variant(Text(u"abcdef")));
    Focus();
    Select(1, 3);
    CtrlX();  // "aef"
    Select(3, 0);
    CtrlV();  // "aefbcd"
    Type(u"!");
    EXPECT_EQ(State().RawText, u"aefbcd!");

    CtrlZ();
    EXPECT_EQ(State().RawText, u"aefbcd");
    CtrlZ();
    EXPECT_EQ(State().RawText, u"aef");
    CtrlZ();
    EXPECT_EQ(State().RawText, u"abcdef");
    EXPECT_EQ(Text10().GetSelection(), (Selection{1, 3}));
    // The text the host set is where the history starts.
    EXPECT_FALSE(Control().CanUndo());
    Record();
    CtrlZ();
    EXPECT_EQ(Record(), (Lines{"KeyDown 90 2", "KeyUp 90 2"}));

    CtrlShiftZ();
    EXPECT_EQ(State().RawText, u"aef");
    // Undoing a cut gives the text back, not the clipboard.
    EXPECT_EQ(Clipboard().GetText(), Text(u"bcd"));
}

TEST_F(UndoRedoTest, TextAssignmentClearsTheHistory) {
    New();
    Focus();
    Type(u"ab");
    Control().SetText(Variant(Text(u"xyz")));
    EXPECT_FALSE(Control().CanUndo());
    EXPECT_FALSE(Control().Undo());
    EXPECT_EQ(State().RawText, u"xyz");
}

// Leaving a Numeric field shows the formatted number, coming back shows it again: undo still
// returns to what the user had before typing, and redo to the text the undo started from.
TEST_F(UndoRedoTest, FormattingOnLeavingKeepsTheHistory) {
    NewOfKind(InputKind::ebNumeric);
    Focus();
    Type(u"12,5");
    Blur();
    EXPECT_EQ(Text2().GetText(), u"12.50");
    Focus();
    Record();

    CtrlZ();
    EXPECT_EQ(Text2().GetText(), u"0.00");
    EXPECT_EQ(State().RawText, u"0.00");
    EXPECT_EQ(State().DisplayText, u"0.00");
    EXPECT_EQ(Record(), (Lines{"changed Text", "Change", "KeyDown 90 2", "KeyUp 90 2"}));

    CtrlY();
    EXPECT_EQ(Text2().GetText(), u"12.50");
    EXPECT_EQ(State().RawText, u"12.50");
    Blur();
    EXPECT_EQ(Text2().GetText(), u"12.50");
}

// On leaving, the conversion follows the undone amount like any typed one.
TEST_F(UndoRedoTest, ConversionFollowsAnUndoneAmount) {
    NewOfKind(InputKind::ebCurrency);
    Focus();
    Type(u"100");
    Blur();
    Focus();
    Type(u"200");
    Blur();
    EXPECT_EQ(Text2().GetToolTipText(), u"30.49 EUR/0");

    Focus();
    CtrlZ();
    Blur();
    EXPECT_EQ(Control().GetText(), Variant(Text(u"100.00")));
    EXPECT_EQ(State().ConvertedValue, Currency::FromTenThousandths(152400));
    EXPECT_EQ(Text2().GetToolTipText(), u"15.24 EUR/-0.03");
}

TEST_F(UndoRedoTest, DateFieldUndoesBackToTheUsersDigits) {
    NewOfKind(InputKind::ebDate);
    Focus();
    const Text first = Text10().GetText();
    Type(u"010203");
    Blur();
    EXPECT_EQ(State().RawText, u"01/02/03");
    Focus();
    Type(u"3");  // replaces the whole selected date
    CtrlZ();
    EXPECT_EQ(Text10().GetText(), u"01/02/03");
    CtrlZ();
    EXPECT_EQ(Text10().GetText(), first);
    CtrlY();
    EXPECT_EQ(State().RawText, u"01/02/03");
}

TEST_F(UndoRedoTest, MultiLineUndoActsOnItsEditor) {
    New();
    Control().SetMultiligne(true);
    Control().SetText(Variant(Text()));
    Focus();
    Type(u"one\ntwo");
    CtrlZ();
    EXPECT_EQ(Text11().GetText(), u"");
    CtrlY();
    EXPECT_EQ(Text11().GetText(), u"one\ntwo");
}

// A locked field cannot be changed by undo; a password field keeps no history at all.
TEST_F(UndoRedoTest, LockedAndPasswordFieldsDoNotUndo) {
    New();
    Focus();
    Type(u"ab");
    Control().SetLocked(true);
    EXPECT_FALSE(Control().CanUndo());
    CtrlZ();
    EXPECT_EQ(State().RawText, u"ab");
    Control().SetLocked(false);
    EXPECT_TRUE(Control().CanUndo());

    Control().SetPasswordChar(u"*");
    Type(u"cd");
    Control().SetPasswordChar(u"");
    EXPECT_FALSE(Control().CanUndo());
    CtrlZ();
    EXPECT_EQ(State().RawText, u"abcd");
}

// The host's Change handler sees the undone text in RawText; a Text it sets from there ends the
// history.
TEST_F(UndoRedoTest, HostChangeHandlerSeesTheUndoneText) {
    New();
    Control().SetText(Variant(Text()));
    Focus();
    Type(u"ab");
    std::vector<std::string> seen;
    m_recorder.SetHook([&](HeadlessInstance&, const std::string& name, std::span<Variant>) {
        if (name == "Change") {
            seen.push_back(Utf8(State().RawText));
        }
    });
    CtrlZ();
    EXPECT_EQ(seen, (std::vector<std::string>{""}));
    EXPECT_TRUE(Control().CanRedo());

    m_recorder.SetHook([&](HeadlessInstance&, const std::string& name, std::span<Variant>) {
        if (name == "Change" && State().RawText == u"ab") {
            Control().SetText(Variant(Text(u"host")));
        }
    });
    CtrlY();
    EXPECT_EQ(State().RawText, u"host");
    EXPECT_FALSE(Control().CanUndo());
    EXPECT_FALSE(Control().CanRedo());
}

}  // namespace
}  // namespace vornel
