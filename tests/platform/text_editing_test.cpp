#include "platform/text_editing.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace vornel::editing {
namespace {

// The text an edit leaves.
Text Applied(TextView text, const Edit& edit) {
    Text result(text);
    result.replace(static_cast<std::size_t>(edit.start), static_cast<std::size_t>(edit.length),
                   edit.insert);
    return result;
}

struct TypingCase {
    const char* name;
    bool multiLine;
    TextView text;
    Selection selection;
    std::int16_t key;
    TextView character;
    TextView expectedText;  // when written
    std::int32_t expectedCaret;
    bool written;  // false: the key leaves the text as it is
};

constexpr TypingCase kTypingCases[] = {
    // Characters replace the selection and leave the caret after them.
    {"InsertAtCaret", false, u"ac", {1, 0}, u'b', u"b", u"abc", 2, true},
    {"ReplaceSelection", false, u"axxd", {1, 2}, u'b', u"b", u"abd", 2, true},
    {"Windows1252Euro", false, u"", {0, 0}, 128, u"\u20ac", u"\u20ac", 1, true},
    {"SelectionBeyondTextIsItsEnd", false, u"ab", {9, 3}, u'c', u"c", u"abc", 3, true},
    // Backspace deletes the selection, else the character before the caret.
    {"BackspaceSelection", false, u"abcd", {1, 2}, 8, u"", u"ad", 1, true},
    {"BackspaceBeforeCaret", false, u"abc", {2, 0}, 8, u"", u"ac", 1, true},
    {"BackspaceAtStart", false, u"abc", {0, 0}, 8, u"", u"", 0, false},
    // Line feeds make a new line only where there are lines; other control codes do nothing.
    {"LineFeedMultiLine", true, u"ab", {1, 0}, 10, u"\n", u"a\nb", 2, true},
    {"LineFeedSingleLine", false, u"ab", {1, 0}, 10, u"\n", u"", 0, false},
    {"CarriageReturn", true, u"ab", {1, 0}, 13, u"\r", u"", 0, false},
    {"Escape", false, u"ab", {1, 0}, 27, u"\x1b", u"", 0, false},
    {"CodeWithoutCharacter", false, u"ab", {1, 0}, 300, u"", u"", 0, false},
};

class TypingTest : public testing::TestWithParam<TypingCase> {};

TEST_P(TypingTest, EditsLikeAPlainTextBox) {
    const TypingCase& row = GetParam();
    const EditorSnapshot editor{
        .text = row.text, .selection = row.selection, .multiLine = row.multiLine};

    const std::optional<Edit> edit = TypeKey(editor, row.key, row.character);

    ASSERT_EQ(edit.has_value(), row.written);
    if (edit) {
        EXPECT_EQ(Applied(row.text, *edit), row.expectedText);
        EXPECT_EQ(edit->GetCaret(), row.expectedCaret);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, TypingTest, testing::ValuesIn(kTypingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// U+1F600, one character in two positions.
constexpr TextView kEmoji = u"\U0001F600";

struct WholeCase {
    const char* name;
    Selection selection;
    Selection expected;
};

// Over the text "a" + emoji + "b": the emoji takes positions 1 and 2.
constexpr WholeCase kWholeCases[] = {
    {"OnBoundaries", {1, 2}, {1, 2}},
    {"CaretInsidePairMovesBefore", {2, 0}, {1, 0}},
    {"StartInsidePairMovesBack", {2, 2}, {1, 3}},
    {"EndInsidePairMovesForward", {0, 2}, {0, 3}},
    {"HalfOfThePairIsAll", {2, 1}, {1, 2}},
    {"ClampedFirst", {-3, 99}, {0, 4}},
    {"BeyondTheText", {9, 1}, {4, 0}},
};

TEST(WholeCharactersTest, SelectionEndsOnCharacterBoundaries) {
    const Text text = Text(u"a") + Text(kEmoji) + u"b";
    for (const WholeCase& row : kWholeCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WholeCharacters(text, row.selection), row.expected);
    }
    EXPECT_EQ(CharacterStart(text, 2), 1);
    EXPECT_EQ(CharacterEnd(text, 2), 3);
    EXPECT_EQ(CharacterStart(text, 3), 3);
    EXPECT_EQ(CharacterStart(text, 7), 7);  // outside: as it is
}

// Typing, cut and paste take a pair whole, even from a selection that splits it.
TEST(WholeCharactersTest, EditsTakeThePairWhole) {
    const Text text = Text(u"a") + Text(kEmoji);
    EXPECT_EQ(TypeKey({.text = text, .selection = {3, 0}}, 8, u""), (Edit{1, 2, u""}));
    EXPECT_EQ(TypeKey({.text = text, .selection = {2, 0}}, u'x', u"x"), (Edit{1, 0, u"x"}));
    const ClipboardOutcome cut = Cut({.text = text, .selection = {2, 1}});
    EXPECT_EQ(cut.copied, kEmoji);
    EXPECT_EQ(cut.edit, (Edit{1, 2, u""}));
    EXPECT_EQ(Paste({.text = text, .selection = {0, 2}}, u"z"), (Edit{0, 3, u"z"}));
    // A pair typed counts two positions against MaxLength.
    EXPECT_EQ(TypeKey({.text = u"a", .selection = {1, 0}, .maxLength = 2}, 63, kEmoji),
              std::nullopt);
}

struct FitCase {
    const char* name;
    TextView text;
    Selection selection;
    std::int32_t maxLength;
    TextView insert;
    TextView fitted;
};

constexpr FitCase kFitCases[] = {
    {"NoLimit", u"abc", {3, 0}, 0, u"defgh", u"defgh"},
    {"FitsWhole", u"abc", {3, 0}, 8, u"defgh", u"defgh"},
    {"CutToTheRoomLeft", u"abc", {3, 0}, 5, u"defgh", u"de"},
    {"TheSelectionMakesRoom", u"abc", {0, 3}, 5, u"defgh", u"defgh"},
    {"Full", u"abcde", {2, 0}, 5, u"x", u""},
    {"LongerThanTheLimitAlready", u"abcdefg", {1, 1}, 5, u"x", u""},
    {"NoPairSplitAtTheCut", u"abc", {3, 0}, 5, u"d\U0001F600", u"d"},
    {"PairFitsWhole", u"abc", {3, 0}, 6, u"d\U0001F600", u"d\U0001F600"},
};

TEST(FitToMaxLengthTest, CutsToWhatStillFits) {
    for (const FitCase& row : kFitCases) {
        SCOPED_TRACE(row.name);
        const EditorSnapshot editor{
            .text = row.text, .selection = row.selection, .maxLength = row.maxLength};
        EXPECT_EQ(FitToMaxLength(editor, row.insert), row.fitted);
    }
    // A paste is cut the same way.
    EXPECT_EQ(Paste({.text = u"abc", .selection = {1, 0}, .maxLength = 4}, u"XYZ"),
              (Edit{1, 0, u"X"}));
}

TEST(TypeKeyTest, LockedAndMaxLengthRefuseTyping) {
    EditorSnapshot editor{.text = u"12", .selection = {2, 0}, .maxLength = 2};
    EXPECT_EQ(TypeKey(editor, u'3', u"3"), std::nullopt);
    editor.selection = {1, 1};  // replacing a character keeps the length
    EXPECT_EQ(TypeKey(editor, u'9', u"9"), (Edit{1, 1, u"9"}));

    editor.maxLength = 0;
    editor.locked = true;
    EXPECT_EQ(TypeKey(editor, 8, u""), std::nullopt);
    EXPECT_EQ(TypeKey(editor, u'9', u"9"), std::nullopt);
}

TEST(ClipboardActionsTest, CutCopyAndPaste) {
    const EditorSnapshot editor{.text = u"abcdef", .selection = {1, 3}};

    const ClipboardOutcome cut = Cut(editor);
    EXPECT_EQ(cut.copied, TextView(u"bcd"));
    EXPECT_EQ(cut.edit, (Edit{1, 3, u""}));

    const ClipboardOutcome copy = Copy(editor);
    EXPECT_EQ(copy.copied, TextView(u"bcd"));
    EXPECT_EQ(copy.edit, std::nullopt);

    EXPECT_EQ(Paste(editor, u"XY"), (Edit{1, 3, u"XY"}));
    EXPECT_EQ(Paste(editor, u"XY")->GetCaret(), 3);
    EXPECT_EQ(Paste(editor, u""), (Edit{1, 3, u""}));  // no text: the selection still goes
}

// A password field neither gives its secret away nor loses it by a cut.
TEST(ClipboardActionsTest, PasswordRefusesCopyAndCut) {
    const EditorSnapshot editor{.text = u"secret", .selection = {0, 6}, .password = true};
    EXPECT_EQ(Copy(editor).copied, std::nullopt);
    EXPECT_EQ(Cut(editor).copied, std::nullopt);
    EXPECT_EQ(Cut(editor).edit, std::nullopt);
    EXPECT_EQ(Paste(editor, u"x"), (Edit{0, 6, u"x"}));
}

// A locked editor gives its text to the clipboard but takes nothing from the keys.
TEST(ClipboardActionsTest, LockedOnlyCopies) {
    EditorSnapshot editor{.text = u"abc", .selection = {1, 1}, .locked = true};
    EXPECT_EQ(Cut(editor).copied, TextView(u"b"));
    EXPECT_EQ(Cut(editor).edit, std::nullopt);
    EXPECT_EQ(Copy(editor).copied, TextView(u"b"));
    EXPECT_EQ(Paste(editor, u"x"), std::nullopt);

    editor.password = true;  // both: nothing at all
    EXPECT_EQ(Cut(editor).copied, std::nullopt);
    EXPECT_EQ(Cut(editor).edit, std::nullopt);
}

}  // namespace
}  // namespace vornel::editing
