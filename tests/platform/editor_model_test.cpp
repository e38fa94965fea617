/*
 * Drives EditorModel without a window, through a subclass that counts change notices and records
 * what the view is told. Two tables feed the parameterised tests: a row's key code and shift value
 * go through MeaningOfKey, and the resulting key either moves the caret or yields the edit that a
 * deletion would make. The remaining tests cover keys that type characters, and direct writes of
 * text and selection.
 */
#include "platform/editor_model.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "runtime/runtime_error.h"

namespace vornel {
namespace {

// Counts changes of the text and ignores every other event.
class Notifications final : public EditorListener {
public:
    void OnChange(EditorId) override { ++changes; }
    void OnGotFocus(EditorId) override {}
    void OnLostFocus(EditorId) override {}
    void OnClick(EditorId) override {}
    void OnDblClick(EditorId) override {}
    void OnKeyDown(EditorId, std::int16_t&, std::int16_t&) override {}
    void OnKeyPress(EditorId, std::int16_t&) override {}
    void OnKeyUp(EditorId, std::int16_t&, std::int16_t&) override {}
    void OnMouseDown(EditorId, std::int16_t&, std::int16_t&, float&, float&) override {}
    void OnMouseMove(EditorId, std::int16_t&, std::int16_t&, float&, float&) override {}
    void OnMouseUp(EditorId, std::int16_t&, std::int16_t&, float&, float&) override {}

    int changes = 0;
};

// A model whose view records what it is told, in order.
class TestModel final : public EditorModel {
public:
    // While the base constructor runs, virtual calls do not reach the overrides below, so setting
    // the initial text leaves no trace in calls or in the listener's count.
    TestModel(bool multiLine, TextView text)
        : EditorModel(EditorId::kText1Single,
                      EditorDesign{.multiLine = multiLine, .initialText = text}) {}
    [[nodiscard]] EditorListener& GetListener() const override { return listener; }

    // Mutable, because the const GetListener has to return it as a reference that can be changed.
    mutable Notifications listener;
    std::vector<std::string> calls;

protected:
    // Recorded as start, removed, inserted: "text 1 2 2" means that two units at position 1 gave
    // way to two others.
    void OnTextReplaced(std::int32_t start, std::int32_t removed, std::int32_t inserted) override {
        calls.push_back("text " + std::to_string(start) + " " + std::to_string(removed) + " " +
                        std::to_string(inserted));
    }
    void OnSelectionChanged() override { calls.push_back("selection"); }
    void OnPasswordCharChanged() override { calls.push_back("password"); }
};

// The anchor is the end of the selection that stays and the caret the end that moves, so the caret
// may lie before the anchor. In shift, 1 is Shift and 2 is Ctrl. Positions count UTF-16 units, so
// a character made of a surrogate pair takes two.
struct CaretCase {
    const char* name;
    bool multiLine;
    TextView text;
    std::int32_t anchor;
    std::int32_t caret;
    std::int16_t keyCode;
    std::int16_t shift;
    std::int32_t expectedAnchor;
    std::int32_t expectedCaret;
};

// With anchor 3 and caret 1, Left gives 1 and Right gives 3: a plain arrow goes to an edge of the
// selection, not one step from the caret. In "abcd\nxy" the second line starts at 5, so Up from 7,
// column 2, gives 2, and Down from column 4 stops at that line's end, 7. A single-line model takes
// no notice of breaks, so Home from 4 in "ab\ncd" gives 0 and not 3.
constexpr CaretCase kCaretCases[] = {
    {"LeftRight", false, u"abc", 1, 1, 37, 0, 0, 0},
    {"LeftAtStartStays", false, u"abc", 0, 0, 37, 0, 0, 0},
    {"RightAtEndStays", false, u"abc", 3, 3, 39, 0, 3, 3},
    {"LeftCollapsesToSelectionStart", false, u"abcd", 3, 1, 37, 0, 1, 1},
    {"RightCollapsesToSelectionEnd", false, u"abcd", 3, 1, 39, 0, 3, 3},
    {"ShiftRightExtends", false, u"abcd", 1, 2, 39, 1, 1, 3},
    {"ShiftLeftShrinksWhatShiftRightMade", false, u"abcd", 1, 3, 37, 1, 1, 2},
    {"ShiftLeftCrossesTheAnchor", false, u"abcd", 1, 1, 37, 1, 1, 0},
    {"RightStepsOverAPair", false, u"a\U0001F600b", 1, 1, 39, 0, 3, 3},
    {"LeftStepsOverAPair", false, u"a\U0001F600b", 3, 3, 37, 0, 1, 1},
    {"WordRightToNextWordStart", false, u"one two", 0, 0, 39, 2, 4, 4},
    {"WordRightOverSigns", false, u"a, b", 1, 1, 39, 2, 3, 3},
    {"WordLeftToWordStart", false, u"one two", 6, 6, 37, 2, 4, 4},
    {"WordLeftOverBlanks", false, u"one   two", 6, 6, 37, 2, 0, 0},
    {"AccentsAreLetters", false, u"\u00E9t\u00E9 x", 0, 0, 39, 2, 4, 4},
    {"HomeEndSingleLine", false, u"ab\ncd", 4, 4, 36, 0, 0, 0},
    {"EndSingleLine", false, u"ab\ncd", 1, 1, 35, 0, 5, 5},
    {"HomeOfLine", true, u"ab\ncd", 4, 4, 36, 0, 3, 3},
    {"EndOfLineBeforeItsBreak", true, u"ab\r\ncd", 0, 0, 35, 0, 2, 2},
    {"CtrlHomeCtrlEnd", true, u"ab\ncd", 4, 4, 35, 2, 5, 5},
    {"ShiftHomeSelectsToLineStart", true, u"ab\ncd", 5, 5, 36, 1, 5, 3},
    {"UpKeepsTheColumn", true, u"abcd\nxy", 7, 7, 38, 0, 2, 2},
    {"DownToAShorterLine", true, u"abcd\nxy", 4, 4, 40, 0, 7, 7},
    {"UpOnFirstLineStays", true, u"abcd\nxy", 2, 2, 38, 0, 2, 2},
    {"UpDownNothingOnOneLine", false, u"abcd", 2, 2, 38, 0, 2, 2},
    {"RightOverALineBreakPair", true, u"a\r\nb", 1, 1, 39, 0, 3, 3},
    {"PasswordWordKeysReachTheEnds", false, u"ab cd", 0, 0, 39, 2, 5, 5},
};

class CaretKeys : public ::testing::TestWithParam<CaretCase> {};

TEST_P(CaretKeys, MoveTheCaretAsATextBoxDoes) {
    const CaretCase& c = GetParam();
    TestModel model(c.multiLine, c.text);
    // The row's name decides this, so renaming a row can change what it tests. With a password
    // character Ctrl+Right passes the blank in "ab cd" and goes to 5, whereas in the plain "one
    // two" it stops at the next word, 4.
    if (std::string(c.name).starts_with("Password")) {
        model.SetPasswordChar(u"*");
    }
    model.Select(c.anchor, c.caret);
    // The last argument says whether the key types a character, which these keys do not.
    const EditorKeyMeaning meaning = MeaningOfKey(c.keyCode, c.shift, false);
    ASSERT_TRUE(IsCaretMove(meaning.key));
    model.MoveCaret(meaning.key, meaning.extend);
    EXPECT_EQ(model.GetAnchor(), c.expectedAnchor);
    EXPECT_EQ(model.GetCaret(), c.expectedCaret);
    EXPECT_EQ(model.listener.changes, 0);  // moving is no change of the text
}

// The row names become part of the test names, so they must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(EditorModel, CaretKeys, ::testing::ValuesIn(kCaretCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct DeletionCase {
    const char* name;
    TextView text;
    // Given as start and length, unlike the anchor and caret of CaretCase.
    Selection selection;
    std::int16_t keyCode;
    std::int16_t shift;
    // An edit holds the start, the number of units removed and the text put in, here none. No
    // value means that the key deletes nothing.
    std::optional<editing::Edit> expected;
};

const DeletionCase kDeletionCases[] = {
    {"DeleteNext", u"abc", {1, 0}, 46, 0, editing::Edit{1, 1, {}}},
    {"DeleteAtEndDoesNothing", u"abc", {3, 0}, 46, 0, std::nullopt},
    {"DeleteTheSelection", u"abcd", {1, 2}, 46, 0, editing::Edit{1, 2, {}}},
    {"DeleteAWholePair", u"a\U0001F600b", {1, 0}, 46, 0, editing::Edit{1, 2, {}}},
    {"CtrlDeleteTheWordAndItsBlanks", u"one two", {0, 0}, 46, 2, editing::Edit{0, 4, {}}},
    {"CtrlDeleteTheSelection", u"one two", {1, 1}, 46, 2, editing::Edit{1, 1, {}}},
    {"CtrlBackspaceTheWordBefore", u"one two", {7, 0}, 8, 2, editing::Edit{4, 3, {}}},
    {"CtrlBackspaceAtStartDoesNothing", u"one", {0, 0}, 8, 2, std::nullopt},
};

class DeletingKeys : public ::testing::TestWithParam<DeletionCase> {};

TEST_P(DeletingKeys, DeleteTheSelectionOrBesideTheCaret) {
    const DeletionCase& c = GetParam();
    TestModel model(false, c.text);
    model.SelectRange(c.selection);
    // Backspace, code 8, is passed as a key that types a character and is still understood. Delete
    // is not, since a typed 46 would be a full stop.
    const EditorKeyMeaning meaning = MeaningOfKey(c.keyCode, c.shift, c.keyCode == 8);
    EXPECT_EQ(model.DeletionFor(meaning.key), c.expected);
    model.SetLocked(true);
    // A locked model gives no edit, even for the rows that had one just before.
    EXPECT_EQ(model.DeletionFor(meaning.key), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(EditorModel, DeletingKeys, ::testing::ValuesIn(kDeletionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorModel, KeysThatTypeACharacterAreNoEditorKeys) {
    // "." has Delete's key code, "%" Left's, "-" Insert's: typed, they are characters.
    EXPECT_EQ(MeaningOfKey(46, 0, true).key, EditorKey::kNone);
    // The same code and shift without a typed character would be the Left key, so the third
    // argument alone decides.
    EXPECT_EQ(MeaningOfKey(37, 0, true).key, EditorKey::kNone);
    EXPECT_EQ(MeaningOfKey(45, 1, true).key, EditorKey::kNone);
    // The Ctrl letters are the control's whatever they type.
    EXPECT_EQ(MeaningOfKey(65, 2, true).key, EditorKey::kSelectAll);
    EXPECT_EQ(MeaningOfKey(86, 2, true).key, EditorKey::kPaste);
    // The standard clipboard sequences, and nothing with Alt or a second modifier.
    EXPECT_EQ(MeaningOfKey(46, 1, false).key, EditorKey::kCut);
    EXPECT_EQ(MeaningOfKey(45, 2, false).key, EditorKey::kCopy);
    // Code 45 with Shift, refused above when it types a character, is Paste when it types none.
    EXPECT_EQ(MeaningOfKey(45, 1, false).key, EditorKey::kPaste);
    // 3 is Shift and Ctrl together, and 4 in the next line is Alt. The last line shows that a
    // second modifier also takes the meaning from a Ctrl letter.
    EXPECT_EQ(MeaningOfKey(46, 3, false).key, EditorKey::kNone);
    EXPECT_EQ(MeaningOfKey(37, 4, false).key, EditorKey::kNone);
    EXPECT_EQ(MeaningOfKey(86, 3, true).key, EditorKey::kNone);
}

TEST(EditorModel, WritesNotifyOnceAndRefuseWhatTextBoxesRefuse) {
    TestModel model(false, u"abc");
    model.SetSelStart(9);  // beyond the text: its end
    EXPECT_EQ(model.GetSelection(), (Selection{3, 0}));
    model.SetSelStart(1);
    // Only two units follow position 1, so the length 9 is cut to 2.
    model.SetSelLength(9);  // to the end
    EXPECT_EQ(model.GetSelText(), u"bc");
    model.SetSelText(u"XY");
    EXPECT_EQ(model.GetText(), u"aXY");
    // The selection ends up empty behind the inserted text: 1 + 2 = 3.
    EXPECT_EQ(model.GetSelection(), (Selection{3, 0}));
    model.SetText(u"abc");  // the same text still notifies
    model.SetText(u"abc");
    // One change from SetSelText and one from each SetText, even the second, which changed
    // nothing.
    EXPECT_EQ(model.listener.changes, 3);
    EXPECT_EQ(model.GetSelection(), (Selection{0, 0}));
    // The refused values must leave the model alone: the list of calls below has no entry for
    // them.
    EXPECT_THROW(model.SetSelStart(-1), RuntimeError);
    EXPECT_THROW(model.SetSelLength(-1), RuntimeError);
    EXPECT_THROW(model.SetMaxLength(-1), RuntimeError);
    EXPECT_THROW(model.SetPasswordChar(u"**"), RuntimeError);
    model.SetPasswordChar(u"*");
    model.SetPasswordChar(u"*");  // unchanged: no news for the view
    // Three selection calls come from the two SetSelStart and the SetSelLength. Replacing text
    // tells the view of the text only, although the selection moves as well, and the password
    // character is reported once for two settings.
    EXPECT_EQ(model.calls,
              (std::vector<std::string>{"selection", "selection", "selection", "text 1 2 2",
                                        "text 0 3 3", "text 0 3 3", "password"}));
    // The user's selection takes whole characters.
    model.SetText(u"a\U0001F600b");
    // The pair takes positions 1 and 2, so a start of 2 lies inside it and moves back to 1, and
    // the length becomes 4 - 1 = 3. An empty selection at 2 moves back to 1 in the same way and
    // stays empty.
    model.Select(2, 4);
    EXPECT_EQ(model.GetSelection(), (Selection{1, 3}));
    model.Select(2, 2);
    EXPECT_EQ(model.GetSelection(), (Selection{1, 0}));
}

}  // namespace
}  // namespace vornel
