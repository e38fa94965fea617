#include "headless/headless_editor.h"

#include <gtest/gtest.h>
#include <vector>

#include "runtime/runtime_error.h"

namespace vornel {
namespace {

// Counts the editor's change notifications; the rest is not looked at here.
class ChangeCounter final : public EditorListener {
public:
    int changes = 0;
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
};

struct TypingCase {
    const char* name;
    bool multiLine;
    TextView text;
    Selection selection;
    std::int16_t key;
    TextView expectedText;
    Selection expectedSelection;
    bool written;  // false: nothing written, no change notification
};

constexpr TypingCase kTypingCases[] = {
    // Characters replace the selection and leave the caret after them.
    {"InsertAtCaret", false, u"ac", {1, 0}, u'b', u"abc", {2, 0}, true},
    {"ReplaceSelection", false, u"axxd", {1, 2}, u'b', u"abd", {2, 0}, true},
    {"Windows1252Euro", false, u"", {0, 0}, 128, u"\u20ac", {1, 0}, true},
    // Backspace deletes the selection, else the character before the caret.
    {"BackspaceSelection", false, u"abcd", {1, 2}, 8, u"ad", {1, 0}, true},
    {"BackspaceBeforeCaret", false, u"abc", {2, 0}, 8, u"ac", {1, 0}, true},
    {"BackspaceAtStart", false, u"abc", {0, 0}, 8, u"abc", {0, 0}, false},
    // Line feeds make a new line only where there are lines; other control codes do nothing.
    {"LineFeedMultiLine", true, u"ab", {1, 0}, 10, u"a\nb", {2, 0}, true},
    {"LineFeedSingleLine", false, u"ab", {1, 0}, 10, u"ab", {1, 0}, false},
    {"CarriageReturn", true, u"ab", {1, 0}, 13, u"ab", {1, 0}, false},
    {"Escape", false, u"ab", {1, 0}, 27, u"ab", {1, 0}, false},
    {"CodeWithoutCharacter", false, u"ab", {1, 0}, 300, u"ab", {1, 0}, false},
};

class TypingTest : public testing::TestWithParam<TypingCase> {};

TEST_P(TypingTest, EditsLikeAPlainTextBox) {
    const TypingCase& row = GetParam();
    ChangeCounter listener;
    EditorDesign design;
    design.multiLine = row.multiLine;
    HeadlessTextEditor editor(EditorId::kText1Single, design, listener, nullptr);
    editor.SetText(row.text);
    editor.UserSelect(row.selection.start, row.selection.length);
    listener.changes = 0;

    EXPECT_EQ(editor.InsertTyped(row.key), row.written);
    EXPECT_EQ(editor.GetText(), row.expectedText);
    EXPECT_EQ(editor.GetSelection(), row.expectedSelection);
    EXPECT_EQ(listener.changes, row.written ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, TypingTest, testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(HeadlessTextEditorTest, LockedAndMaxLengthRefuseTyping) {
    ChangeCounter listener;
    HeadlessTextEditor editor(EditorId::kText2, EditorDesign{}, listener, nullptr);
    editor.SetText(u"12");
    editor.UserSelect(2, 0);
    editor.SetMaxLength(2);
    EXPECT_FALSE(editor.InsertTyped(u'3'));
    editor.UserSelect(1, 1);  // replacing a character keeps the length
    EXPECT_TRUE(editor.InsertTyped(u'9'));
    EXPECT_EQ(editor.GetText(), u"19");

    editor.SetMaxLength(0);
    editor.SetLocked(true);
    EXPECT_FALSE(editor.InsertTyped(8));
    EXPECT_EQ(editor.GetText(), u"19");
}

TEST(HeadlessTextEditorTest, ProgramWritesNotifyEvenWithoutChange) {
    ChangeCounter listener;
    HeadlessTextEditor editor(EditorId::kText1Single, EditorDesign{.initialText = u"abc"}, listener,
                              nullptr);
    EXPECT_EQ(editor.GetText(), u"abc");
    editor.UserSelect(1, 1);
    editor.SetText(u"abc");
    EXPECT_EQ(listener.changes, 1);
    EXPECT_EQ(editor.GetSelection(), (Selection{0, 0}));
}

TEST(HeadlessTextEditorTest, SelectionWritesClampOrRefuse) {
    ChangeCounter listener;
    HeadlessTextEditor editor(EditorId::kText1Single, EditorDesign{}, listener, nullptr);
    editor.SetText(u"abcdef");

    editor.SetSelStart(99);  // beyond the text: caret at the end
    EXPECT_EQ(editor.GetSelection(), (Selection{6, 0}));
    editor.SetSelStart(1);
    editor.SetSelLength(99);  // beyond the end: selects to the end
    EXPECT_EQ(editor.GetSelection(), (Selection{1, 5}));
    EXPECT_EQ(editor.GetSelText(), u"bcdef");

    editor.SetSelLength(2);
    editor.SetSelText(u"XYZ");
    EXPECT_EQ(editor.GetText(), u"aXYZdef");
    EXPECT_EQ(editor.GetSelection(), (Selection{4, 0}));

    for (auto write : {+[](HeadlessTextEditor& e) { e.SetSelStart(-1); },
                       +[](HeadlessTextEditor& e) { e.SetSelLength(-1); },
                       +[](HeadlessTextEditor& e) { e.SetMaxLength(-5); },
                       +[](HeadlessTextEditor& e) { e.SetPasswordChar(u"**"); }}) {
        try {
            write(editor);
            ADD_FAILURE() << "no error";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.GetNumber(), 380);
            EXPECT_STREQ(error.what(), "Invalid property value");
        }
    }
    EXPECT_EQ(editor.GetSelection(), (Selection{4, 0}));
    EXPECT_EQ(editor.GetMaxLength(), 0);
    EXPECT_EQ(editor.GetPasswordChar(), u"");
}

}  // namespace
}  // namespace vornel
