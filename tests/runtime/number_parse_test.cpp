/*
 * Checks three readers of numbers in text that differ in strictness. Val takes the number at the
 * start of a text and ignores the rest, TextToDouble demands that the whole text be a number, and
 * TextToCurrency reads the digits into an exact count of ten-thousandths. Tables cover the
 * ordinary and the boundary cases, a random run compares Val with std::from_chars, and very long
 * texts check that no digit or exponent is lost. All comparisons are exact, and numbers too large
 * for the result must raise an overflow.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>

#include "runtime/expect_runtime_error.h"
#include "runtime/runtime.h"

namespace vornel::rt {
namespace {

constexpr Locale kPoint{u'.'};
// Under this locale TextToDouble reads both "6,55957" and "6.55957"; under the point locale a
// comma is a type mismatch.
constexpr Locale kComma{u','};

struct ValCase {
    const char* name;
    TextView text;
    // Compared without tolerance, so it must be the double nearest to the text.
    double expected;
};

constexpr ValCase kValCases[] = {
    // No number at all reads as 0.
    {"Empty", u"", 0},
    {"Word", u"abc", 0},
    {"SignAlone", u"-", 0},
    {"PointAlone", u".", 0},
    {"TwoSigns", u"--5", 0},
    {"BlankAfterSign", u"- 5", 0},
    {"RadixPrefix", u"&H10", 0},
    // The leading number; reading stops where it cannot go on.
    {"Integer", u"42", 42},
    {"TrailingLetters", u"12abc", 12},
    {"SecondPoint", u"12.5.6", 12.5},
    {"CommaIsNoSeparator", u"1,5", 1},
    {"InnerBlank", u"12 34", 12},
    {"LeadingPoint", u".5", 0.5},
    {"NegativeLeadingPoint", u"-.5", -0.5},
    {"TrailingPoint", u"5.", 5},
    {"PlusSign", u"+3", 3},
    {"ExactTenth", u"0.1", 0.1},
    {"ManyDigits", u"123456789012345678901234567890", 1.2345678901234568e29},
    // Either side of the digits and powers of ten a double holds exactly.
    {"TwoToThe53", u"9007199254740992", 9007199254740992.0},
    {"AboveTwoToThe53", u"9007199254740993", 9007199254740992.0},
    {"AboveTwoToThe53Odd", u"9007199254740995", 9007199254740996.0},
    {"TenToThe22", u"1e22", 1e22},
    {"TenToThe23", u"1e23", 1e23},
    {"TwentyTwoDecimals", u"1234.5e-25", 1234.5e-25},
    {"TwentyThreeDecimals", u"0.00000000000000000000001", 1e-23},
    {"ManyDecimals", u"2.67499999999999982236431605997495353221893310546875", 2.675},
    // Blanks, tabs, line feeds and carriage returns before the number are skipped.
    {"LeadingBlanks", u" \t\n\r42", 42},
    {"NoBreakSpaceIsNoBlank", u"\u00A05", 0},
    // An exponent needs digits; "d" is no exponent.
    {"Exponent", u"1.5e3", 1500},
    {"UpperExponent", u"1.5E3", 1500},
    {"NegativeExponent", u"1e-2", 0.01},
    {"PlusExponent", u"2E+2", 200},
    {"ExponentWithoutDigits", u"1e", 1},
    {"ExponentSignWithoutDigits", u"1e+", 1},
    {"ExponentThenLetter", u"3ex", 3},
    {"LetterD", u"2d3", 2},
    {"TinyUnderflowsToZero", u"1e-400", 0},
    // Characters outside the digits stop the number, NUL included.
    {"NulStops", TextView(u"1\0002", 3), 1},
    {"LeadingNul", TextView(u"\0005", 2), 0},
    {"FullWidthDigit", u"\uFF15", 0},
    {"LoneSurrogateFirst",
     u"\xD800"
     u"5",
     0},
    {"LoneSurrogateAfter", u"5\xDC00", 5},
};

TEST(ValTest, ReadsTheLeadingNumber) {
    for (const auto& row : kValCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Val(row.text), row.expected);
    }
    // Minus zero equals zero in a comparison, so the sign kept on underflow needs a check of its
    // own.
    EXPECT_TRUE(std::signbit(Val(u"-1e-400")));
}

// Val takes shortcuts for short numbers; on any number it must give the correctly rounded
// double that from_chars gives. A fixed seed keeps the run repeatable.
TEST(ValTest, AgreesWithFromChars) {
    // The engine's sequence is fixed by the standard and is used directly, so the same texts arise
    // with any library; the standard distributions give no such guarantee.
    std::mt19937 random(20031225);
    for (int i = 0; i < 20000; ++i) {
        std::string ascii = random() % 2 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 24);
        // Runs from 0 to digits. With 3 digits, 0 gives a text like ".427", 1 gives "4.27", and 3
        // is never reached by the loop below, so the number has no point.
        const int point = static_cast<int>(random() % (digits + 1));
        for (int d = 0; d < digits; ++d) {
            if (d == point) {
                ascii += '.';
            }
            ascii += static_cast<char>('0' + random() % 10);
        }
        if (random() % 2) {
            // From -30 to 30. The cast comes before the subtraction because the remainder is
            // unsigned and would wrap below zero.
            const int power = static_cast<int>(random() % 61) - 30;
            // A negative power brings its own "-" from to_string; a positive one gets a "+" about
            // half the time.
            ascii += (power >= 0 && random() % 2 ? "e+" : "e") + std::to_string(power);
        }
        double expected = 0;
        // With at most 24 digits and powers within 30, the value stays far inside the range of a
        // double, so the result code needs no check.
        std::from_chars(ascii.data(), ascii.data() + ascii.size(), expected);
        // The trace keeps the form with the point, even when the comma reading below is the one
        // that fails.
        SCOPED_TRACE(ascii);
        // An assertion that ends the test, so a broken reader reports one text and not thousands.
        ASSERT_EQ(Val(AsciiToText(ascii)), expected);
        // With a comma for the point, read as a point too.
        std::replace(ascii.begin(), ascii.end(), '.', ',');
        ASSERT_EQ(Val(AsciiToText(ascii), u','), expected);
    }
}

TEST(ValTest, LongTextsAreReadExactly) {
    // Either side of the 19 digits the usual case gathers, and of the exact powers of ten.
    EXPECT_EQ(Val(u"1" + Text(38, u'0')), 1e38);
    EXPECT_EQ(Val(u"1" + Text(39, u'0')), 1e39);
    EXPECT_EQ(Val(u"1" + Text(40, u'0')), 1e40);
    // The 1 stands at the 37th decimal, and e-2 moves it to 1e-39; the "x" ends the number.
    EXPECT_EQ(Val(u"-0." + Text(36, u'0') + u"1e-2x"), -1e-39);
    EXPECT_EQ(Val(u"-0." + Text(37, u'0') + u"1e-2x"), -1e-40);
    EXPECT_EQ(Val(Text(100000, u'0') + u"1.5"), 1.5);
    // The exponent alone would overflow, but the 1 stands at decimal 100000, so the two cancel to
    // exactly 1. Size may only be judged from digits and exponent together.
    EXPECT_EQ(Val(u"0." + Text(99999, u'0') + u"1e100000"), 1);
    EXPECT_EQ(Val(u"0." + Text(100000, u'9')), 1);
    // Leading zeros in an exponent carry no weight: this is 1e1.
    EXPECT_EQ(Val(u"1e" + Text(100000, u'0') + u"1"), 10);
    // An exponent too long for any integer type still has a clear meaning: below zero it gives 0,
    // and the same digits without the minus overflow in a later test.
    EXPECT_EQ(Val(u"1e-" + Text(100000, u'9')), 0);
}

// However many digits a number has, it rounds as all of them say: the halfway point between 1
// and the next double rounds to even, and anything beyond it, however far down, rounds up.
TEST(ValTest, DigitsFarBeyondTheHalfwayPointDecide) {
    // Exactly 1 plus 2 to the power -53, half the gap between 1 and the next double.
    const Text halfway = u"1.00000000000000011102230246251565404236316680908203125";
    const double next = 1.0000000000000002;
    EXPECT_EQ(Val(halfway), 1.0);
    EXPECT_EQ(Val(halfway + Text(2000, u'0')), 1.0);
    // One digit 2000 places further down breaks the tie, so a reader that cuts off the tail
    // without noting that it was not zero would return 1.
    EXPECT_EQ(Val(halfway + Text(2000, u'0') + u"1"), next);
    EXPECT_EQ(Val(halfway + Text(2000, u'0') + u"1e0"), next);
    // Zeros after the deciding digit must not hide it, and a negative number rounds by size, away
    // from zero here.
    EXPECT_EQ(Val(u"-" + halfway + Text(700, u'0') + u"1" + Text(900, u'0')), -next);
    // The same digits moved by the exponent.
    EXPECT_EQ(Val(u"0.000" + halfway.substr(0, 1) + halfway.substr(2) + Text(999, u'0') + u"1e4"),
              next);
}

TEST(ValTest, TooLargeForADoubleOverflows) {
    EXPECT_RUNTIME_ERROR(Val(u"1e400"), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Val(u"-1e400"), ErrorCode::kOverflow);
    // Overflow must also be found from the count of digits, with no exponent written.
    EXPECT_RUNTIME_ERROR(Val(u"1" + Text(400, u'0')), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Val(Text(100000, u'1')), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(Val(u"1e" + Text(100000, u'9')), ErrorCode::kOverflow);
}

struct TextToDoubleCase {
    const char* name;
    TextView text;
    Locale locale;
    double expected;
};

// Blanks are allowed on both sides of the number. Underflow is no error and gives 0, unlike a
// number that is too large.
constexpr TextToDoubleCase kTextToDoubleCases[] = {
    {"Rate", u"6.55957", kPoint, 6.55957},
    {"BlanksAround", u" \t6.55957 \r\n", kPoint, 6.55957},
    {"LocaleComma", u"6,55957", kComma, 6.55957},
    {"PointInCommaLocale", u"6.55957", kComma, 6.55957},
    {"Signs", u"-1.5e3", kPoint, -1500},
    {"Plus", u"+2", kPoint, 2},
    {"TrailingPoint", u"1.", kPoint, 1},
    {"LeadingPoint", u".5", kPoint, 0.5},
    {"Exponent", u"1E+2", kPoint, 100},
    {"Underflow", u"1e-400", kPoint, 0},
};

TEST(TextToDoubleTest, ReadsALocaleNumber) {
    for (const auto& row : kTextToDoubleCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(TextToDouble(row.text, row.locale), row.expected);
    }
}

// Several of these have a leading number that Val would accept, such as 12 in "12abc" or 1 in
// "1e+"; here the leftover makes the whole text invalid. The words for NaN and infinity are
// refused too, although std::from_chars reads them.
TEST(TextToDoubleTest, AnythingButANumberIsATypeMismatch) {
    constexpr TextView kNotNumbers[] = {
        u"",      u"   ",  u"abc", u"nan",   u"inf",     u"NaN",     u"Infinity",
        u"12abc", u"1e",   u"1e+", u"1.2.3", u"--1",     u"1 2",     u"-",
        u".",     u"True", u"&H1", u"1d2",   u"\u00A01", u"1\xD800",
    };
    for (const TextView text : kNotNumbers) {
        // UTF-16 text cannot be streamed into a trace directly, so it is printed through
        // GoogleTest's own printer.
        SCOPED_TRACE(::testing::PrintToString(Text(text)));
        EXPECT_RUNTIME_ERROR(TextToDouble(text, kPoint), ErrorCode::kTypeMismatch);
    }
    EXPECT_RUNTIME_ERROR(TextToDouble(u"1,5", kPoint), ErrorCode::kTypeMismatch);
    // The explicit length keeps the NUL in the text; it counts neither as a blank nor as the end.
    EXPECT_RUNTIME_ERROR(TextToDouble(Text(u"1\0", 2), kPoint), ErrorCode::kTypeMismatch);
}

TEST(TextToDoubleTest, TooLargeOverflows) {
    EXPECT_RUNTIME_ERROR(TextToDouble(u"1e400", kPoint), ErrorCode::kOverflow);
    // The blanks are skipped and the form is valid, so the size decides the error.
    EXPECT_RUNTIME_ERROR(TextToDouble(u" -1e400 ", kPoint), ErrorCode::kOverflow);
}

struct TextToCurrencyCase {
    const char* name;
    TextView text;
    // A count of ten-thousandths: 15.24 is 152400.
    std::int64_t expected;
};

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();

// Half cases show the even rule: 0.00015 is 1.5 counts and becomes 2, and 0.00025 is 2.5 counts
// and also becomes 2. Any digit beyond the half, as in 0.000250001, rounds up to 3.
// "RoundsToLargest" is a tie between kMax - 1 and kMax, and the even one is kMax - 1.
constexpr TextToCurrencyCase kTextToCurrencyCases[] = {
    {"Exact", u"15.24", 152400},
    {"FourDecimals", u"152.449", 1524490},
    {"Tenth", u"0.1", 1000},
    {"Negative", u"-0.03", -300},
    {"Exponent", u"1.5e3", 15000000},
    {"NegativeExponent", u"1.5e-4", 2},
    // Halves of a ten-thousandth go to the even count; anything beyond decides.
    {"HalfToEvenZero", u"0.00005", 0},
    {"HalfUpToEven", u"0.00015", 2},
    {"HalfDownToEven", u"0.00025", 2},
    {"AboveHalf", u"0.000250001", 3},
    {"BelowHalf", u"0.00004999", 0},
    {"NegativeHalf", u"-0.00015", -2},
    {"HalfByExponent", u"5e-5", 0},
    {"FarBelow", u"1e-400", 0},
    {"ZeroWithHugeExponent", u"0e99999", 0},
    // The range ends one ten-thousandth short of 2^63 on both sides.
    {"Largest", u"922337203685477.5807", kMax},
    {"LargestNegative", u"-922337203685477.5807", -kMax},
    {"RoundsToLargest", u"922337203685477.58065", kMax - 1},
};

TEST(TextToCurrencyTest, ReadsTheDigitsExactly) {
    for (const auto& row : kTextToCurrencyCases) {
        SCOPED_TRACE(row.name);
        // Compares integer counts, so no double can blur the last decimal.
        EXPECT_EQ(TextToCurrency(row.text, kPoint).GetTenThousandths(), row.expected);
    }
    EXPECT_EQ(TextToCurrency(u" 15,24 ", kComma).GetTenThousandths(), 152400);
    // The only nonzero digit is far below half a count, so the amount is 0; below, the 100000
    // leading zeros do not make 7 overflow.
    EXPECT_EQ(TextToCurrency(u"0." + Text(100000, u'0') + u"1", kPoint).GetTenThousandths(), 0);
    EXPECT_EQ(TextToCurrency(Text(100000, u'0') + u"7", kPoint).GetTenThousandths(), 70000);
}

TEST(TextToCurrencyTest, ErrorsOfTheReadingAndOfTheRange) {
    EXPECT_RUNTIME_ERROR(TextToCurrency(u"922337203685477.5808", kPoint), ErrorCode::kOverflow);
    // The count would be the lowest 64-bit integer, yet the reader refuses it, so the smallest
    // amount that can be held cannot be read from its text.
    EXPECT_RUNTIME_ERROR(TextToCurrency(u"-922337203685477.5808", kPoint), ErrorCode::kOverflow);
    // A tie at 9223372036854775807.5 counts; the even neighbour is 2 to the power 63, one past the
    // range, so the rounding itself overflows.
    EXPECT_RUNTIME_ERROR(TextToCurrency(u"922337203685477.58075", kPoint), ErrorCode::kOverflow);
    // 1e18 fits a 64-bit integer, but its count of ten-thousandths, 1e22, does not.
    EXPECT_RUNTIME_ERROR(TextToCurrency(u"1e18", kPoint), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(TextToCurrency(u"1e400", kPoint), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(TextToCurrency(Text(100000, u'1'), kPoint), ErrorCode::kOverflow);
    EXPECT_RUNTIME_ERROR(TextToCurrency(u"", kPoint), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(TextToCurrency(u"abc", kPoint), ErrorCode::kTypeMismatch);
    EXPECT_RUNTIME_ERROR(TextToCurrency(u"15,24", kPoint), ErrorCode::kTypeMismatch);
}

}  // namespace
}  // namespace vornel::rt
