// UndoHistory on its own: which edits make one step, what undo and redo write, and what the
// history keeps when the editor is rewritten behind its back or grows past its limits.
#include "control/undo_history.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace vornel {
namespace {

constexpr EditorId kOne = EditorId::kText1Single;
constexpr EditorId kTwo = EditorId::kText2;

// One editor's text and selection, edited as the control edits it and reporting each write to
// the history, as the control's change notification does.
struct FakeEditor {
    EditorId id = kOne;
    Text text;
    Selection selection;

    void Write(UndoHistory& history, const editing::Edit& edit) {
        text.replace(static_cast<std::size_t>(edit.start), static_cast<std::size_t>(edit.length),
                     edit.insert);
        selection = Selection{edit.GetCaret(), 0};
        history.NoteWrite(id);
    }
    // The user's edit, recorded first.
    void Edit(UndoHistory& history, std::int32_t start, std::int32_t length, TextView insert,
              UserEdit kind = UserEdit::kKey) {
        const editing::Edit edit{start, length, insert};
        history.Record(id, text, selection, edit, kind);
        Write(history, edit);
    }
    // Types `characters` one by one at the caret.
    void Type(UndoHistory& history, TextView characters) {
        for (const char16_t c : characters) {
            Edit(history, selection.start, selection.length, TextView(&c, 1));
        }
    }
    void Backspace(UndoHistory& history) { Edit(history, selection.start - 1, 1, {}); }
    // A write by someone else than the user (the control reformatting the text).
    void Rewrite(UndoHistory& history, TextView with) {
        text = Text(with);
        selection = {};
        history.NoteWrite(id);
    }
    // Writes what Undo or Redo returned; false when there was nothing.
    bool Apply(UndoHistory& history, const std::optional<UndoHistory::Restore>& restore) {
        if (!restore) {
            return false;
        }
        EXPECT_EQ(restore->editor, id);
        text.replace(static_cast<std::size_t>(restore->replaced.start),
                     static_cast<std::size_t>(restore->replaced.length), restore->text);
        selection = restore->selection;
        history.NoteWrite(id);
        return true;
    }
    bool Undo(UndoHistory& history) { return Apply(history, history.Undo(text)); }
    bool Redo(UndoHistory& history) { return Apply(history, history.Redo(text)); }
};

class UndoHistoryTest : public ::testing::Test {
protected:
    UndoHistory m_history;
    FakeEditor m_editor;

    // Undoes until nothing is left, returning the text after each undo.
    std::vector<Text> UndoAll() {
        std::vector<Text> texts;
        while (m_editor.Undo(m_history)) {
            texts.push_back(m_editor.text);
        }
        return texts;
    }
};

TEST_F(UndoHistoryTest, TypedRunIsOneStepAndRedoPutsItBack) {
    m_editor.Type(m_history, u"abc");
    EXPECT_EQ(m_history.GetStepCount(), 1u);

    EXPECT_TRUE(m_editor.Undo(m_history));
    EXPECT_EQ(m_editor.text, u"");
    EXPECT_FALSE(m_history.GetUndoEditor());
    EXPECT_EQ(m_history.GetRedoEditor(), kOne);

    EXPECT_TRUE(m_editor.Redo(m_history));
    EXPECT_EQ(m_editor.text, u"abc");
    EXPECT_EQ(m_editor.selection, (Selection{3, 0}));
    EXPECT_FALSE(m_editor.Redo(m_history));
}

// What ends a run of keys: a caret moved elsewhere, a change from typing to deleting, a cut or
// a paste, an undo, a write that was not the user's.
TEST_F(UndoHistoryTest, RunsEndWhereTheUserStopsTypingInARow) {
    m_editor.Type(m_history, u"ab");
    m_editor.selection = {1, 0};  // the user moves the caret
    m_editor.Type(m_history, u"XY");
    m_editor.Backspace(m_history);
    m_editor.Backspace(m_history);
    m_editor.Edit(m_history, 2, 0, u"!", UserEdit::kPaste);
    m_editor.Type(m_history, u"?");
    EXPECT_EQ(m_editor.text, u"ab!?");

    EXPECT_EQ(UndoAll(), (std::vector<Text>{u"ab!", u"ab", u"aXYb", u"ab", u""}));
}

TEST_F(UndoHistoryTest, UndoRestoresTheSelectionTheEditReplaced) {
    m_editor.text = u"abcdef";
    m_editor.selection = {1, 3};
    m_editor.Edit(m_history, 1, 3, u"", UserEdit::kCut);
    m_editor.Type(m_history, u"Z");
    m_editor.Undo(m_history);
    m_editor.Undo(m_history);
    EXPECT_EQ(m_editor.text, u"abcdef");
    EXPECT_EQ(m_editor.selection, (Selection{1, 3}));
}

TEST_F(UndoHistoryTest, BackspaceRunGivesBackEverythingItDeleted) {
    m_editor.text = u"abcdef";
    m_editor.selection = {4, 1};
    m_editor.Edit(m_history, 4, 1, u"");  // backspace over the selected "e"
    m_editor.Backspace(m_history);
    m_editor.Backspace(m_history);
    EXPECT_EQ(m_editor.text, u"abf");
    EXPECT_EQ(m_history.GetStepCount(), 1u);
    m_editor.Undo(m_history);
    EXPECT_EQ(m_editor.text, u"abcdef");
    EXPECT_EQ(m_editor.selection, (Selection{4, 1}));
}

// Deletes at one caret, of a character or a word, are one step; one elsewhere starts another.
TEST_F(UndoHistoryTest, DeleteRunGivesBackEverythingItDeleted) {
    m_editor.text = u"abc def ghi";
    m_editor.selection = {1, 0};
    m_editor.Edit(m_history, 1, 1, u"", UserEdit::kDelete);
    m_editor.Edit(m_history, 1, 1, u"", UserEdit::kDelete);
    m_editor.Edit(m_history, 1, 4, u"", UserEdit::kDelete);  // Ctrl+Delete: " def"
    EXPECT_EQ(m_editor.text, u"a ghi");
    EXPECT_EQ(m_history.GetStepCount(), 1u);
    m_editor.selection = {0, 0};  // the user moves the caret
    m_editor.Edit(m_history, 0, 1, u"", UserEdit::kDelete);
    m_editor.Type(m_history, u"X");
    m_editor.Edit(m_history, 1, 1, u"", UserEdit::kDelete);
    EXPECT_EQ(m_editor.text, u"Xghi");

    EXPECT_EQ(UndoAll(), (std::vector<Text>{u"X ghi", u" ghi", u"a ghi", u"abc def ghi"}));
    EXPECT_EQ(m_editor.selection, (Selection{1, 0}));
}

TEST_F(UndoHistoryTest, EditAfterUndoDropsWhatCouldBeRedone) {
    m_editor.Type(m_history, u"ab");
    m_editor.Edit(m_history, 2, 0, u"cd", UserEdit::kPaste);
    m_editor.Undo(m_history);
    m_editor.Type(m_history, u"x");
    EXPECT_FALSE(m_history.GetRedoEditor());
    EXPECT_EQ(UndoAll(), (std::vector<Text>{u"ab", u""}));
}

TEST_F(UndoHistoryTest, EditThatChangesNothingIsNoStep) {
    m_editor.text = u"abc";
    m_editor.Edit(m_history, 1, 0, u"", UserEdit::kPaste);  // an empty clipboard, no selection
    EXPECT_EQ(m_history.GetStepCount(), 0u);
}

// The control rewrites the editor when the user leaves the field and when the user comes back.
// Undo still returns to the text the user had before each edit, the next edit starts from what
// the editor then shows, and a redo gives back the text the undo before it started from (an undo
// the text the redo before it started from), whatever was shown in between.
TEST_F(UndoHistoryTest, RewritesBetweenEditsDoNotBreakTheHistory) {
    m_editor.Type(m_history, u"12,5");
    m_editor.Rewrite(m_history, u"12.50");  // leaving
    m_editor.Rewrite(m_history, u"12.50");  // coming back
    m_editor.selection = {5, 0};
    m_editor.Type(m_history, u"1");  // a new step: the rewrite ended the run
    EXPECT_EQ(m_history.GetStepCount(), 2u);

    EXPECT_EQ(UndoAll(), (std::vector<Text>{u"12.50", u""}));
    m_editor.Rewrite(m_history, u"0.00");
    EXPECT_TRUE(m_editor.Redo(m_history));
    EXPECT_EQ(m_editor.text, u"12.50");  // where the undo started, not the typed "12,5"
    m_editor.Rewrite(m_history, u"12.5");
    EXPECT_TRUE(m_editor.Undo(m_history));
    EXPECT_EQ(m_editor.text, u"0.00");  // where the redo started
    m_editor.Rewrite(m_history, u"0");
    EXPECT_TRUE(m_editor.Redo(m_history));
    EXPECT_EQ(m_editor.text, u"12.5");
    m_editor.Rewrite(m_history, u"12.50");
    EXPECT_TRUE(m_editor.Redo(m_history));
    EXPECT_EQ(m_editor.text, u"12.501");
    EXPECT_EQ(UndoAll(), (std::vector<Text>{u"12.50", u"0"}));
}

// Undo right after an edit replaces only the characters the step changed; after a rewrite, only
// those that differ between what the editor shows and the text to give back.
TEST_F(UndoHistoryTest, WritesOnlyTheChange) {
    m_editor.text = u"abcdef";
    m_editor.selection = {6, 0};
    m_editor.Type(m_history, u"g");
    const std::optional<UndoHistory::Restore> undo = m_history.Undo(m_editor.text);
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->replaced, (Selection{6, 1}));
    EXPECT_EQ(undo->text, u"");
    m_editor.Apply(m_history, undo);

    m_editor.Rewrite(m_history, u"abcdeF");
    const std::optional<UndoHistory::Restore> redo = m_history.Redo(m_editor.text);
    ASSERT_TRUE(redo);
    EXPECT_EQ(redo->replaced, (Selection{5, 1}));
    EXPECT_EQ(redo->text, u"fg");
}

// The smallest change never splits a character beyond U+FFFF: two emoji that share their first
// unit are replaced whole, and no caret stands between the two units of one.
TEST_F(UndoHistoryTest, ChangeAfterARewriteKeepsWholeCharacters) {
    m_editor.text = u"a\U0001F600";
    m_editor.selection = {3, 0};
    m_editor.Type(m_history, u"b");
    m_editor.Rewrite(m_history, u"a\U0001F601b");
    const std::optional<UndoHistory::Restore> undo = m_history.Undo(m_editor.text);
    ASSERT_TRUE(undo);
    EXPECT_EQ(undo->replaced, (Selection{1, 3}));
    EXPECT_EQ(undo->text, u"\U0001F600");
    m_editor.Apply(m_history, undo);
    EXPECT_TRUE(m_editor.Redo(m_history));
    EXPECT_EQ(m_editor.text, u"a\U0001F601b");
    EXPECT_EQ(m_editor.selection, (Selection{4, 0}));
}

TEST_F(UndoHistoryTest, StepsInTwoEditorsEachReturnTheirOwnText) {
    FakeEditor other{.id = kTwo, .text = u"0.00", .selection = {0, 4}};
    m_editor.Type(m_history, u"ab");
    other.Type(m_history, u"7");
    std::optional<UndoHistory::Restore> restore = m_history.Undo(other.text);
    ASSERT_TRUE(restore);
    EXPECT_EQ(restore->editor, kTwo);
    other.Apply(m_history, restore);
    EXPECT_EQ(other.text, u"0.00");
    EXPECT_EQ(m_history.GetUndoEditor(), kOne);
    m_editor.Undo(m_history);
    EXPECT_EQ(m_editor.text, u"");
}

TEST_F(UndoHistoryTest, ClearForgetsEverything) {
    m_editor.Type(m_history, u"ab");
    m_editor.Undo(m_history);
    m_history.Clear();
    EXPECT_FALSE(m_history.GetUndoEditor());
    EXPECT_FALSE(m_history.GetRedoEditor());
    EXPECT_EQ(m_history.GetCharacterCount(), 0u);
}

// The oldest steps go first; what is left still undoes to the right texts.
TEST_F(UndoHistoryTest, KeepsAtMostItsStepCount) {
    const std::size_t pastes = UndoHistory::kMaxSteps + 5;
    for (std::size_t i = 0; i < pastes; ++i) {
        m_editor.Edit(m_history, static_cast<std::int32_t>(i), 0, u"x", UserEdit::kPaste);
    }
    EXPECT_EQ(m_history.GetStepCount(), UndoHistory::kMaxSteps);
    const std::vector<Text> texts = UndoAll();
    ASSERT_EQ(texts.size(), UndoHistory::kMaxSteps);
    EXPECT_EQ(texts.back(), Text(pastes - UndoHistory::kMaxSteps, u'x'));
}

// Many more steps than the history keeps, of every kind and with writes behind its back: each
// undo gives back the text its step started from, each redo the text its undo started from.
TEST_F(UndoHistoryTest, KeepsUndoingRightAfterDroppingManySteps) {
    std::vector<Text> before;  // the text each step started from
    std::vector<Text> after;   // and the text it left
    for (int i = 0; i < 3 * static_cast<int>(UndoHistory::kMaxSteps) + 17; ++i) {
        if (i % 5 == 4) {
            // Reformatted by the control: the next step starts from its own text, and the undo
            // of the step before starts from it too, so that the redo gives it back.
            m_editor.Rewrite(m_history, m_editor.text + u"!");
            after.back() = m_editor.text;
            continue;
        }
        before.push_back(m_editor.text);
        switch (i % 5) {
            case 0:  // a word typed over the whole text
                m_editor.selection = Selection{0, static_cast<std::int32_t>(m_editor.text.size())};
                m_editor.Type(m_history, i % 2 == 0 ? u"typed" : u"words");
                break;
            case 1:
                m_editor.Backspace(m_history);
                break;
            case 2:
                m_editor.Edit(m_history, 1, 1, u"pasted", UserEdit::kPaste);
                break;
            default:
                m_editor.Edit(m_history, 0, 2, {}, UserEdit::kCut);
                break;
        }
        after.push_back(m_editor.text);
    }
    ASSERT_EQ(m_history.GetStepCount(), UndoHistory::kMaxSteps);
    const std::vector<Text> undone = UndoAll();
    ASSERT_EQ(undone.size(), UndoHistory::kMaxSteps);
    for (std::size_t i = 0; i < undone.size(); ++i) {
        EXPECT_EQ(undone[i], before[before.size() - 1 - i]) << i;
    }
    for (std::size_t i = 0; i < undone.size(); ++i) {
        ASSERT_TRUE(m_editor.Redo(m_history));
        EXPECT_EQ(m_editor.text, after[after.size() - undone.size() + i]) << i;
    }
}

// Words typed over the whole text, again and again: each step dropped leaves the next one
// starting from the word it typed, and the count is what the kept steps hold (the first one's
// text, then each step's word replaced and word typed).
TEST_F(UndoHistoryTest, CountsWhatIsLeftAfterDroppingWordsTypedOverTheText) {
    const std::size_t words = UndoHistory::kMaxSteps + 20;
    for (std::size_t i = 0; i < words; ++i) {
        m_editor.selection = Selection{0, static_cast<std::int32_t>(m_editor.text.size())};
        m_editor.Type(m_history, i % 2 == 0 ? u"word" : u"text");
    }
    ASSERT_EQ(m_history.GetStepCount(), UndoHistory::kMaxSteps);
    EXPECT_EQ(m_history.GetCharacterCount(), 4 + UndoHistory::kMaxSteps * 8);
    const std::vector<Text> undone = UndoAll();
    ASSERT_EQ(undone.size(), UndoHistory::kMaxSteps);
    EXPECT_EQ(undone.back(), u"text");  // what the oldest step kept was typed over
}

// Past its character budget the history drops its oldest steps; a text that alone is that large
// keeps one step, which still undoes.
TEST_F(UndoHistoryTest, KeepsAboutItsCharacterCount) {
    const Text big(UndoHistory::kMaxCharacters / 3, u'b');
    for (int i = 0; i < 3; ++i) {
        m_editor.Edit(m_history, 0, 0, big, UserEdit::kPaste);
    }
    EXPECT_EQ(m_history.GetStepCount(), 3u);
    m_editor.Edit(m_history, 0, 0, big, UserEdit::kPaste);
    EXPECT_EQ(m_history.GetStepCount(), 1u);
    EXPECT_EQ(m_history.GetCharacterCount(), 4 * big.size());
    EXPECT_TRUE(m_editor.Undo(m_history));
    EXPECT_EQ(m_editor.text.size(), 3 * big.size());
}

}  // namespace
}  // namespace vornel
