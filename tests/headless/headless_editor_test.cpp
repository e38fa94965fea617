/*
 * Writes to a HeadlessTextEditor directly, with no form around it, and reads back its text, its
 * selection and the number of change notifications. A Selection is a start and a length, so a
 * length of 0 is a caret. The editor holds on to its listener, which is why each test declares the
 * counter before the editor.
 */
#include "headless/headless_editor.h"

#include <gtest/gtest.h>
#include <vector>

#include "platform/text_editing.h"
#include "runtime/expect_runtime_error.h"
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

// An edit of the editing rules is one write: one change notification, the caret after it.
TEST(HeadlessTextEditorTest, AppliesAnEditAsOneWrite) {
    ChangeCounter listener;
    HeadlessTextEditor editor(EditorId::kText1Single, EditorDesign{.initialText = u"axxd"},
                              listener, nullptr);
    // Two characters from position 1 give way to "bc": "a" + "bc" + "d". The caret lands at 1 + 2
    // = 3.
    editing::ApplyEdit(editor, editing::Edit{1, 2, u"bc"});
    EXPECT_EQ(editor.GetText(), u"abcd");
    EXPECT_EQ(editor.GetSelection(), (Selection{3, 0}));
    EXPECT_EQ(listener.changes, 1);
}

TEST(HeadlessTextEditorTest, ProgramWritesNotifyEvenWithoutChange) {
    ChangeCounter listener;
    HeadlessTextEditor editor(EditorId::kText1Single, EditorDesign{.initialText = u"abc"}, listener,
                              nullptr);
    EXPECT_EQ(editor.GetText(), u"abc");
    editor.UserSelect(1, 1);
    // The same text still notifies and moves the caret from 1 back to 0. A count of 1 also shows
    // that neither the initial text nor UserSelect notifies.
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
    // From start 1, only 6 - 1 = 5 characters are left to select.
    editor.SetSelLength(99);  // beyond the end: selects to the end
    EXPECT_EQ(editor.GetSelection(), (Selection{1, 5}));
    EXPECT_EQ(editor.GetSelText(), u"bcdef");

    editor.SetSelLength(2);
    // "XYZ" replaces "bc" and leaves the caret behind it, at 1 + 3 = 4.
    editor.SetSelText(u"XYZ");
    EXPECT_EQ(editor.GetText(), u"aXYZdef");
    EXPECT_EQ(editor.GetSelection(), (Selection{4, 0}));

    // The unary plus turns each lambda into a plain function pointer; without it the four would
    // have different types and the list could not be deduced.
    for (auto write : {+[](HeadlessTextEditor& e) { e.SetSelStart(-1); },
                       +[](HeadlessTextEditor& e) { e.SetSelLength(-1); },
                       +[](HeadlessTextEditor& e) { e.SetMaxLength(-5); },
                       +[](HeadlessTextEditor& e) { e.SetPasswordChar(u"**"); }}) {
        EXPECT_RUNTIME_ERROR(write(editor), ErrorCode::kInvalidPropertyValue);
    }
    // A refused write leaves the earlier state: the caret is where SetSelText put it.
    EXPECT_EQ(editor.GetSelection(), (Selection{4, 0}));
    EXPECT_EQ(editor.GetMaxLength(), 0);
    EXPECT_EQ(editor.GetPasswordChar(), u"");
}

}  // namespace
}  // namespace vornel
