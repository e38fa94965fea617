#include <gtest/gtest.h>

#include "runtime/like_pattern.h"
#include "runtime/runtime.h"

namespace vornel::rt {
namespace {

struct LikeCase {
    const char* name;
    TextView text;
    TextView pattern;
    bool expected;
};

constexpr LikeCase kLikeCases[] = {
    // The class the number keys are judged by: a range, and "-" first stands for itself.
    {"DigitInRange", u"5", u"[-+.0-9]", true},
    {"RangeLow", u"0", u"[-+.0-9]", true},
    {"RangeHigh", u"9", u"[-+.0-9]", true},
    {"JustBelowRange", u"/", u"[-+.0-9]", false},
    {"JustAboveRange", u":", u"[-+.0-9]", false},
    {"DashFirst", u"-", u"[-+.0-9]", true},
    {"Plus", u"+", u"[-+.0-9]", true},
    {"Point", u".", u"[-+.0-9]", true},
    {"Comma", u",", u"[-+.0-9]", false},
    {"Letter", u"a", u"[-+.0-9]", false},
    {"DashLast", u"-", u"[0-9-]", true},
    {"DashLastNotRange", u"5", u"[a-]", false},
    // Exactly one character.
    {"EmptyText", u"", u"[0-9]", false},
    {"TwoCharacters", u"12", u"[0-9]", false},
    // Compared by code: no case folding, no ranges of letters beyond their codes.
    {"CaseMatters", u"A", u"[a-z]", false},
    {"CodeRange", u"\u00E9", u"[\u00E0-\u00FF]", true},
    {"BackwardsRangeIsEmpty", u"5", u"[9-0]", false},
    {"EmptyClass", u"5", u"[]", false},
    {"BangIsLiteral", u"!", u"[!a]", true},
    {"BangIsNoNegation", u"b", u"[!a]", false},
    // Without brackets a character matches itself; "?", "*" and "#" too.
    {"Literal", u"a", u"a", true},
    {"OtherLiteral", u"b", u"a", false},
    {"QuestionMarkIsLiteral", u"x", u"?", false},
    {"StarIsLiteral", u"*", u"*", true},
    {"UnclosedBracketIsLiteral", u"[", u"[", true},
    {"EmptyPatternEmptyText", u"", u"", true},
    {"EmptyPattern", u"a", u"", false},
    // A class and literals one character each.
    {"Sequence", u"a5", u"a[0-9]", true},
    // Characters outside the 8-bit set and lone surrogates are codes like any other.
    {"LoneSurrogate", u"\xD800", u"[\xD800-\xDBFF]", true},
    {"Nul", TextView(u"\000", 1), TextView(u"[\000-9]", 5), true},
};

TEST(LikeTest, MatchesOneCharacterPerElement) {
    for (const auto& row : kLikeCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Like(row.text, row.pattern), row.expected);
    }
}

// A pattern read once matches every character exactly as Like does with the pattern's text.
TEST(LikeTest, PatternReadOnceMatchesAsLike) {
    struct PatternCase {
        const char* name;
        LikeCharPattern pattern;
        TextView text;
    };
    static constexpr PatternCase kPatterns[] = {
        {"NumberKeys", LikeCharPattern(u"[-+.0-9]"), u"[-+.0-9]"},
        {"Signs", LikeCharPattern(u"[+-]"), u"[+-]"},
        {"DateKeys", LikeCharPattern(u"[/0-9]"), u"[/0-9]"},
        {"DashLast", LikeCharPattern(u"[0-9-]"), u"[0-9-]"},
        {"DashOnly", LikeCharPattern(u"[-]"), u"[-]"},
        {"BackwardsRange", LikeCharPattern(u"[9-0]"), u"[9-0]"},
        {"EmptyClass", LikeCharPattern(u"[]"), u"[]"},
        {"RangesSideBySide", LikeCharPattern(u"[a-cx-z]"), u"[a-cx-z]"},
        {"BracketInClass", LikeCharPattern(u"[[]"), u"[[]"},
        {"Literal", LikeCharPattern(u"a"), u"a"},
        {"UnclosedBracket", LikeCharPattern(u"["), u"["},
        {"HighRange", LikeCharPattern(u"[\xD800-\xFFFF]"), u"[\xD800-\xFFFF]"},
    };
    for (const auto& row : kPatterns) {
        SCOPED_TRACE(row.name);
        for (char32_t code = 0; code <= 0xFFFF; ++code) {
            const auto c = static_cast<char16_t>(code);
            ASSERT_EQ(row.pattern.Matches(c), Like(TextView(&c, 1), row.text))
                << std::uint32_t{code};
        }
    }
}

}  // namespace
}  // namespace vornel::rt
