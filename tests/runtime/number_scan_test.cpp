// The one scanner of number texts: what it takes as the parts of a number, and where it stops.
#include "runtime/number_scan.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace vornel::rt {
namespace {

struct ScanCase {
    const char* name;
    TextView text;
    char16_t separator;
    bool negative;
    TextView intDigits;
    TextView fracDigits;
    bool hasPoint;
    bool hasExponent;
    std::int64_t exponent;
    std::size_t end;
};

constexpr ScanCase kScanCases[] = {
    // No number: nothing is taken, not even a sign.
    {"Empty", u"", u'.', false, u"", u"", false, false, 0, 0},
    {"SignAlone", u"-x", u'.', false, u"", u"", false, false, 0, 0},
    {"PointAlone", u".", u'.', false, u"", u"", false, false, 0, 0},
    {"TwoSigns", u"+-5", u'.', false, u"", u"", false, false, 0, 0},
    // The parts, each as a view of the text.
    {"Integer", u"42", u'.', false, u"42", u"", false, false, 0, 2},
    {"Negative", u"-12.50", u'.', true, u"12", u"50", true, false, 0, 6},
    {"TrailingPoint", u"12.", u'.', false, u"12", u"", true, false, 0, 3},
    {"LeadingPoint", u"+.5", u'.', false, u"", u"5", true, false, 0, 3},
    {"OtherSeparator", u"12,5", u',', false, u"12", u"5", true, false, 0, 4},
    {"SecondPointStops", u"1,2.5", u',', false, u"1", u"2", true, false, 0, 3},
    {"PointStillAPoint", u"1.2,5", u',', false, u"1", u"2", true, false, 0, 3},
    // An exponent needs digits; it is held within the cap.
    {"Exponent", u"1.5e-3x", u'.', false, u"1", u"5", true, true, -3, 6},
    {"ExponentAfterPoint", u"12.E+2", u'.', false, u"12", u"", true, true, 2, 6},
    {"ExponentWithoutDigits", u"12e+", u'.', false, u"12", u"", false, false, 0, 2},
    {"ExponentAtEnd", u"12e", u'.', false, u"12", u"", false, false, 0, 2},
    {"HugeExponent", u"1e99999999999999999999", u'.', false, u"1", u"", false, true, kExponentCap,
     22},
    {"HugeNegativeExponent", u"1e-99999999999999999999", u'.', false, u"1", u"", false, true,
     -kExponentCap, 23},
};

TEST(ScanNumberTest, FindsTheParts) {
    for (const ScanCase& row : kScanCases) {
        SCOPED_TRACE(row.name);
        const ScannedNumber n = ScanNumber(row.text, 0, row.separator);
        EXPECT_EQ(n.negative, row.negative);
        EXPECT_EQ(n.intDigits, row.intDigits);
        EXPECT_EQ(n.fracDigits, row.fracDigits);
        EXPECT_EQ(n.hasPoint, row.hasPoint);
        EXPECT_EQ(n.hasExponent, row.hasExponent);
        EXPECT_EQ(n.exponent, row.exponent);
        EXPECT_EQ(n.end, row.end);
    }
}

TEST(ScanNumberTest, LeadingAndWholeNumbers) {
    // Val's reading skips blanks before the number only.
    EXPECT_EQ(ScanLeadingNumber(u" \t\r\n7 ", u'.').end, 5u);
    EXPECT_FALSE(ScanLeadingNumber(u"\u00A07", u'.').HasDigits());
    // A whole number may have blanks around it and nothing else.
    EXPECT_TRUE(ScanWholeNumber(u" 6.55957\r\n", u'.'));
    EXPECT_FALSE(ScanWholeNumber(u"6.55957x", u'.'));
    EXPECT_FALSE(ScanWholeNumber(u"1 2", u'.'));
    EXPECT_FALSE(ScanWholeNumber(u"   ", u'.'));
}

// A long run of digits is skipped a block at a time: it must end at the first non-digit wherever
// that stands in a block (the first, a later one, or the tail after the last whole block),
// whatever its code (just below "0", just above "9", a code whose low byte is a digit's, or one
// that wraps round when moved as the skip moves units).
TEST(ScanNumberTest, LongRunsEndAtTheirFirstNonDigit) {
    constexpr char16_t kStoppers[] = {u'/',      u':',      u'.',      u'\u3030', u'\u0130',
                                      u'\uFF10', u'\u7FD0', u'\u8030', u'\uFFFF', u'\0'};
    for (std::size_t length = 20; length < 150; ++length) {
        for (const char16_t stopper : kStoppers) {
            SCOPED_TRACE(std::to_string(length) + " digits, then " + std::to_string(stopper));
            const Text text = Text(length, u'7') + stopper + u"123";
            const ScannedNumber n = ScanNumber(text, 0, u',');
            EXPECT_EQ(n.intDigits.size(), length);
            EXPECT_FALSE(n.isShort);
            if (stopper == u'.') {
                EXPECT_EQ(n.fracDigits, u"123");
                const Text fraction = u"0." + Text(length, u'3') + stopper + u"9";
                EXPECT_EQ(ScanNumber(fraction, 0, u',').fracDigits.size(), length);
            } else {
                EXPECT_EQ(n.end, length);
            }
        }
    }
}

TEST(ScanNumberTest, LeadingExponentIsTheOrderOfTheFirstSignificantDigit) {
    EXPECT_EQ(LeadingExponent(ScanNumber(u"00123.4", 0, u'.')), 2);
    EXPECT_EQ(LeadingExponent(ScanNumber(u"0.0012", 0, u'.')), -3);
    EXPECT_EQ(LeadingExponent(ScanNumber(u"1.5e-3", 0, u'.')), -3);
    EXPECT_EQ(LeadingExponent(ScanNumber(u"000.000e5", 0, u'.')), std::nullopt);
}

}  // namespace
}  // namespace vornel::rt
