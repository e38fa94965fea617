/*
 * Checks how date texts are read, how dates are written by a pattern, and how numbers turn into
 * dates. Most checks run through constant tables of named rows, where each row holds an input and
 * the exact result wanted and its name goes into the failure trace. Dates that the tables need, as
 * input or as result, are built by one constexpr helper. Texts that give no date show up in two
 * ways: as an empty optional from ParseDate, and as a type mismatch error from the functions that
 * must return a value.
 */
#include <chrono>
#include <gtest/gtest.h>
#include <optional>

#include "runtime/date_pattern.h"
#include "runtime/expect_runtime_error.h"
#include "runtime/runtime.h"

namespace vornel::rt {
namespace {

using std::chrono::day;
using std::chrono::month;
using std::chrono::year;
using std::chrono::year_month_day;

// The order is year, month, day, the reverse of the texts: "25/12/2003" is MakeDate(2003, 12, 25).
// Nothing here checks the calendar, since year_month_day can hold an impossible day, so a row must
// name a real one. It has to stay constexpr because the tables are constant expressions.
constexpr Date MakeDate(int y, unsigned m, unsigned d) {
    return Date{year_month_day{year{y}, month{m}, day{d}}};
}

struct ParseDateCase {
    const char* name;
    TextView text;
    // Empty where the text must not be taken as a date.
    std::optional<Date> expected;
};

// Fields are read as day, month, year, so "12/5/2003" is 12 May. In the "Nul" row the length 11 is
// ten characters plus the NUL; without it the view would end before the NUL and the row would test
// a good date.
constexpr ParseDateCase kParseDateCases[] = {
    {"FullYear", u"25/12/2003", MakeDate(2003, 12, 25)},
    {"ShortYear", u"25/12/03", MakeDate(2003, 12, 25)},
    {"OneDigitEach", u"1/1/1", MakeDate(2001, 1, 1)},
    {"OneDigitMonth", u"12/5/2003", MakeDate(2003, 5, 12)},
    {"BlanksAround", u"  25/12/2003 \t", MakeDate(2003, 12, 25)},
    // Two-digit years: 00-29 this century, 30-99 the last, side by side.
    {"Year00", u"25/12/00", MakeDate(2000, 12, 25)},
    {"Year29", u"25/12/29", MakeDate(2029, 12, 25)},
    {"Year30", u"25/12/30", MakeDate(1930, 12, 25)},
    {"Year99", u"25/12/99", MakeDate(1999, 12, 25)},
    // Three and four digits are taken as written.
    {"ThreeDigitYear", u"25/12/999", MakeDate(999, 12, 25)},
    {"FourDigitSmallYear", u"25/12/0999", MakeDate(999, 12, 25)},
    {"YearZero", u"25/12/0000", MakeDate(0, 12, 25)},
    {"ThreeDigitSmallYear", u"25/12/029", MakeDate(29, 12, 25)},
    // Real calendar days only.
    {"LeapDay", u"29/02/2004", MakeDate(2004, 2, 29)},
    {"LeapCentury", u"29/02/2000", MakeDate(2000, 2, 29)},
    {"NoLeapCentury", u"29/02/1900", std::nullopt},
    {"NoThirtyFirstOfFebruary", u"31/02/03", std::nullopt},
    {"NoThirtyFirstOfApril", u"31/04/2003", std::nullopt},
    {"DayZero", u"0/1/2003", std::nullopt},
    {"MonthZero", u"1/0/2003", std::nullopt},
    {"MonthThirteen", u"1/13/2003", std::nullopt},
    // Only digits and slashes in day/month/year order.
    {"DigitsAlone", u"251203", std::nullopt},
    {"Empty", u"", std::nullopt},
    {"NoYear", u"25/12", std::nullopt},
    {"EmptyYear", u"25/12/", std::nullopt},
    {"TrailingSlash", u"25/12/2003/", std::nullopt},
    {"Dashes", u"25-12-2003", std::nullopt},
    {"ThreeDigitDay", u"025/12/2003", std::nullopt},
    {"FiveDigitYear", u"25/12/12345", std::nullopt},
    {"InnerBlank", u"25 /12/2003", std::nullopt},
    {"TrailingLetter", u"25/12/2003x", std::nullopt},
    {"MonthName", u"25/Dec/2003", std::nullopt},
    {"NoDateValue", u"00:00:00", std::nullopt},
    {"Sign", u"+25/12/2003", std::nullopt},
    {"Nul", TextView(u"25/12/2003\0", 11), std::nullopt},
    {"LoneSurrogate", u"25/12/20\xD800", std::nullopt},
};

TEST(ParseDateTest, RecognisesDayMonthYear) {
    for (const auto& row : kParseDateCases) {
        SCOPED_TRACE(row.name);
        // Compares optionals, so a rejected text passes only when the row expects no date; a wrong
        // date and a missing one both fail.
        EXPECT_EQ(ParseDate(row.text), row.expected);
        // IsDate must agree with ParseDate on each row, so both are held to one table.
        EXPECT_EQ(IsDate(row.text), row.expected.has_value());
    }
    // A year, and then a day, of 100000 digits fits no integer type; the answer must still be a
    // plain false, with no error raised.
    EXPECT_FALSE(IsDate(u"25/12/" + Text(100000, u'1')));
    EXPECT_FALSE(IsDate(Text(100000, u'1') + u"/12/2003"));
}

TEST(ParseDateTest, YearOfADate) {
    EXPECT_EQ(Year(u"25/12/03"), 2003);
    // A two-digit year goes through the same window as in ParseDate: 45 is not below 30, so it is
    // 1945.
    EXPECT_EQ(Year(u"25/12/45"), 1945);
    EXPECT_EQ(Year(u"25/12/999"), 999);
    EXPECT_RUNTIME_ERROR(Year(u"abc"), ErrorCode::kTypeMismatch);
    // Well formed but no calendar day; it raises the same error as a text that looks nothing like
    // a date.
    EXPECT_RUNTIME_ERROR(Year(u"31/02/03"), ErrorCode::kTypeMismatch);
}

struct FormatDateCase {
    const char* name;
    Date date;
    TextView pattern;
    TextView expected;
};

constexpr Date kChristmas = MakeDate(2003, 12, 25);  // a Thursday
// Day and month have one digit each, so a pattern's leading zeros become visible, which the
// Christmas date cannot show.
constexpr Date kEarly = MakeDate(2005, 1, 5);        // a Wednesday

// The length of a run of letters picks the form: for 5 January 2005, "d" gives 5, "dd" gives 05
// and "dddd" gives Wednesday. The "ManyNames" row asks for eighteen names, nine weekdays and nine
// months, in one pattern.
constexpr FormatDateCase kFormatDateCases[] = {
    // The patterns the property page offers.
    {"ShortYear", kChristmas, u"dd/mm/yy", u"25/12/03"},
    {"FullYear", kChristmas, u"dd/mm/yyyy", u"25/12/2003"},
    {"MonthName", kChristmas, u"dd/mmm/yy", u"25/Dec/03"},
    {"MonthNameFullYear", kChristmas, u"dd/mmm/yyyy", u"25/Dec/2003"},
    {"WeekdayName", kChristmas, u"ddd/mmm/yyyy", u"Thu/Dec/2003"},
    // One letter drops the leading zero; four write the full name.
    {"NoLeadingZeros", kEarly, u"d/m/yy", u"5/1/05"},
    {"LeadingZeros", kEarly, u"dd/mm/yy", u"05/01/05"},
    {"FullNames", kEarly, u"dddd d mmmm yyyy", u"Wednesday 5 January 2005"},
    {"LongRunsAreFullNames", kEarly, u"ddddd mmmmm", u"Wednesday January"},
    // Runs of "y": one or two are the short year, three or more the full year.
    {"OneY", kEarly, u"y", u"05"},
    {"ThreeY", kEarly, u"yyy", u"2005"},
    {"SmallYearOnFourDigits", MakeDate(999, 12, 25), u"dd/mm/yyyy", u"25/12/0999"},
    {"SmallYearShort", MakeDate(999, 12, 25), u"yy", u"99"},
    // Letters in either case; everything else as it stands.
    {"UpperCase", kChristmas, u"DD/MM/YYYY", u"25/12/2003"},
    {"Literals", kEarly, u"[dd]-(mm).yy", u"[05]-(01).05"},
    {"Empty", kEarly, u"", u""},
    // More than a stack's worth of names.
    {"ManyNames", kEarly,
     u"dddd mmmm dddd mmmm dddd mmmm dddd mmmm dddd mmmm dddd mmmm dddd mmmm "
     u"dddd mmmm dddd mmmm",
     u"Wednesday January Wednesday January Wednesday January Wednesday January Wednesday "
     u"January Wednesday January Wednesday January Wednesday January Wednesday January"},
};

// Each pattern written directly, and read once as a DatePattern and then written into a text
// that holds another date already.
TEST(FormatDateTest, WritesThePattern) {
    // Lives outside the loop on purpose: each row finds the text of the row before it. If
    // WriteInto appended, the first row would already fail, and the row with the empty pattern
    // checks that old content is cleared even when nothing is written.
    Text reused = u"a text longer than most of the dates below";
    for (const auto& row : kFormatDateCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatDate(row.date, row.pattern), row.expected);
        const DatePattern pattern(row.pattern);
        EXPECT_EQ(pattern.GetSource(), row.pattern);
        pattern.WriteInto(reused, row.date);
        EXPECT_EQ(reused, row.expected);
    }
}

TEST(FormatDateTest, FormatOfADateText) {
    EXPECT_EQ(Format(u"25/12/2003", u"dd/mm/yy"), u"25/12/03");
    // Reads the text day first, then writes it: "12/5/03" is 12 May 2003, a Monday. Read month
    // first it would come out as 5 December.
    EXPECT_EQ(Format(u"12/5/03", u"ddd dd/mmm/yyyy"), u"Mon 12/May/2003");
    EXPECT_RUNTIME_ERROR(Format(u"abc", u"dd/mm/yy"), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(Format(u"31/02/03", u"dd/mm/yy"), ErrorCode::kTypeMismatch);
}

TEST(DateFromValueTest, NumbersCountDaysFromTheZeroDate) {
    // Day 0 of the count. Numbers move from here in both directions, so 1 is the last day of 1899
    // and -1 is 29 December.
    const Date zero = MakeDate(1899, 12, 30);
    EXPECT_EQ(DateFromValue(u"0"), zero);
    EXPECT_EQ(DateFromValue(u" 0.0 "), zero);
    // The fraction is dropped and leaves the day alone; rounding 0.75 would give 31 December.
    EXPECT_EQ(DateFromValue(u"0.75"), zero);  // a time of day
    EXPECT_EQ(DateFromValue(u"1"), MakeDate(1899, 12, 31));
    EXPECT_EQ(DateFromValue(u"-1"), MakeDate(1899, 12, 29));
    EXPECT_EQ(DateFromValue(u"37980"), kChristmas);
    // A date text is accepted beside a number and gives the same day as 37980 above.
    EXPECT_EQ(DateFromValue(u"25/12/2003"), kChristmas);
    // The runtime's dates run from 1 January 100 to 31 December 9999.
    EXPECT_EQ(DateFromValue(u"-657434"), MakeDate(100, 1, 1));
    EXPECT_EQ(DateFromValue(u"2958465"), MakeDate(9999, 12, 31));
    // One day before the first date and, below, one day after the last. Both are numbers, so the
    // error is an overflow and not a type mismatch; 1e400, too large for a double, counts as an
    // overflow too.
    EXPECT_RUNTIME_ERROR(DateFromValue(u"-657435"), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(DateFromValue(u"2958466"), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(DateFromValue(u"1e400"), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(DateFromValue(u"abc"), ErrorCode::kTypeMismatch);
    // An empty text is not taken as day 0.
    EXPECT_RUNTIME_ERROR(DateFromValue(u""), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(DateFromValue(u"31/02/03"), ErrorCode::kTypeMismatch);
}

TEST(DateToTextTest, ZeroDateIsMidnight) {
    // Day 0 is written as a time, and ParseDate rejects that text, so this one date does not
    // survive a trip through text.
    EXPECT_EQ(DateToText(DateFromValue(u"0")), u"00:00:00");
    EXPECT_EQ(DateToText(kChristmas), u"25/12/2003");
    EXPECT_EQ(DateToText(kEarly), u"05/01/2005");
    // The year is padded to four digits.
    EXPECT_EQ(DateToText(MakeDate(999, 12, 25)), u"25/12/0999");
}

}  // namespace
}  // namespace vornel::rt
