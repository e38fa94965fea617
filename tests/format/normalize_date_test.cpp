// Date normalization of DeVavModules.
#include <gtest/gtest.h>
#include <optional>
#include <random>
#include <string>

#include "format/devav_modules.h"
#include "runtime/date_pattern.h"
#include "runtime/runtime.h"

namespace vornel::DeVavModules {
namespace {

// One row of the NormalizeDate table. The texts are views that carry their own length, so a row
// can hold a zero character in the middle.
struct DateCase {
    // Becomes the suffix of the test's name, so gtest needs it unique within the table and made of
    // letters, digits or underscores.
    const char* name;
    TextView text;
    TextView pattern;
    TextView expected;
};

// Bare digits are cut by position, and the rest is the year: 01015 reads as 01/01/5 and gives
// 2005, while 2512203 reads as 25/12/203 and fails because year 203 is below 1000.
constexpr DateCase kDateCases[] = {
    // Bare digits get their slashes: two of day, two of month, then the year.
    {"SixDigits", u"251203", u"dd/mm/yy", u"25/12/03"},
    {"EightDigits", u"25122003", u"dd/mm/yyyy", u"25/12/2003"},
    {"EightDigitsShortPattern", u"25122003", u"dd/mm/yy", u"25/12/03"},
    {"SevenDigitsGiveThreeDigitYear", u"2512203", u"dd/mm/yy", kInvalidDate},
    {"InvalidDayAfterSlashes", u"310203", u"dd/mm/yy", kInvalidDate},
    {"FiveDigitsOneDigitYear", u"01015", u"dd/mm/yyyy", u"01/01/2005"},
    {"FourDigitsNoYear", u"2512", u"dd/mm/yy", kInvalidDate},
    {"OneDigit", u"1", u"dd/mm/yy", kInvalidDate},
    // The patterns the property page offers.
    {"PatternFullYear", u"251203", u"dd/mm/yyyy", u"25/12/2003"},
    {"PatternMonthName", u"251203", u"dd/mmm/yy", u"25/Dec/03"},
    {"PatternMonthNameFullYear", u"251203", u"dd/mmm/yyyy", u"25/Dec/2003"},
    {"PatternWeekday", u"251203", u"ddd/mmm/yyyy", u"Thu/Dec/2003"},
    // Separators and a leading sign.
    {"Points", u"25.12.2003", u"dd/mm/yyyy", u"25/12/2003"},
    {"Dashes", u"25-12-2003", u"dd/mm/yyyy", u"25/12/2003"},
    {"LeadingMinusDropped", u"-25/12/2003", u"dd/mm/yyyy", u"25/12/2003"},
    {"PlusThenSlashes", u"+251203", u"dd/mm/yy", u"25/12/03"},
    {"MinusThenSlashes", u"-251203", u"dd/mm/yy", u"25/12/03"},
    {"MixedSeparators", u"25.12-2003", u"dd/mm/yyyy", u"25/12/2003"},
    {"TwoSignsFail", u"--251203", u"dd/mm/yy", kInvalidDate},
    // Day and month of one digit; short years.
    {"OneDigitMonth", u"12/5/2003", u"dd/mm/yy", u"12/05/03"},
    {"AllOneDigit", u"1/1/1", u"dd/mm/yyyy", u"01/01/2001"},
    {"TwoDigitYear", u"25/12/99", u"dd/mm/yyyy", u"25/12/1999"},
    // Calendar validity.
    {"LeapDay2000", u"29/02/00", u"dd/mm/yyyy", u"29/02/2000"},
    {"LeapDay2004", u"29022004", u"dd/mm/yyyy", u"29/02/2004"},
    {"NoLeapDay1900", u"29/02/1900", u"dd/mm/yyyy", kInvalidDate},
    {"NoLeapDay2003", u"29/02/03", u"dd/mm/yy", kInvalidDate},
    {"ThirtyFirstFebruary", u"31/02/03", u"dd/mm/yy", kInvalidDate},
    {"ThirtyFirstApril", u"31/04/03", u"dd/mm/yy", kInvalidDate},
    {"AllZeros", u"00/00/00", u"dd/mm/yy", kInvalidDate},
    {"SixZeros", u"000000", u"dd/mm/yy", kInvalidDate},
    {"MonthThirteen", u"01/13/03", u"dd/mm/yy", kInvalidDate},
    // Years below 1000 fail, written in full or not.
    {"Year999", u"25/12/999", u"dd/mm/yy", kInvalidDate},
    {"Year0999", u"25/12/0999", u"dd/mm/yy", kInvalidDate},
    {"Year1000", u"01/01/1000", u"dd/mm/yyyy", u"01/01/1000"},
    {"Year9999", u"31/12/9999", u"dd/mm/yyyy", u"31/12/9999"},
    // Texts that are no date.
    {"Empty", u"", u"dd/mm/yy", kInvalidDate},
    {"NoDateValue", kNoDate, u"dd/mm/yy", kInvalidDate},
    {"Placeholder", kInvalidDate, u"dd/mm/yy", kInvalidDate},
    {"SlashesOnly", u"//", u"dd/mm/yy", kInvalidDate},
    {"Word", u"abcdef", u"dd/mm/yy", kInvalidDate},
    {"NonLatinDigits", u"\u0662\u0665\u0661\u0662\u0660\u0663", u"dd/mm/yy", kInvalidDate},
    {"Nul",
     TextView(u"25/12/\0"
              u"03",
              8),
     u"dd/mm/yy", kInvalidDate},
};

// Kept apart from the plain NormalizeDate suite below, since gtest does not let TEST and TEST_P
// share one suite name.
class NormalizeDateTest : public testing::TestWithParam<DateCase> {};

TEST_P(NormalizeDateTest, WritesDateOrPlaceholder) {
    const DateCase& row = GetParam();
    // NormalizeDate takes the pattern as a variable it may write to, so the row's constant view is
    // copied first.
    Text pattern(row.pattern);
    EXPECT_EQ(TextToUtf8(NormalizeDate(row.text, pattern)), TextToUtf8(row.expected));
    // No row has an empty pattern, so the variable must come back unchanged. A row with an empty
    // one would fail here, because the default gets written into it.
    EXPECT_EQ(pattern, row.pattern);
}

INSTANTIATE_TEST_SUITE_P(Rows, NormalizeDateTest, testing::ValuesIn(kDateCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NormalizeDate, EmptyPatternBecomesDefaultInCallersVariable) {
    Text pattern;
    EXPECT_EQ(NormalizeDate(u"251203", pattern), u"25/12/03");
    EXPECT_EQ(pattern, kDefaultDatePattern);
    // Also when the text is no date.
    Text other;
    EXPECT_EQ(NormalizeDate(u"abc", other), kInvalidDate);
    EXPECT_EQ(other, kDefaultDatePattern);
}

TEST(NormalizeDate, LongTextsAreReadWhole) {
    Text pattern(u"dd/mm/yyyy");
    const Text blanks(300, u' ');
    // The points turn into slashes, so nothing is cut by position and the leading blanks do no
    // harm. Before bare digits they would count as characters and shift the cuts.
    EXPECT_EQ(NormalizeDate(blanks + u"25.12.03" + blanks, pattern), u"25/12/2003");
    // The third part has no length limit, so all 300 zeros land in the year.
    EXPECT_EQ(NormalizeDate(u"2512" + Text(300, u'0'), pattern), kInvalidDate);
    // The second sign survives the first pass and goes in the second, after the slashes.
    EXPECT_EQ(NormalizeDate(u"++5122003", pattern), u"05/12/2003");
    // The first pass leaves +5122003, which is cut into +5, 12 and 2003 with the blanks behind it.
    // The second pass then drops the plus.
    EXPECT_EQ(NormalizeDate(u"++5122003" + blanks, pattern), u"05/12/2003");
}

// NormalizeDate as its contract reads, step by step on whole copies of the text: the reference
// for the procedure, which copies only what decides the date.
Text NormalizeDateAsWritten(TextView text, TextView pattern) {
    // Drops at most one leading sign, then turns points and dashes into slashes. A plus further on
    // stays as it is. The UnifyDateSeparators rows below state the same rule, so a change to one
    // belongs in both.
    const auto unify = [](TextView t) {
        if (!t.empty() && (t.front() == u'-' || t.front() == u'+')) {
            t.remove_prefix(1);
        }
        Text unified;
        for (const char16_t c : t) {
            unified += c == u'.' || c == u'-' ? u'/' : c;
        }
        return unified;
    };
    Text s = unify(text);
    // A second minus has already become a slash here, so --251203 arrives as /251203, gets no
    // slashes of its own and is no date. A second plus is not a slash, so ++5122003 still gets
    // cut.
    if (s.find(u'/') == Text::npos) {
        const auto part = [&s](std::size_t start, std::size_t length) {
            // substr throws when the start lies past the end, as the second part would for the
            // one-character text 1. The guard gives an empty part instead, and the text becomes
            // 1//.
            return start < s.size() ? s.substr(start, length) : Text();
        };
        s = unify(part(0, 2) + u"/" + part(2, 2) + u"/" + part(4, Text::npos));
    }
    if (s != kNoDate) {
        // The limit applies to the year ParseDate returns, after short years are completed: 1/1/1
        // passes as 2001, while 25/12/999 fails.
        if (const std::optional<rt::Date> date = rt::ParseDate(s);
            date && static_cast<int>(date->ymd.year()) >= 1000) {
            return rt::FormatDate(*date, pattern);
        }
    }
    return Text(kInvalidDate);
}

// Short texts drawn from the characters dates are made of, alone and with runs of blanks
// around them, against the reference; and the pattern read once against the pattern's text.
TEST(NormalizeDate, EveryTextAsTheContractReadsIt) {
    constexpr TextView kAlphabet = u"0123456789/.-+ \t:a";
    // The fixed seed draws the same texts on every run, so a failure can be repeated.
    std::mt19937 engine(7);
    // Gives 0 to n - 1, so n must not be zero.
    const auto draw = [&engine](std::size_t n) { return engine() % n; };
    const rt::DatePattern compiled(u"dd/mm/yyyy");
    // Lives across all rounds, so NormalizeDateInto must replace whatever the previous round left
    // in it.
    Text shown;
    const auto digits = [&draw](std::size_t n) {
        Text run;
        for (std::size_t k = 0; k < n; ++k) {
            run += static_cast<char16_t>(u'0' + draw(10));
        }
        return run;
    };
    for (int i = 0; i < 100000; ++i) {
        Text text;
        if (draw(2) == 0) {
            // 0 to 12 characters, the empty text included.
            const std::size_t length = draw(13);
            for (std::size_t k = 0; k < length; ++k) {
                text += kAlphabet[draw(kAlphabet.size())];
            }
        } else {
            // Shaped like a date: signs, then bare digits or three runs of digits between
            // separators.
            constexpr TextView kSigns[] = {u"", u"", u"+", u"-", u"++", u"+-"};
            // The blank is not unified. With blanks alone, 25 12 2003 has no slash and is cut by
            // position, blanks counted.
            constexpr TextView kSeparators = u"/.- ";
            text = Text(kSigns[draw(std::size(kSigns))]);
            if (draw(3) == 0) {
                text += digits(1 + draw(10));
            } else {
                text += digits(1 + draw(3));
                text += kSeparators[draw(kSeparators.size())];
                text += digits(1 + draw(3));
                text += kSeparators[draw(kSeparators.size())];
                // Up to five digits, so years that are too short or too long also occur.
                text += digits(1 + draw(5));
            }
        }
        // A quarter of the texts get blanks in front, a quarter behind, the rest none. Blanks in
        // front keep a sign from being the first character, and they shift the cuts: one blank
        // before 251203 gives the parts blank-2, 51 and 203.
        switch (draw(4)) {
            case 0:
                text = Text(draw(300), u' ') + text;
                break;
            case 1:
                text += Text(draw(300), u' ');
                break;
            default:
                break;
        }
        SCOPED_TRACE(TextToUtf8(text));
        Text pattern(u"dd/mm/yyyy");
        const Text expected = NormalizeDateAsWritten(text, pattern);
        // ASSERT ends the test at the first mismatch, with the text in the trace, instead of
        // reporting up to 100000 rounds.
        ASSERT_EQ(NormalizeDate(text, pattern), expected);
        NormalizeDateInto(shown, text, compiled);
        ASSERT_EQ(shown, expected);
    }
}

struct UnifyCase {
    const char* name;
    TextView text;
    TextView expected;
};

// The sign is dropped before separators are replaced, so a lone minus leaves an empty text and not
// a slash.
constexpr UnifyCase kUnifyCases[] = {
    {"SecondSignBecomesSlash", u"--25", u"/25"},
    {"PointsAndDashes", u"1.2-3", u"1/2/3"},
    {"LeadingPlusDropped", u"+1.2", u"1/2"},
    {"PlusAfterFirstStays", u"1+2", u"1+2"},
    {"SlashesKept", u"/1//2/", u"/1//2/"},
    {"LoneSign", u"-", u""},
    {"Empty", u"", u""},
    {"NoDateValueUnchanged", u"00:00:00", u"00:00:00"},
};

class UnifyDateSeparatorsTest : public testing::TestWithParam<UnifyCase> {};

TEST_P(UnifyDateSeparatorsTest, UnifiesSeparators) {
    EXPECT_EQ(TextToUtf8(UnifyDateSeparators(GetParam().text)), TextToUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, UnifyDateSeparatorsTest, testing::ValuesIn(kUnifyCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vornel::DeVavModules
