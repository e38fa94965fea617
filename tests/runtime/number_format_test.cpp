#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

#include "runtime/expect_runtime_error.h"
#include "runtime/runtime.h"

namespace vornel::rt {
namespace {

constexpr Locale kPoint{u'.'};
constexpr Locale kComma{u','};

struct FormatCase {
    const char* name;
    double value;
    TextView pattern;
    TextView expected;
};

constexpr FormatCase kFormatCases[] = {
    // Rounding is done on the shortest decimal form, halves away from zero.
    {"StoredBelowHalf", 2.675, u"0.00", u"2.68"},
    {"StoredBelowHalfToo", 1.005, u"0.00", u"1.01"},
    {"ExactHalf", 0.125, u"0.00", u"0.13"},
    {"BelowHalf", 0.124999, u"0.00", u"0.12"},
    {"HalfToWhole", 0.5, u"0", u"1"},
    {"NegativeHalfAwayFromZero", -0.5, u"0", u"-1"},
    {"HalfOfEvenGoesUp", 2.5, u"0", u"3"},
    {"NegativeHalfOfEven", -2.5, u"0", u"-3"},
    {"LargestBelowHalf", 0.49999999999999994, u"0", u"0"},
    // Boundaries side by side.
    {"Below0005", 0.00049, u"0.000", u"0.000"},
    {"At0005", 0.0005, u"0.000", u"0.001"},
    {"Below0015", 0.00149, u"0.000", u"0.001"},
    {"At0015", 0.0015, u"0.000", u"0.002"},
    // Carries through nines lengthen the integer part.
    {"CarryIntoNewDigit", 9.995, u"0.00", u"10.00"},
    {"CarryWithoutDecimals", 99.5, u"0", u"100"},
    {"CarryFromBelowOne", 0.95, u"0.0", u"1.0"},
    {"CarryFromFarBelow", 0.0095, u"0.00", u"0.01"},
    // A negative value that rounds to zero loses its sign.
    {"NegativeToZero", -0.001, u"0.00", u"0.00"},
    {"NegativeJustBelowHalf", -0.004, u"0.00", u"0.00"},
    {"NegativeHalfStaysNegative", -0.005, u"0.00", u"-0.01"},
    {"NegativeZero", -0.0, u"0", u"0"},
    {"NegativeTiny", -5e-324, u"0.00", u"0.00"},
    // The patterns the number formatting builds: "#" never adds or removes digits.
    {"NineIntegersTwoDecimals", 1234.5, u"########0.00", u"1234.50"},
    {"SignedPattern", 1234.5, u"#########0.00", u"1234.50"},
    {"MinusWhateverThePattern", -3, u"########0.00", u"-3.00"},
    {"Zero", 0, u"########0.00", u"0.00"},
    {"NoDecimalsNoPoint", 12.7, u"########0", u"13"},
    {"MoreIntegerDigitsThanPattern", 98.7, u"0.00", u"98.70"},
    {"FourDecimals", 5, u"##0.0000", u"5.0000"},
    {"SignedOneInteger", 0.7, u"#0", u"1"},
    {"OnlyHash", 0.3, u"#", u"0"},
    {"HashAfterPointIsNoDecimal", 1.25, u"0.#", u"1"},
    // "0" before the point sets a minimum number of integer digits.
    {"LeadingZeros", 5, u"000", u"005"},
    {"LeadingZerosWithDecimals", -0.5, u"00.0", u"-00.5"},
    {"MinimumIsNoMaximum", 1234, u"00", u"1234"},
    // Exact at every magnitude: no scientific notation.
    {"TwentyDigits", 1e20, u"0", u"100000000000000000000"},
    {"ShortestDigitsThenZeros", 123456789012345678.0, u"0", u"123456789012345680"},
    {"LargeWithDecimals", 1.5e16, u"0.00", u"15000000000000000.00"},
    {"TinyToZero", 1e-300, u"0.00", u"0.00"},
    {"SmallestToZero", 5e-324, u"0", u"0"},
    // Characters other than the placeholders stand as they are, around the number.
    {"SuffixLiteral", 1.5, u"0.00 EUR", u"1.50 EUR"},
    {"PrefixLiteral", 1.5, u"EUR 0.00", u"EUR 1.50"},
    {"LiteralsBothSides", -5, u"(0)", u"(-5)"},
    {"LiteralsInsideGoAfter", 1234.5, u"#x#0.0", u"1234.5x"},
    {"SecondPointIsLiteral", 1.25, u"0.0.", u"1.3."},
    {"EmptyPatternWholeNumber", 1.5, u"", u"2"},
    {"NoPlaceholders", 1.5, u"ab", u"ab2"},
    // An infinity or a NaN is written as a word where the number goes.
    {"NaN", NAN, u"0.00", u"NaN"},
    {"Infinity", INFINITY, u"[0.00]", u"[Infinity]"},
    {"NegativeInfinity", -INFINITY, u"0", u"-Infinity"},
};

TEST(FormatTest, WritesThePattern) {
    for (const auto& row : kFormatCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Format(row.value, row.pattern, kPoint), row.expected);
    }
}

TEST(FormatTest, WritesTheLocaleSeparator) {
    EXPECT_EQ(Format(1.5, u"0.00", kComma), u"1,50");
    EXPECT_EQ(Format(-0.125, u"0.00", kComma), u"-0,13");
    EXPECT_EQ(Format(3, u"0", kComma), u"3");
}

TEST(FormatTest, HugeMagnitudesAreWrittenInFull) {
    Text whole(300, u'0');
    whole.front() = u'1';
    whole += u'0';
    EXPECT_EQ(Format(1e300, u"0", kPoint), whole);
    EXPECT_EQ(Format(-DBL_MAX, u"0", kPoint), u"-17976931348623157" + Text(292, u'0'));
}

TEST(FormatTest, HugeDecimalCounts) {
    const Text pattern = u"0." + Text(32767, u'0');
    EXPECT_EQ(Format(1.5, pattern, kPoint), u"1.5" + Text(32766, u'0'));
    // The tiniest value still shows its digits far to the right of the point.
    const Text tiny = Format(5e-324, pattern, kPoint);
    EXPECT_EQ(tiny, u"0." + Text(323, u'0') + u"5" + Text(32767 - 324, u'0'));
    EXPECT_EQ(Format(-1e-300, pattern, kPoint).substr(0, 303), u"-0." + Text(299, u'0') + u"1");
}

TEST(FormatTest, FormatIntoReplacesTheContentAndKeepsTheCapacity) {
    Text out(200, u'x');
    out.clear();
    const std::size_t capacity = out.capacity();
    const char16_t* data = out.data();
    FormatInto(out, 1234.5, u"########0.00", kPoint);
    EXPECT_EQ(out, u"1234.50");
    FormatInto(out, -2.675, u"0.00", kComma);
    EXPECT_EQ(out, u"-2,68");
    EXPECT_EQ(out.capacity(), capacity);
    EXPECT_EQ(out.data(), data);
}

TEST(FormatTest, FormatIntoAPatternHeldInTheOutput) {
    Text out = u"0.00 EUR";
    FormatInto(out, 2.675, out, kPoint);
    EXPECT_EQ(out, u"2.68 EUR");
    Text longOut = u"0." + Text(100, u'0');
    FormatInto(longOut, 1.5, TextView(longOut).substr(0, 5), kPoint);
    EXPECT_EQ(longOut, u"1.500");
}

struct DoubleTextCase {
    const char* name;
    double value;
    TextView expected;
};

constexpr DoubleTextCase kDoubleTextCases[] = {
    {"Rate", 6.55957, u"6.55957"},
    {"Whole", 1, u"1"},
    {"Tenth", 0.7, u"0.7"},
    {"Negative", -2.5, u"-2.5"},
    {"Zero", 0, u"0"},
    {"NegativeZero", -0.0, u"0"},
    {"ShortestRoundTrip", 0.1 + 0.2, u"0.30000000000000004"},
    // Plain notation from 0.00001 up to fifteen integer digits, side by side with scientific.
    {"FifteenDigits", 999999999999999, u"999999999999999"},
    {"SixteenDigits", 1e15, u"1E+15"},
    {"LargeWithFraction", 123456789012345.6, u"123456789012345.6"},
    {"Twenty", 1e20, u"1E+20"},
    {"MantissaAndExponent", -1.5e20, u"-1.5E+20"},
    {"FiveDecimalPlaces", 0.00001, u"0.00001"},
    {"FivePlacesWithDigits", 0.0000123, u"0.0000123"},
    {"SixDecimalPlaces", 0.000001, u"1E-06"},
    {"SmallMantissa", 1.5e-7, u"1.5E-07"},
    {"ThreeDigitExponent", 1e300, u"1E+300"},
    {"Largest", DBL_MAX, u"1.7976931348623157E+308"},
    {"Smallest", 5e-324, u"5E-324"},
    {"NaN", NAN, u"NaN"},
    {"Infinity", INFINITY, u"Infinity"},
    {"NegativeInfinity", -INFINITY, u"-Infinity"},
};

TEST(DoubleToTextTest, WritesTheShortestText) {
    for (const auto& row : kDoubleTextCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DoubleToText(row.value, kPoint), row.expected);
    }
}

TEST(DoubleToTextTest, WritesTheLocaleSeparator) {
    EXPECT_EQ(DoubleToText(6.55957, kComma), u"6,55957");
    EXPECT_EQ(DoubleToText(1.5e-7, kComma), u"1,5E-07");
    EXPECT_EQ(DoubleToText(42, kComma), u"42");
}

// The currency table's default rates go through text and back when the settings store has no
// entry; each must come back as exactly the same double, in either locale.
TEST(DoubleToTextTest, ReadsBackExactly) {
    constexpr double kValues[] = {13.7603, 40.3399,  1.95583,  7.46038, 166.386,
                                  5.94573, 6.55957,  0.705455, 353.109, 0.787564,
                                  1936.27, 2.20371,  200.482,  9.48803, 0.1 + 0.2,
                                  1e-7,    -1.5e300, 5e-324,   DBL_MAX, 123456789012345.67};
    for (const double value : kValues) {
        SCOPED_TRACE(value);
        EXPECT_EQ(TextToDouble(DoubleToText(value, kPoint), kPoint), value);
        EXPECT_EQ(TextToDouble(DoubleToText(value, kComma), kComma), value);
    }
}

struct CurrencyTextCase {
    const char* name;
    std::int64_t count;
    TextView expected;
};

constexpr CurrencyTextCase kCurrencyTextCases[] = {
    {"TwoDecimals", 152400, u"15.24"},
    {"Whole", 1000000, u"100"},
    {"NegativeCents", -300, u"-0.03"},
    {"Zero", 0, u"0"},
    {"TrailingZeroDropped", 152000, u"15.2"},
    {"FourDecimals", 152449, u"15.2449"},
    {"OneTenThousandth", 1, u"0.0001"},
    {"NegativeTenThousandth", -1, u"-0.0001"},
    {"One", 10000, u"1"},
    {"Largest", std::numeric_limits<std::int64_t>::max(), u"922337203685477.5807"},
    {"Smallest", std::numeric_limits<std::int64_t>::min(), u"-922337203685477.5808"},
    // Where a double of the amount no longer holds its fourth decimal, and then its third.
    {"FourthDecimalAt2_7e11", 2'700'000'000'000'001, u"270000000000.0001"},
    {"ThirdDecimalAt4_6e14", 4'600'000'000'000'000'010, u"460000000000000.001"},
};

TEST(CurrencyToTextTest, WritesTheExactAmount) {
    for (const auto& row : kCurrencyTextCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(CurrencyToText(Currency::FromTenThousandths(row.count), kPoint), row.expected);
    }
    EXPECT_EQ(CurrencyToText(Currency::FromTenThousandths(152400), kComma), u"15,24");
}

// Format of an amount rounds the amount's own four decimals, halves away from zero, at every
// magnitude; through a double the fourth decimal would carry into the third from about 2.7e11.
struct CurrencyFormatCase {
    const char* name;
    std::int64_t count;
    TextView pattern;
    TextView expected;
};

constexpr CurrencyFormatCase kCurrencyFormatCases[] = {
    // Ties at the third decimal, and just below them, both signs; a result of zero has no "-".
    {"Half", 1250, u"0.00", u"0.13"},
    {"BelowHalf", 1249, u"0.00", u"0.12"},
    {"NegativeHalf", -1250, u"0.00", u"-0.13"},
    {"NegativeBelowHalf", -1249, u"0.00", u"-0.12"},
    {"NegativeHalfCent", -50, u"0.00", u"-0.01"},
    {"NegativeRoundsToZero", -49, u"0.00", u"0.00"},
    {"Zero", 0, u"0.00", u"0.00"},
    {"Whole", 152400, u"0", u"15"},
    {"WholeHalf", 25000, u"0", u"3"},
    {"FourDecimals", 152449, u"0.0000", u"15.2449"},
    {"MoreDecimalsThanTheAmount", 1, u"0.000000", u"0.000100"},
    // The deviation's example: 554483846328.4449 is .44, where its double's shortest text,
    // 554483846328.445, would give .45.
    {"At5_5e11", 5'544'838'463'284'449, u"0.00", u"554483846328.44"},
    {"At2_7e11", 2'700'000'000'004'949, u"0.00", u"270000000000.49"},
    {"At2_7e11Half", 2'700'000'000'004'950, u"0.00", u"270000000000.50"},
    {"At4_6e14", 4'600'000'000'000'000'049, u"0.00", u"460000000000000.00"},
    {"At4_6e14Half", -4'600'000'000'000'000'050, u"0.00", u"-460000000000000.01"},
    // The ends of the range.
    {"Largest", std::numeric_limits<std::int64_t>::max(), u"0.00", u"922337203685477.58"},
    {"LargestWhole", std::numeric_limits<std::int64_t>::max(), u"0", u"922337203685478"},
    {"Smallest", std::numeric_limits<std::int64_t>::min(), u"0.00", u"-922337203685477.58"},
    {"SmallestFourDecimals", std::numeric_limits<std::int64_t>::min(), u"#0.0000",
     u"-922337203685477.5808"},
};

TEST(FormatCurrencyTest, RoundsTheAmountsOwnDecimals) {
    for (const auto& row : kCurrencyFormatCases) {
        SCOPED_TRACE(row.name);
        const Currency amount = Currency::FromTenThousandths(row.count);
        EXPECT_EQ(TextToUtf8(Format(amount, row.pattern, kPoint)), TextToUtf8(row.expected));
        Text into = u"previous";
        FormatInto(into, amount, row.pattern, kComma);
        Text withComma(row.expected);
        std::replace(withComma.begin(), withComma.end(), u'.', u',');
        EXPECT_EQ(TextToUtf8(into), TextToUtf8(withComma));
    }
}

// Rounding an amount is Format read back, without the text; out of the range it overflows.
TEST(RoundHalfAwayTest, RoundsAnAmountAsFormatDoes) {
    for (const auto& row : kCurrencyFormatCases) {
        SCOPED_TRACE(row.name);
        const Currency amount = Currency::FromTenThousandths(row.count);
        const std::size_t point = row.pattern.find(u'.');
        const int decimals =
            point == TextView::npos ? 0 : static_cast<int>(row.pattern.size() - point - 1);
        if (decimals > 4) {
            continue;
        }
        // Beyond the range ("922337203685478", "-922337203685477.5808") both overflow.
        std::optional<Currency> expected;
        try {
            expected = TextToCurrency(row.expected, kPoint);
        } catch (const RuntimeError&) {
            EXPECT_RUNTIME_ERROR(RoundHalfAway(amount, decimals), ErrorCode::kOverflow);
            continue;
        }
        EXPECT_EQ(RoundHalfAway(amount, decimals), *expected);
    }
    EXPECT_EQ(RoundHalfAway(2.675, 2), Currency::FromTenThousandths(26800));
    EXPECT_EQ(RoundHalfAway(-0.004, 2), Currency::FromTenThousandths(0));
    EXPECT_RUNTIME_ERROR(RoundHalfAway(1e300, 2), ErrorCode::kOverflow);
}

}  // namespace
}  // namespace vornel::rt
