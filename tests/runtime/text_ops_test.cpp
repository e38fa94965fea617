/*
 * Pins down text functions that count characters from 1, as Basic does. A position past the end
 * gives an empty text or 0, while position 0 raises an invalid procedure call.
 */
#include <gtest/gtest.h>

#include "runtime/expect_runtime_error.h"
#include "runtime/runtime.h"

namespace vornel::rt {
namespace {

// `expected` counts from the start of the text, not from `start`: in "12,5,6" searched from 4 the
// comma is at 5. 0 means not found.
struct InStrCase {
    const char* name;
    TextView text;
    TextView what;
    std::size_t start;
    std::size_t expected;
};

// An empty `what` is found at `start` itself while that lies within the text. The Nul row gives
// its lengths, since a view of a bare literal would end at the zero unit.
constexpr InStrCase kInStrCases[] = {
    {"First", u"12,5,6", u",", 1, 3},
    {"FromStart", u"12,5,6", u",", 4, 5},
    {"AtStart", u"12,5,6", u",", 3, 3},
    {"NotFound", u"125", u",", 1, 0},
    {"Longer", u"abcabc", u"ca", 1, 3},
    {"StartAtLast", u"abc", u"c", 3, 3},
    {"StartPastEnd", u"abc", u"c", 4, 0},
    {"EmptyText", u"", u",", 1, 0},
    {"EmptyWhatAtStart", u"abc", u"", 2, 2},
    {"EmptyWhatPastEnd", u"abc", u"", 4, 0},
    {"ExactComparison", u"ABC", u"b", 1, 0},
    {"Nul", TextView(u"a\000b", 3), TextView(u"\000", 1), 1, 2},
};

TEST(TextOpsTest, InStrFindsFromOne) {
    for (const auto& row : kInStrCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(InStr(row.text, row.what, row.start), row.expected);
    }
    EXPECT_EQ(InStr(u"a,b", u","), 2u);
    EXPECT_RUNTIME_ERROR(InStr(u"abc", u"a", 0), ErrorCode::kInvalidProcedureCall);
}

// A count may ask for more than is left: Mid from 6 for 5 units of "251203" gives the one unit
// there.
TEST(TextOpsTest, LeftAndMidGiveEmptyPartsPastTheEnd) {
    EXPECT_EQ(Left(u"251203", 2), u"25");
    EXPECT_EQ(Left(u"2", 2), u"2");
    EXPECT_EQ(Left(u"", 2), u"");
    EXPECT_EQ(Left(u"abc", 0), u"");
    EXPECT_EQ(Mid(u"251203", 3, 2), u"12");
    EXPECT_EQ(Mid(u"251203", 5), u"03");
    EXPECT_EQ(Mid(u"251203", 6, 5), u"3");
    EXPECT_EQ(Mid(u"251203", 7), u"");
    EXPECT_EQ(Mid(u"251203", 100, 2), u"");
    EXPECT_EQ(Mid(u"abc", 1), u"abc");
    EXPECT_EQ(Mid(u"abc", 2, 0), u"");
    EXPECT_RUNTIME_ERROR(Mid(u"abc", 0), ErrorCode::kInvalidProcedureCall);
    EXPECT_RUNTIME_ERROR(Mid(u"abc", 0, 1), ErrorCode::kInvalidProcedureCall);
}

// Tabs, line ends and no-break spaces stay, and they also shield blanks further in.
TEST(TextOpsTest, TrimRemovesSpacesOnly) {
    EXPECT_EQ(Trim(u"  a b  "), u"a b");
    EXPECT_EQ(Trim(u"    "), u"");
    EXPECT_EQ(Trim(u""), u"");
    EXPECT_EQ(Trim(u"\ta\t"), u"\ta\t");
    EXPECT_EQ(Trim(u"\u00A0a "), u"\u00A0a");
    EXPECT_EQ(RTrim(u"  a b  "), u"  a b");
    EXPECT_EQ(RTrim(u"   "), u"");
    EXPECT_EQ(RTrim(u"a\n "), u"a\n");
}

TEST(TextOpsTest, StringRepeatsACharacter) {
    EXPECT_EQ(String(3, u'#'), u"###");
    EXPECT_EQ(String(0, u'#'), u"");
    EXPECT_EQ(String(2, u'\0'), Text(2, u'\0'));
    EXPECT_EQ(String(100000, u'0').size(), 100000u);
}

}  // namespace
}  // namespace vornel::rt
