// The keystroke filter: ControlChar's judgement per kind of entry, and the editors' key handling.
#include "control/keystroke_filter.h"

#include "control_fixture.h"

namespace vornel {
namespace {

using testing_support::ControlTest;
using testing_support::Lines;

// One row describes a single call of ControlChar: the state it can look at, the code passed in,
// the code it returns and the message it raises. A returned 0 means refused.
struct KeyCase {
    const char* name;
    InputKind kind;
    std::u16string_view authorizedChars;  // Alpha
    std::u16string_view text;             // the text of Text2 (Numeric, Currency)
    std::int32_t caret;                   // the selection start of Text2
    // Codes are signed 16-bit, so the tables can also pass negative values and values above 255,
    // which must not be cut down to a valid character.
    std::int16_t key;
    std::int16_t expected;
    const char* refusal;  // the ValidateError message; empty: accepted
};

// Joins the control fixture with a table row, so each row runs as a test of its own on a newly
// made control.
class KeystrokeFilterTest : public ControlTest, public ::testing::WithParamInterface<KeyCase> {};

// ControlChar is called without focus or a real keystroke. It raises ValidateError by itself, so
// the result and the log together cover the whole judgement.
TEST_P(KeystrokeFilterTest, JudgesKey) {
    const KeyCase& c = GetParam();
    NewOfKind(c.kind);
    Control().SetAuthorizedChars(c.authorizedChars);
    Text2().SetText(c.text);
    Text2().UserSelect(c.caret, 0);
    // Drops the notifications of the setup, such as the one for AuthorizedChars; otherwise an
    // accepted key could not be checked against an empty log.
    Record();

    EXPECT_EQ(Control().ControlChar(c.key), c.expected);

    // An empty message in the row means an empty log, so an accepted key must not raise any event;
    // a refused one must raise exactly one.
    const Lines expected =
        *c.refusal == '\0' ? Lines{} : Lines{std::string("ValidateError \"") + c.refusal + "\""};
    EXPECT_EQ(Record(), expected);
}

// The row's name becomes part of the test name. Names must be unique within a table and made of
// letters and digits; the same name in two tables is fine, since each table has its own prefix.
std::string CaseName(const ::testing::TestParamInfo<KeyCase>& info) {
    return info.param.name;
}

// The character itself is judged before AuthorizedChars is looked at: code 8 with the list "abc"
// gives "Invalid Char" and not "UnAuthorized Char". Codes are Windows-1252, so 128 matches the
// euro sign U+20AC in the list, while 233 has the same value in both sets.
constexpr KeyCase kAlphaCases[] = {
    {"Letter", InputKind::ebAlpa, u"", u"", 0, 'a', 'a', ""},
    {"Space", InputKind::ebAlpa, u"", u"", 0, ' ', ' ', ""},
    {"Code255", InputKind::ebAlpa, u"", u"", 0, 255, 255, ""},
    {"Code128Euro", InputKind::ebAlpa, u"", u"", 0, 128, 128, ""},
    {"CommaStaysComma", InputKind::ebAlpa, u"", u"", 0, ',', ',', ""},
    // Control characters, Enter and the clipboard keys' characters included.
    {"Enter", InputKind::ebAlpa, u"", u"", 0, 13, 0, "Invalid Char"},
    {"Escape", InputKind::ebAlpa, u"", u"", 0, 27, 0, "Invalid Char"},
    {"CtrlX", InputKind::ebAlpa, u"", u"", 0, 24, 0, "Invalid Char"},
    {"Code31", InputKind::ebAlpa, u"", u"", 0, 31, 0, "Invalid Char"},
    {"Zero", InputKind::ebAlpa, u"", u"", 0, 0, 0, "Invalid Char"},
    {"Negative", InputKind::ebAlpa, u"", u"", 0, -1, 0, "Invalid Char"},
    {"Min", InputKind::ebAlpa, u"", u"", 0, -32768, 0, "Invalid Char"},
    // Codes above the 8-bit set have no character.
    {"Code256", InputKind::ebAlpa, u"", u"", 0, 256, 0, "Invalid Char"},
    {"Max", InputKind::ebAlpa, u"", u"", 0, 32767, 0, "Invalid Char"},
    // AuthorizedChars compares character codes exactly.
    {"Authorized", InputKind::ebAlpa, u"abc", u"", 0, 'a', 'a', ""},
    {"UpperCaseNotAuthorized", InputKind::ebAlpa, u"abc", u"", 0, 'A', 0, "UnAuthorized Char"},
    {"SpaceNotAuthorized", InputKind::ebAlpa, u"abc", u"", 0, ' ', 0, "UnAuthorized Char"},
    {"AuthorizedAccent", InputKind::ebAlpa, u"\u00e9", u"", 0, 233, 233, ""},
    {"AuthorizedEuro", InputKind::ebAlpa, u"\u20ac", u"", 0, 128, 128, ""},
    {"ControlCharBeforeAuthorized", InputKind::ebAlpa, u"abc", u"", 0, 8, 0, "Invalid Char"},
};
INSTANTIATE_TEST_SUITE_P(Alpha, KeystrokeFilterTest, ::testing::ValuesIn(kAlphaCases), CaseName);

// A comma is turned into a point before the point rule applies, so a comma typed into "12.5" at
// caret 2 gets the decimal point message. Code 300 is 256 + 44, and 44 is the comma: a filter that
// looked only at the low byte would accept it.
constexpr KeyCase kNumberCases[] = {
    {"Digit", InputKind::ebNumeric, u"", u"12", 2, '5', '5', ""},
    {"CommaBecomesPoint", InputKind::ebNumeric, u"", u"12", 2, ',', '.', ""},
    {"CurrencyCommaBecomesPoint", InputKind::ebCurrency, u"", u"", 0, ',', '.', ""},
    {"Letter", InputKind::ebNumeric, u"", u"12", 2, 'a', 0, "UnAuthorized Char in numbers"},
    {"CurrencyLetter", InputKind::ebCurrency, u"", u"", 0, 'A', 0, "UnAuthorized Char in numbers"},
    {"Space", InputKind::ebNumeric, u"", u"", 0, ' ', 0, "UnAuthorized Char in numbers"},
    {"Enter", InputKind::ebNumeric, u"", u"", 0, 13, 0, "UnAuthorized Char in numbers"},
    {"CtrlV", InputKind::ebCurrency, u"", u"", 0, 22, 0, "UnAuthorized Char in numbers"},
    {"Negative", InputKind::ebNumeric, u"", u"", 0, -5, 0, "UnAuthorized Char in numbers"},
    {"Code300", InputKind::ebCurrency, u"", u"", 0, 300, 0, "UnAuthorized Char in numbers"},
    // A sign is judged by the caret only; Signed and an existing sign play no part.
    {"MinusAtStart", InputKind::ebNumeric, u"", u"12", 0, '-', '-', ""},
    {"MinusOverExistingSign", InputKind::ebNumeric, u"", u"-12", 0, '-', '-', ""},
    {"PlusAtStart", InputKind::ebCurrency, u"", u"", 0, '+', '+', ""},
    {"MinusAtTwo", InputKind::ebNumeric, u"", u"12", 2, '-', 0,
     "Sign must be the first char in numbers"},
    {"PlusAtOne", InputKind::ebCurrency, u"", u"12", 1, '+', 0,
     "Sign must be the first char in numbers"},
    // A point: accepted at 0 whatever the text holds; elsewhere only when the text has none.
    {"PointAtStartWithPoint", InputKind::ebNumeric, u"", u"12.5", 0, '.', '.', ""},
    {"PointInTextWithPoint", InputKind::ebNumeric, u"", u"12.5", 2, '.', 0,
     "D\xc3\xa9"
     "cimal point must be alone in numbers"},
    {"CommaInTextWithPoint", InputKind::ebCurrency, u"", u"12.5", 2, ',', 0,
     "D\xc3\xa9"
     "cimal point must be alone in numbers"},
    {"PointInTextWithout", InputKind::ebNumeric, u"", u"125", 2, '.', '.', ""},
};
INSTANTIATE_TEST_SUITE_P(Numbers, KeystrokeFilterTest, ::testing::ValuesIn(kNumberCases), CaseName);

// The slash has code 47. The rows with -47 and with 303, which is 256 + 47, would pass if the sign
// or the upper byte were dropped before the comparison.
constexpr KeyCase kDateCases[] = {
    {"Digit", InputKind::ebDate, u"", u"", 0, '0', '0', ""},
    {"Nine", InputKind::ebDate, u"", u"", 0, '9', '9', ""},
    {"Slash", InputKind::ebDate, u"", u"", 0, '/', '/', ""},
    // Separators accepted in a set value are refused when typed.
    {"Dash", InputKind::ebDate, u"", u"", 0, '-', 0, "UnAuthorized Char in dates"},
    {"Point", InputKind::ebDate, u"", u"", 0, '.', 0, "UnAuthorized Char in dates"},
    {"CommaStaysRefused", InputKind::ebDate, u"", u"", 0, ',', 0, "UnAuthorized Char in dates"},
    {"Enter", InputKind::ebDate, u"", u"", 0, 13, 0, "UnAuthorized Char in dates"},
    {"Negative", InputKind::ebDate, u"", u"", 0, -47, 0, "UnAuthorized Char in dates"},
    {"Code303", InputKind::ebDate, u"", u"", 0, 303, 0, "UnAuthorized Char in dates"},
};
INSTANTIATE_TEST_SUITE_P(Dates, KeystrokeFilterTest, ::testing::ValuesIn(kDateCases), CaseName);

// Kinds outside 0 to 3 return the code untouched, even a negative one or one above 255.
// AuthorizedChars has no effect: 'Z' passes although the list is "abc", and the comma is not
// turned into a point.
constexpr KeyCase kUnfilteredCases[] = {
    {"SevenLetter", static_cast<InputKind>(7), u"abc", u"", 0, 'Z', 'Z', ""},
    {"SevenEnter", static_cast<InputKind>(7), u"", u"", 0, 13, 13, ""},
    {"SevenComma", static_cast<InputKind>(7), u"", u"", 0, ',', ',', ""},
    {"MinusOneNegative", static_cast<InputKind>(-1), u"", u"", 0, -3, -3, ""},
    {"MinusOneHigh", static_cast<InputKind>(-1), u"", u"", 0, 1000, 1000, ""},
};
INSTANTIATE_TEST_SUITE_P(OtherKinds, KeystrokeFilterTest, ::testing::ValuesIn(kUnfilteredCases),
                         CaseName);

// The caret and text are always those of Text2, whichever editor the key comes from.
TEST_F(ControlTest, NumberRulesReadText2WhateverEditorTyped) {
    NewOfKind(InputKind::ebNumeric);
    // Text2 holds a point with the caret behind it, which is what makes a further point wrong. The
    // editor that receives the key holds no point at all.
    Text2().SetText(u"1.5");
    Text2().UserSelect(3, 0);
    Text10().SetText(u"");
    // Entering Text1 loads RawText into it, so the empty text set just before is replaced by
    // "Ostrel1".
    Focus(Text10());
    Record();

    Type(u".");

    // The message is written as two literals because a hex escape takes in every hex digit that
    // follows: joined, the "c" of "cimal" would become part of \xa9.
    EXPECT_EQ(Record(), (Lines{"KeyDown 46 0",
                               "ValidateError \"D\xc3\xa9"
                               "cimal point must be alone in numbers\"",
                               "KeyUp 46 0"}));
    EXPECT_EQ(Text10().GetText(), u"Ostrel1");  // nothing inserted
}

// ---- The editor key handling ------------------------------------------------------------------

// The whole keystroke path: key-down, filter, KeyPress, change handling before and after the
// editor inserts the character, key-up. The first Change sees the text without the character.
TEST_F(ControlTest, AcceptedKeyRunsChangeHandlingBeforeAndAfterInsertion) {
    NewOfKind(InputKind::ebNumeric);
    Focus();
    std::vector<std::string> rawAtChange;
    // RawText has to be read inside the event. After the key it holds only the final text, and the
    // state at the first Change is gone.
    m_recorder.SetHook([&](HeadlessInstance&, const std::string& name, std::span<Variant>) {
        if (name == "Change") {
            rawAtChange.push_back(Utf8(State().RawText));
        }
    });
    Record();

    Type(u",");

    // KeyDown and KeyUp report the key as pressed, 44 for the comma; KeyPress reports the filter's
    // result, 46 for the point. A host reading both sees different codes for one key.
    EXPECT_EQ(Record(), (Lines{"KeyDown 44 0", "KeyPress 46", "changed Text", "Change",
                               "changed Text", "Change", "KeyUp 44 0"}));
    // Entering selected the whole "0.00", so the point replaces it instead of being added to it.
    // RawText becomes "." and its formatted form is "0.00" again.
    EXPECT_EQ(rawAtChange, (std::vector<std::string>{"0.00", "."}));
    EXPECT_EQ(Utf8(Text2().GetText()), ".");
    EXPECT_EQ(Utf8(State().DisplayText), "0.00");
}

TEST_F(ControlTest, RefusedKeyRaisesOneValidateErrorAndNoKeyPress) {
    NewOfKind(InputKind::ebNumeric);
    Focus();
    Record();

    Type(u"a");

    EXPECT_EQ(Record(), (Lines{"KeyDown 65 0", "ValidateError \"UnAuthorized Char in numbers\"",
                               "KeyUp 65 0"}));
    // A refused key must not touch the selection either: the text was all selected, and an
    // insertion or deletion would have emptied it.
    EXPECT_EQ(Utf8(Text2().GetText()), "0.00");
}

// Backspace and line feed are forwarded unfiltered, without the direct change handling.
TEST_F(ControlTest, BackspaceIsForwardedWithoutFilterOrDirectChange) {
    // Dates accept only digits and "/", so code 8 would be refused here if it went through the
    // filter. KeyPress and the deletion show that it did not.
    NewOfKind(InputKind::ebDate);
    Control().SetText(u"12");
    Focus();
    // The caret goes behind "12" without a selection. With the selection made on entering,
    // backspace would remove both characters and not just the "2".
    Text10().UserSelect(2, 0);
    Record();

    Key(8, 0, 8);

    // There is a single pair of change events, raised by the deletion itself. A filtered key that
    // is accepted raises two pairs.
    EXPECT_EQ(Record(),
              (Lines{"KeyDown 8 0", "KeyPress 8", "changed Text", "Change", "KeyUp 8 0"}));
    EXPECT_EQ(Utf8(State().RawText), "1");
}

TEST_F(ControlTest, LineFeedInMultiLineIsForwardedAndStartsNewLine) {
    New();
    Control().SetMultiligne(true);
    Control().SetText(u"ab");
    Focus();
    // Entering selected "ab"; without this the new line would replace the text.
    Text11().UserSelect(2, 0);
    Record();

    Type(u"\n");

    // The line feed comes from key 13 with shift state 2 and reaches KeyPress as 10. Plain Enter
    // gives 13 and is refused, so the two differ only from KeyPress on.
    EXPECT_EQ(Record(),
              (Lines{"KeyDown 13 2", "KeyPress 10", "changed Text", "Change", "KeyUp 13 2"}));
    EXPECT_EQ(State().RawText, u"ab\n");
}

// Enter is refused in every kind of entry (it is not a line feed).
TEST_F(ControlTest, EnterIsRefusedInEveryKind) {
    // The order of the checks differs per kind, and so does the message: Alpha reports an invalid
    // character, while the other kinds report one that is not authorized.
    const std::pair<InputKind, const char*> kinds[] = {
        {InputKind::ebAlpa, "Invalid Char"},
        {InputKind::ebNumeric, "UnAuthorized Char in numbers"},
        {InputKind::ebDate, "UnAuthorized Char in dates"},
        {InputKind::ebCurrency, "UnAuthorized Char in numbers"},
    };
    for (const auto& [kind, message] : kinds) {
        SCOPED_TRACE(message);
        NewOfKind(kind);
        Focus();
        Record();
        // The arguments are key code, shift state and character. Shift state 0 and character 13
        // are what separate this from the line feed case above.
        Key(13, 0, 13);
        EXPECT_EQ(Record(), (Lines{"KeyDown 13 0", std::string("ValidateError \"") + message + "\"",
                                   "KeyUp 13 0"}));
        Blur();
    }
}

// The host cancels the key: the editor inserts nothing, the direct change handling still runs.
TEST_F(ControlTest, HostCancellingKeyPressStillRunsDirectChange) {
    NewOfKind(InputKind::ebAlpa);
    Focus();
    // Leaves 0 in the KeyPress argument, which is how a host cancels a key.
    m_recorder.On("KeyPress", 0, Variant(std::int16_t{0}));
    Record();

    Type(u"x");

    // The one pair of change events comes from the direct handling. The second pair is absent
    // because nothing was inserted, and RawText is simply read again from the unchanged text.
    EXPECT_EQ(Record(),
              (Lines{"KeyDown 88 0", "KeyPress 120", "changed Text", "Change", "KeyUp 88 0"}));
    EXPECT_EQ(State().RawText, u"Ostrel1");
    EXPECT_EQ(Text10().GetText(), u"Ostrel1");
}

// The host changes the key: the editor inserts what the host left, unfiltered.
TEST_F(ControlTest, HostChangingKeyPressInsertsHostsCode) {
    NewOfKind(InputKind::ebNumeric);
    Focus();
    // 'Q' would be refused in a Numeric control if it were typed. The filter runs before KeyPress
    // and is not repeated on what the handler leaves, so a host can insert any character this way.
    m_recorder.On("KeyPress", 0, Variant(std::int16_t{'Q'}));

    Type(u"1");

    EXPECT_EQ(Text2().GetText(), u"Q");
    EXPECT_EQ(State().RawText, u"Q");
}

// The host writes into ErrText: the control ignores it.
TEST_F(ControlTest, HostWritingErrTextChangesNothing) {
    NewOfKind(InputKind::ebNumeric);
    // ErrText is argument 0 of ValidateError. The second refused key shows that the host's text is
    // not kept and reused: both log entries carry the control's own message.
    m_recorder.On("ValidateError", 0, Variant(Text(u"mine")));

    EXPECT_EQ(Control().ControlChar('a'), 0);
    EXPECT_EQ(Control().ControlChar('b'), 0);

    EXPECT_EQ(Record(), (Lines{"ValidateError \"UnAuthorized Char in numbers\"",
                               "ValidateError \"UnAuthorized Char in numbers\""}));
}

TEST_F(ControlTest, UnfilteredKindForwardsEveryKey) {
    New();
    Control().SetInputType(7);
    Focus();
    Record();

    Type(u"a,");

    // Without a filter the rest of the path is the same as for other kinds: two pairs of change
    // events per key, one before and one after the insertion. The comma reaches KeyPress as 44,
    // not as 46.
    EXPECT_EQ(Record(),
              (Lines{"KeyDown 65 0", "KeyPress 97", "changed Text", "Change", "changed Text",
                     "Change", "KeyUp 65 0", "KeyDown 44 0", "KeyPress 44", "changed Text",
                     "Change", "changed Text", "Change", "KeyUp 44 0"}));
    EXPECT_EQ(State().RawText, u"a,");
}

// A paste is judged as typing would judge its characters one after another from the caret.
struct PasteCase {
    const char* name;
    KeyRule rule;
    std::u16string_view authorizedChars;
    std::u16string_view text;
    // The selected part is replaced by the paste, so it does not count as existing text when the
    // characters are judged.
    Selection selection;
    // Decides whether a line feed can stay in the pasted text when the kind filters it.
    bool multiLine;
    std::u16string_view pasted;
    // What is to be inserted, which can differ from the pasted text. A refusal leaves it empty: a
    // paste is taken as a whole or not at all.
    std::u16string_view accepted;
    std::u16string_view refusal;  // empty: accepted
};

// The judged position moves along with the paste: in "1-" the sign would land at caret 1 and is
// refused. Beside the point of "2.0" a second one is refused, but in "1.5" with the point
// selected, ".25" is accepted because the old point goes away. "12\n" loses its line feed, while
// "12\r\n" is refused because of the carriage return. In "12abc\n" the valid "12" is not kept.
constexpr PasteCase kPasteCases[] = {
    // Numbers: each character where it would be typed, a comma becoming the point.
    {"NumberCommaBecomesPoint", KeyRule::kNumber, u"", u"", {0, 0}, false, u"9,5", u"9.5", u""},
    {"NumberLetter",
     KeyRule::kNumber,
     u"",
     u"",
     {0, 0},
     false,
     u"12abc\n",
     u"",
     keystroke::kUnauthorizedInNumbers},
    {"NumberSignAtStart", KeyRule::kNumber, u"", u"12", {0, 0}, false, u"-5", u"-5", u""},
    {"NumberSignLater",
     KeyRule::kNumber,
     u"",
     u"12",
     {1, 0},
     false,
     u"-5",
     u"",
     keystroke::kSignNotFirst},
    {"NumberSecondSignInPaste",
     KeyRule::kNumber,
     u"",
     u"",
     {0, 0},
     false,
     u"1-",
     u"",
     keystroke::kSignNotFirst},
    {"NumberPointBesideOne",
     KeyRule::kNumber,
     u"",
     u"2.0",
     {1, 0},
     false,
     u"1.5",
     u"",
     keystroke::kPointNotAlone},
    {"NumberTwoPointsInPaste",
     KeyRule::kNumber,
     u"",
     u"",
     {0, 0},
     false,
     u"1.2.3",
     u"",
     keystroke::kPointNotAlone},
    {"NumberPointReplacingThePoint",
     KeyRule::kNumber,
     u"",
     u"1.5",
     {1, 1},
     false,
     u".25",
     u".25",
     u""},
    {"NumberLineFeedDropped", KeyRule::kNumber, u"", u"", {0, 0}, false, u"12\n", u"12", u""},
    {"NumberCarriageReturn",
     KeyRule::kNumber,
     u"",
     u"",
     {0, 0},
     false,
     u"12\r\n",
     u"",
     keystroke::kUnauthorizedInNumbers},
    {"NumberBackspaceCharacter",
     KeyRule::kNumber,
     u"",
     u"",
     {0, 0},
     false,
     u"1\b",
     u"",
     keystroke::kUnauthorizedInNumbers},
    {"NumberCharacterWithoutCode",
     KeyRule::kNumber,
     u"",
     u"",
     {0, 0},
     false,
     u"1\u0142",
     u"",
     keystroke::kUnauthorizedInNumbers},
    // Dates: digits and "/".
    {"DateSlashed", KeyRule::kDate, u"", u"", {0, 0}, false, u"25/12/03", u"25/12/03", u""},
    {"DateDashed",
     KeyRule::kDate,
     u"",
     u"",
     {0, 0},
     false,
     u"25-12-03",
     u"",
     keystroke::kUnauthorizedInDates},
    // Alpha with AuthorizedChars: only those; a line feed only where there are lines.
    {"AlphaAuthorized",
     KeyRule::kAlpha,
     u"0123456789",
     u"",
     {0, 0},
     false,
     u"hello",
     u"",
     keystroke::kUnauthorizedChar},
    {"AlphaAuthorizedDigits",
     KeyRule::kAlpha,
     u"0123456789",
     u"",
     {0, 0},
     false,
     u"042",
     u"042",
     u""},
    {"AlphaAuthorizedWithoutCode",
     KeyRule::kAlpha,
     u"\u0142x",
     u"",
     {0, 0},
     false,
     u"x\u0142",
     u"x\u0142",
     u""},
    {"AlphaMultiLineKeepsLineFeed",
     KeyRule::kAlpha,
     u"ab",
     u"",
     {0, 0},
     true,
     u"a\nb",
     u"a\nb",
     u""},
    {"AlphaTab", KeyRule::kAlpha, u"ab", u"", {0, 0}, true, u"a\tb", u"", keystroke::kInvalidChar},
    // Alpha without AuthorizedChars, and kinds outside 0 to 3: any text as it is.
    {"AlphaUnlimited", KeyRule::kAlpha, u"", u"", {0, 0}, false, u"any\x01\n", u"any\x01\n", u""},
    {"OtherKind", KeyRule::kAny, u"", u"", {0, 0}, false, u"1a,\n", u"1a,\n", u""},
};

// JudgePaste works on its arguments alone, so no control or editor is needed, and text and
// selection are passed in as plain values.
TEST(JudgePasteTest, JudgesEachCharacterAsTyped) {
    for (const PasteCase& row : kPasteCases) {
        SCOPED_TRACE(row.name);
        // A new context per row keeps the rule and the list of one case from leaking into the
        // next.
        keystroke::KeyContext context;
        context.rule = row.rule;
        context.authorizedChars = row.authorizedChars;
        const keystroke::PasteJudgement judgement =
            keystroke::JudgePaste(row.pasted, context, row.text, row.selection, row.multiLine);
        EXPECT_EQ(judgement.accepted, row.accepted);
        // The refusal is checked as well as the accepted text, since an empty accepted text alone
        // does not tell why a paste was turned down.
        EXPECT_EQ(judgement.refusal, row.refusal);
    }
}

// A typed character without a Windows-1252 code travels to the host as 63 and is judged, and
// inserted, as itself.
struct TypedCharacterCase {
    const char* name;
    InputKind kind;
    std::u16string_view authorizedChars;
    std::u16string_view typed;
    // The text the editor should hold afterwards, which is not always the typed one: half a
    // surrogate pair ends up as "?".
    std::u16string_view inserted;  // empty: refused
    const char* refusal;
};

// Code 63 is the question mark, but the judgement uses the real character: with "a?" authorized,
// U+0142 is still refused. A surrogate pair is two UTF-16 units and yet counts as one keystroke.
// U+0085 is a control character and is refused even without a list.
constexpr TypedCharacterCase kTypedCharacterCases[] = {
    {"AlphaTakesIt", InputKind::ebAlpa, u"", u"\u0142", u"\u0142", ""},
    {"AlphaTakesAuthorizedOne", InputKind::ebAlpa, u"a\u0142", u"\u0142", u"\u0142", ""},
    {"AlphaRefusesUnauthorized", InputKind::ebAlpa, u"a?", u"\u0142", u"", "UnAuthorized Char"},
    {"AlphaTakesPair", InputKind::ebAlpa, u"", u"\U0001F600", u"\U0001F600", ""},
    {"AlphaRefusesC1Control", InputKind::ebAlpa, u"", u"\u0085", u"", "Invalid Char"},
    {"HalfAPairIsTypedAsQuestionMark", InputKind::ebAlpa, u"", u"\xD800", u"?", ""},
    {"NumbersRefuse", InputKind::ebNumeric, u"", u"\u0142", u"", "UnAuthorized Char in numbers"},
    {"DatesRefuse", InputKind::ebDate, u"", u"\U0001F600", u"", "UnAuthorized Char in dates"},
};

TEST_F(ControlTest, TypedCharacterWithoutCodeArrivesAsTyped) {
    for (const TypedCharacterCase& row : kTypedCharacterCases) {
        SCOPED_TRACE(row.name);
        NewOfKind(row.kind);
        Control().SetAuthorizedChars(row.authorizedChars);
        // Starting from an empty text, the editor afterwards holds just what the key inserted, so
        // it can be compared with the row directly.
        Control().SetText(Variant(Text()));
        Focus();
        Record();

        Type(row.typed);

        const Lines record = Record();
        if (row.inserted.empty()) {
            EXPECT_EQ(record,
                      (Lines{"KeyDown 63 0", std::string("ValidateError \"") + row.refusal + "\"",
                             "KeyUp 63 0"}));
        } else {
            // An assertion that stops the test, because the next line reads the second entry and
            // must not run on a shorter log.
            ASSERT_GE(record.size(), 2u);
            EXPECT_EQ(record[1], "KeyPress 63");
        }
        // A Numeric control shows "0.00" for an empty text, so a refused key leaves that and not
        // an empty editor.
        EXPECT_EQ(Shown().GetText(), row.kind == InputKind::ebNumeric ? u"0.00" : row.inserted);
        Blur();
    }
}

// A handler that changes the code gets its code's character; one that leaves 63 the typed one.
TEST_F(ControlTest, HandlerChangingTypedCharacterGetsItsCode) {
    New();
    Focus();
    // Selects all of "Ostrel1", so the first typed character replaces it and the final text
    // consists of the three typed characters only.
    Select(0, 7);
    Type(u"\u0142");
    m_recorder.On("KeyPress", 0, Variant(std::int16_t{'b'}));
    Type(u"\u0142");
    // The handler writes the same 63 it was given. This cannot be told from leaving the argument
    // alone, so the typed character is inserted and not a question mark.
    m_recorder.On("KeyPress", 0, Variant(std::int16_t{63}));
    Type(u"\u0142");
    EXPECT_EQ(Text10().GetText(), u"\u0142b\u0142");
}

TEST_F(ControlTest, ValidateErrorIsRaisedAsEventSixteen) {
    NewOfKind(InputKind::ebDate);
    (void)Control().ControlChar('x');
    // The ids must not be empty before back() is called, which is undefined on an empty vector;
    // the assertion ends the test in that case.
    ASSERT_FALSE(m_recorder.GetDispIds().empty());
    EXPECT_EQ(m_recorder.GetDispIds().back(), 16);
}

}  // namespace
}  // namespace vornel
