// Number formatting and decimal reading of DeVavModules.
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

#include "format/devav_modules.h"
#include "runtime/expect_runtime_error.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace vornel::DeVavModules {
namespace {

const Locale kPoint{u'.'};
const Locale kComma{u','};

struct FormatCase {
    const char* name;
    TextView text;
    bool isSigned;
    std::int16_t integers;
    std::int16_t decimals;
    TextView expected;
};

constexpr FormatCase kFormatCases[] = {
    // Reading the number: the first comma is a decimal point, later ones end the number.
    {"EmptyIsZero", u"", false, 9, 2, u"0.00"},
    {"CommaAsPoint", u"12,5", false, 9, 2, u"12.50"},
    {"OnlyFirstCommaBecomesPoint", u"1,2.5", false, 9, 2, u"1.20"},
    {"SecondPointEndsNumber", u"12.5.6", false, 9, 2, u"12.50"},
    {"LettersEndNumber", u"12abc", false, 9, 2, u"12.00"},
    {"NoNumberIsZero", u"abc", false, 9, 2, u"0.00"},
    {"PointThenCommaKeepsThousandsAsDecimals", u"1.234,5", false, 9, 2, u"1.23"},
    {"CommaThenPointIsDecimalThenStop", u"1,234.5", false, 9, 2, u"1.23"},
    {"Exponent", u"1.5e3", false, 9, 2, u"1500.00"},
    // Signs: the minus stays whatever Signed says; a second sign is no number.
    {"MinusKeptWhenUnsigned", u"-3", false, 9, 2, u"-3.00"},
    {"MinusKeptWhenSigned", u"-3", true, 9, 2, u"-3.00"},
    {"PlusDropped", u"+3", false, 9, 2, u"3.00"},
    {"TwoMinusesIsZero", u"--5", false, 9, 2, u"0.00"},
    {"PlusMinusIsZero", u"+-5", false, 9, 2, u"0.00"},
    {"MinusAfterDigitsEndsNumber", u"5-", false, 9, 2, u"5.00"},
    {"NegativeRoundingToZeroLosesMinus", u"-0.001", false, 9, 2, u"0.00"},
    // Blanks, control characters and digits of other scripts.
    {"LeadingBlanksSkipped", u"  12", false, 9, 2, u"12.00"},
    {"InnerBlankEndsNumber", u"1 2", false, 9, 2, u"1.00"},
    {"NulEndsNumber",
     TextView(u"12\0"
              u"34",
              5),
     false, 9, 2, u"12.00"},
    {"ArabicIndicDigitsAreNoDigits", u"\u0661\u0662", false, 9, 2, u"0.00"},
    {"FullwidthDigitsAreNoDigits", u"\uFF11\uFF12", false, 9, 2, u"0.00"},
    {"LoneSurrogateIsNoNumber", u"\xD800", false, 9, 2, u"0.00"},
    // Decimals fix the places, halves away from zero as the user reads the number.
    {"NoDecimalsRoundsToWhole", u"12.7", false, 9, 0, u"13"},
    {"NoDecimalsHalfUp", u"2.5", false, 9, 0, u"3"},
    {"NoDecimalsHalfAwayFromZero", u"-2.5", false, 9, 0, u"-3"},
    {"HalfAtThirdDecimal", u"0.125", false, 9, 2, u"0.13"},
    {"ReadAsWrittenNotAsBinary", u"2.675", false, 9, 2, u"2.68"},
    {"ReadAsWrittenNotAsBinary2", u"1.005", false, 9, 2, u"1.01"},
    {"JustBelowHalf", u"0.1249", false, 9, 2, u"0.12"},
    {"FourDecimals", u"3.14159", false, 3, 4, u"3.1416"},
    // Integers and Signed never limit or pad the integer digits.
    {"AllIntegerDigitsShown", u"98.7", false, 1, 2, u"98.70"},
    {"MoreDigitsThanIntegers", u"123456789012", false, 3, 0, u"123456789012"},
    {"SignedOneInteger", u"7", true, 1, 0, u"7"},
    // Digit counts out of range: Integers below 1 behaves as 1, Decimals below 0 as 0.
    {"IntegersZero", u"98.7", false, 0, 2, u"98.70"},
    {"IntegersNegative", u"98.7", true, -5, 2, u"98.70"},
    {"IntegersMinimum", u"5", false, std::numeric_limits<std::int16_t>::min(), 1, u"5.0"},
    {"IntegersMaximum", u"1234.5", true, std::numeric_limits<std::int16_t>::max(), 2, u"1234.50"},
    {"DecimalsNegative", u"12.7", false, 9, -1, u"13"},
    {"DecimalsMinimum", u"12.4", false, 9, std::numeric_limits<std::int16_t>::min(), u"12"},
    // More digits than a double holds: rounded from the digits as typed, never from a double.
    {"SixteenDigits", u"9007199254740993", false, 9, 2, u"9007199254740993.00"},
    {"SixteenDigitsOdd", u"9007199254740995", false, 9, 2, u"9007199254740995.00"},
    {"SeventeenDigitsHalf", u"1234567890123456.5", false, 9, 0, u"1234567890123457"},
    {"TwentyTwoDigits", u"12345678901234567890.55", false, 9, 2, u"12345678901234567890.55"},
    {"TwentyTwoDigitsRoundUp", u"12345678901234567890.555", false, 9, 2,
     u"12345678901234567890.56"},
    {"TwentyDigitFraction", u"0.12345678901234567895", false, 9, 19, u"0.1234567890123456790"},
    {"NinesCarry", u"99999999999999999.995", false, 9, 2, u"100000000000000000.00"},
    {"FortyDigits", u"-1234567890123456789012345678901234567.895", false, 9, 2,
     u"-1234567890123456789012345678901234567.90"},
    {"FortyDigitsComma", u"1234567890123456789012345678901234567,894", false, 9, 2,
     u"1234567890123456789012345678901234567.89"},
    // An exponent moves the point within the digits; the result is written out in full.
    {"ExponentShiftsPoint", u"12.345e1", false, 9, 2, u"123.45"},
    {"ExponentShiftsPointLeft", u"12.345e-1", false, 9, 2, u"1.23"},
    {"ExponentHalf", u"5e-3", false, 9, 2, u"0.01"},
    {"NegativeExponentHalf", u"-5e-3", false, 9, 2, u"-0.01"},
    {"ExponentJustBelowHalf", u"4.9999999999999999999e-3", false, 9, 2, u"0.00"},
    {"ExponentRoundsToZero", u"-4e-3", false, 9, 2, u"0.00"},
    {"FarBelow", u"1e-400", false, 9, 2, u"0.00"},
    {"TwentyDigitsWithExponent", u"1234567890123456789.5e2", false, 9, 0, u"123456789012345678950"},
    {"ExponentDecimals", u"2.5e-1", false, 9, 1, u"0.3"},
    {"ZeroWithHugeExponent", u"0e99999999", false, 9, 2, u"0.00"},
    // Beyond 32,767 added zeros the exponent stays: every significant digit, no decimals.
    {"ExponentKept", u"1.5e40000", false, 9, 2, u"1.5E+40000"},
    {"ExponentKeptNegative", u"-25e40000", false, 9, 2, u"-2.5E+40001"},
    {"ExponentKeptLeadingZeros", u"0.00120e99999", false, 9, 0, u"1.2E+99996"},
    {"ExponentKeptEighteenDigits", u"7e999999999999999999", false, 9, 2, u"7E+999999999999999999"},
};

class FormatNumericTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumericTest, FormatsLeadingNumber) {
    const FormatCase& row = GetParam();
    EXPECT_EQ(TextToUtf8(FormatNumeric(row.text, row.isSigned, row.integers, row.decimals, kPoint)),
              TextToUtf8(row.expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, FormatNumericTest, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FormatNumeric, WritesTheLocaleSeparator) {
    EXPECT_EQ(FormatNumeric(u"12.5", false, 9, 2, kComma), u"12,50");
    EXPECT_EQ(FormatNumeric(u"12,5", false, 9, 2, kComma), u"12,50");
    EXPECT_EQ(FormatNumeric(u"12,5", false, 9, 0, kComma), u"13");
}

// The pattern the settings describe, with its "#" run, writes the same text as FormatNumeric.
TEST(FormatNumeric, MatchesFormatWithTheFullPattern) {
    struct PatternCase {
        bool isSigned;
        std::int16_t integers;
        std::int16_t decimals;
        TextView pattern;
    };
    constexpr PatternCase kPatterns[] = {
        {false, 9, 2, u"########0.00"},
        {true, 9, 2, u"#########0.00"},
        {false, 1, 2, u"0.00"},
        {true, 1, 0, u"#0"},
        {false, 1, 0, u"0"},
        {false, 3, 4, u"##0.0000"},
        {false, 9, 0, u"########0"},
    };
    constexpr TextView kValues[] = {u"0", u"1234.5", u"-3.14159", u"0.005", u"-0.5", u"98765.4321"};
    for (const PatternCase& row : kPatterns) {
        for (TextView value : kValues) {
            SCOPED_TRACE(TextToUtf8(row.pattern) + " " + TextToUtf8(value));
            EXPECT_EQ(FormatNumeric(value, row.isSigned, row.integers, row.decimals, kPoint),
                      rt::Format(rt::Val(value), row.pattern, kPoint));
        }
    }
}

// A number of up to 15 significant digits reads as a double whose shortest text is those very
// digits, so rounding the digits must give exactly what Format gives for the value Val reads,
// halves and carries included.
TEST(FormatNumeric, ShortNumbersAgreeWithFormatOfVal) {
    std::mt19937_64 random(20261221);
    const auto digits = [&](int count) {
        Text text;
        for (int i = 0; i < count; ++i) {
            text.push_back(static_cast<char16_t>(u'0' + random() % 10));
        }
        return text;
    };
    for (int i = 0; i < 20'000; ++i) {
        const int integerCount = static_cast<int>(random() % 9);
        const int fractionCount = static_cast<int>(random() % 7);
        Text text(random() % 3 == 0 ? u"-" : u"");
        text += digits(integerCount);
        if (fractionCount > 0 || random() % 2 == 0) {
            text += u'.';
            text += digits(fractionCount);
        }
        if (random() % 4 == 0) {
            text += u'5';  // a half at the place that is rounded, now and then
        }
        const auto places = static_cast<std::int16_t>(random() % 8);
        const Text pattern = places == 0 ? Text(u"0") : u"0." + Text(places, u'0');
        SCOPED_TRACE(TextToUtf8(text) + " with " + std::to_string(places) + " decimals");
        ASSERT_EQ(FormatNumeric(text, false, 9, places, kPoint),
                  rt::Format(rt::Val(text), pattern, kPoint));
    }
}

TEST(FormatNumeric, MaximumDecimals) {
    const Text result = FormatNumeric(u"0.5", false, 9, 32767, kPoint);
    EXPECT_EQ(result, u"0.5" + Text(32766, u'0'));
}

// A number of any length, also one beyond the range of a double, is written from its digits.
TEST(FormatNumeric, DigitsBeyondDoubleRangeAreWrittenExactly) {
    const Text digits = u"1" + Text(99'999, u'2');
    EXPECT_EQ(FormatNumeric(digits, false, 9, 2, kPoint), digits + u".00");
    EXPECT_EQ(FormatNumeric(u"-" + digits + u",125", false, 9, 2, kComma), u"-" + digits + u",13");
    EXPECT_EQ(FormatNumeric(u"  00" + digits + u".4xyz", false, 9, 0, kPoint), digits);
    // Rounding carries through every digit.
    const Text nines(400, u'9');
    EXPECT_EQ(FormatNumeric(nines + u".995", false, 9, 2, kPoint), u"1" + Text(400, u'0') + u".00");
    EXPECT_EQ(FormatNumeric(nines + u".5", false, 9, 0, kPoint), u"1" + Text(400, u'0'));
    EXPECT_EQ(FormatNumeric(nines + u".99", false, 9, 3, kPoint), nines + u".990");
}

// An exponent is written out in full up to 32,767 zeros beyond the digits: 1e309, beyond a
// double, is a 1 and 309 zeros, not the largest double.
TEST(FormatNumeric, ExponentWrittenOutInFull) {
    EXPECT_EQ(FormatNumeric(u"1e309", false, 9, 2, kPoint), u"1" + Text(309, u'0') + u".00");
    EXPECT_EQ(FormatNumeric(u"-1e309", false, 9, 0, kPoint), u"-1" + Text(309, u'0'));
    EXPECT_EQ(FormatNumeric(u"1e32767", false, 9, 0, kPoint), u"1" + Text(32767, u'0'));
    EXPECT_EQ(FormatNumeric(u"12e32766", false, 9, 0, kPoint), u"12" + Text(32766, u'0'));
    EXPECT_EQ(FormatNumeric(u"1e32768", false, 9, 2, kPoint), u"1E+32768");
    EXPECT_EQ(FormatNumeric(u"1e-5", false, 9, 5, kPoint), u"0.00001");
}

TEST(FormatNumeric, HugeTextsWithinDoubleRange) {
    // Many leading zeros, and many decimals after the point.
    EXPECT_EQ(FormatNumeric(Text(100'000, u'0') + u"42", false, 9, 2, kPoint), u"42.00");
    EXPECT_EQ(FormatNumeric(u"0." + Text(100'000, u'3'), false, 9, 2, kPoint), u"0.33");
    EXPECT_EQ(FormatNumeric(Text(100'000, u','), false, 9, 2, kPoint), u"0.00");
}

TEST(FormatNumericInto, ReplacesTheContent) {
    Text out = u"previous content that is longer";
    FormatNumericInto(out, u"12,5", false, 9, 2, kPoint);
    EXPECT_EQ(out, u"12.50");
    FormatNumericInto(out, u"", false, 9, 0, kPoint);
    EXPECT_EQ(out, u"0");
    FormatNumericInto(out, u"1" + Text(400, u'0'), false, 9, 1, kPoint);
    EXPECT_EQ(out, u"1" + Text(400, u'0') + u".0");
}

struct ParseCase {
    const char* name;
    TextView text;
    double expected;
};

constexpr ParseCase kParseCases[] = {
    {"CommaAsPoint", u"7,25", 7.25},
    {"Empty", u"", 0},
    {"Point", u"7.25", 7.25},
    {"SecondCommaEndsNumber", u"1,2,3", 1.2},
    {"NegativeComma", u"-0,5", -0.5},
    {"Word", u"abc", 0},
    {"TrailingText", u"12abc", 12},
    {"PointThenComma", u"1.234,5", 1.234},
    {"LongCommaText", u"3,14159265358979", 3.14159265358979},
    {"CommaFirst", u",5", 0.5},
    {"CommaThenExponent", u"1,5e2", 150},
    {"CommaWithoutDecimals", u"12,e3", 12000},
    {"BlanksThenComma", u" \t-2,5", -2.5},
    // Longer than the short reader's buffer: read by the general path, the comma still a point.
    {"CommaInLongText", u"0,50000000000000000000000000000000000000000000000000", 0.5},
};

class ParseDecimalTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseDecimalTest, ReadsLeadingNumber) {
    EXPECT_EQ(ParseDecimal(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ParseDecimalTest, ::testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ParseDecimal, NumberBeyondDoubleRangeOverflows) {
    EXPECT_RUNTIME_ERROR(ParseDecimal(u"1" + Text(400, u'0')), ErrorCode::kOverflow);
}

}  // namespace
}  // namespace vornel::DeVavModules
