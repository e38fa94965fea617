// The host's printed forms of values.
#include "vornel-host/printer.h"

#include <gtest/gtest.h>
#include <limits>
#include <memory>

#include "headless/headless_objects.h"

namespace vornel::host {
namespace {

struct PrintCase {
    const char* name;
    Variant value;
    const char* printed;
};

TEST(PrinterTest, PrintsTypeAndValue) {
    const double kNegativeZero = -0.0;
    const PrintCase kCases[] = {
        {"Integer", Variant(std::int16_t{-32768}), "i2 -32768"},
        {"Long", Variant(std::int32_t{7}), "i4 7"},
        {"SystemColourIsSigned", Variant(static_cast<std::int32_t>(0x80000005u)), "i4 -2147483643"},
        // Double: exactly what std::to_chars writes with no format.
        {"DoubleWhole", Variant(100.0), "r8 100"},
        {"DoubleFraction", Variant(0.7), "r8 0.7"},
        {"DoubleLarge", Variant(1e15), "r8 1e+15"},
        {"DoubleSmall", Variant(1e-4), "r8 1e-04"},
        {"DoubleNegativeZero", Variant(kNegativeZero), "r8 -0"},
        {"DoubleRate", Variant(6.55957), "r8 6.55957"},
        {"DoubleShortestRoundTrip", Variant(0.1 + 0.2), "r8 0.30000000000000004"},
        // Single: the shortest text that reads back the same Single.
        {"Single", Variant(10.5f), "r4 10.5"},
        {"SingleShortest", Variant(0.1f), "r4 0.1"},
        // Currency: exact, no trailing zeros.
        {"CurrencyZero", Variant(Currency()), "cy 0"},
        {"CurrencyCents", Variant(Currency::FromTenThousandths(152400)), "cy 15.24"},
        {"CurrencyNegative", Variant(Currency::FromTenThousandths(-300)), "cy -0.03"},
        {"CurrencyFourDecimals", Variant(Currency::FromTenThousandths(10001)), "cy 1.0001"},
        {"CurrencyLowest",
         Variant(Currency::FromTenThousandths(std::numeric_limits<std::int64_t>::min())),
         "cy -922337203685477.5808"},
        // Strings: quoted, with escapes.
        {"String", Variant(Text(u"15.24 EUR/-0.03")), R"(str "15.24 EUR/-0.03")"},
        {"StringEscapes", Variant(Text(u"a\"b\\c\nd\re\tf")), R"(str "a\"b\\c\nd\re\tf")"},
        {"StringControlCodes", Variant(Text(u"\x01\x1B\x1F")), R"(str "\x01\x1B\x1F")"},
        {"StringNul", Variant(Text(u"a\0b", 3)), R"(str "a\x00b")"},
        // Every control character is escaped, so no printed value moves the terminal: DEL and
        // the C1 controls with a Windows-1252 code as \xHH, those without one as \uHHHH.
        {"StringDelete", Variant(Text(u"a\x7F")), R"(str "a\x7F")"},
        {"StringC1WithCode", Variant(Text(u"\x81\x8D\x8F\x90\x9D")),
         R"(str "\x81\x8D\x8F\x90\x9D")"},
        {"StringC1WithoutCode", Variant(Text(u"\x80\x85\x9B\x9F")),
         R"(str "\u0080\u0085\u009B\u009F")"},
        {"StringBesideControls", Variant(Text(u"\xA0\u20AC\x7E")), "str \"\xC2\xA0\xE2\x82\xAC~\""},
        {"StringUtf8", Variant(Text(u"Décimal €")), R"(str "Décimal €")"},
        {"StringSurrogatePair", Variant(Text(u"\U0001F600")), "str \"\xF0\x9F\x98\x80\""},
        {"BooleanTrue", Variant(true), "bool True"},
        {"BooleanFalse", Variant(false), "bool False"},
        {"Empty", Variant(), "empty empty"},
        {"Null", Variant(Null{}), "null null"},
        {"Nothing", Variant(ObjectRef()), "obj nothing"},
        {"Font", Variant(ObjectRef(std::make_shared<HeadlessFont>(u"Sans", 8.25))),
         R"(obj font("Sans", 8.25))"},
        {"FontStyles", Variant(ObjectRef(std::make_shared<HeadlessFont>(u"Serif", 12, true, true))),
         R"(obj font("Serif", 12, bold, italic))"},
        {"Picture", Variant(ObjectRef(std::make_shared<HeadlessPicture>(u"arrow"))),
         R"(obj picture("arrow"))"},
    };
    for (const PrintCase& row : kCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FormatTyped(row.value), row.printed);
    }
}

// Messages quote words of the script without double quotes: only the control characters are
// escaped.
TEST(PrinterTest, EscapesControlsInMessages) {
    EXPECT_EQ(EscapeControls(u"frob\x1B]0;t\x07 \"a\\b\" \x85"),
              R"(frob\x1B]0;t\x07 "a\b" \u0085)");
}

TEST(PrinterTest, PrintsDispIdsAsEightHexDigits) {
    EXPECT_EQ(FormatHex32(0x6803FE16), "0x6803FE16");
    EXPECT_EQ(FormatHex32(-512), "0xFFFFFE00");
    EXPECT_EQ(FormatHex32(0), "0x00000000");
}

}  // namespace
}  // namespace vornel::host
