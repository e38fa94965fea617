// The host's line lexer and value literals: what each written form reads as, and the message of
// each malformed one.
#include "vornel-host/lexer.h"

#include <gtest/gtest.h>
#include <string>

#include "vornel-host/printer.h"
#include "vornel-host/values.h"

namespace vornel::host {
namespace {

// One row of the literal table. Either printed or error is filled, not both, and the test picks
// its branch by whether printed is empty.
struct LiteralCase {
    const char* name;
    // Rows write this as a raw string where it holds quotes or backslashes, so the lexer, not the
    // C++ compiler, reads the escapes. The delimiter x is used where the text itself contains a
    // parenthesis followed by a quote, which would end a plain raw string.
    const char* line;
    const char* printed;  // FormatTyped of the value read; empty when the line is malformed
    const char* error;    // the message of a malformed line
};

// Currency counts ten-thousandths in 64 bits. 0.00025 is 2.5 of them and goes to the even 2,
// 0.00035 is 3.5 and goes to 4, and 0.000251 is 2.51, above the half, so it becomes 3. The highest
// value, 922337203685477.5807, needs 63 bits while a Double has 53, so that row fails if the
// digits ever pass through a Double. For Doubles, too large is an error but too small is a zero
// that keeps its sign, even when the exponent itself is too long for an integer.
constexpr LiteralCase kLiteralCases[] = {
    // Texts and their escapes; UTF-8 as written.
    {"PlainText", R"("12,5")", R"(str "12,5")", ""},
    {"EmptyText", R"("")", R"(str "")", ""},
    {"Escapes", R"("q\"b\\n\n r\r t\t")", R"(str "q\"b\\n\n r\r t\t")", ""},
    {"HexEscapeIsWindows1252", R"("\x80\xE9\xe9")", R"(str "€éé")", ""},
    {"HexEscapeOfControlCode", R"("\x01\x1f")", R"(str "\x01\x1F")", ""},
    {"Utf8AsWritten", R"("€ é 日本")", R"(str "€ é 日本")", ""},
    {"UnterminatedText", R"("abc)", "", "unterminated text"},
    {"BackslashAtEnd", R"("abc\)", "", "unterminated text"},
    {"UnknownEscape", R"("\q")", "", R"(unknown escape \q)"},
    {"ShortHexEscape", R"("\x4")", "", R"(\x needs two hexadecimal digits)"},
    // \uHHHH, as the host prints a C1 control without a Windows-1252 code, reads back the same.
    {"UnicodeEscape", R"("\u0085\u20ac")", R"(str "\u0085€")", ""},
    {"ShortUnicodeEscape", R"("\u85")", "", R"(\u needs four hexadecimal digits)"},
    {"UnicodeEscapeOfSurrogate", R"("\uDC00")", "", R"(no character has the code \uDC00)"},
    {"TextGluedToWord", R"("a"b)", "", "expected a blank after the text"},
    // Integers: Long by default, Integer with i2:.
    {"Long", "3", "i4 3", ""},
    {"NegativeLong", "-1", "i4 -1", ""},
    {"PlusSign", "+7", "i4 7", ""},
    {"TwoSigns", "+-5", "", "not a value: +-5"},
    {"IntegerTwoSigns", "i2:-+5", "", "not a value: i2:-+5"},
    {"LongLimits", "-2147483648", "i4 -2147483648", ""},
    {"LongTooLarge", "2147483648", "", "value out of range: 2147483648"},
    {"Integer", "i2:8", "i2 8", ""},
    {"IntegerLimit", "i2:-32768", "i2 -32768", ""},
    {"IntegerTooLarge", "i2:40000", "", "value out of range: i2:40000"},
    {"IntegerNotInteger", "i2:1.5", "", "not a value: i2:1.5"},
    // Doubles: a point or an exponent.
    {"Double", "1.5", "r8 1.5", ""},
    {"DoubleExponent", "1e15", "r8 1e+15", ""},
    {"DoubleLeadingPoint", ".25", "r8 0.25", ""},
    {"NegativeZero", "-0.0", "r8 -0", ""},
    {"DoubleTooLarge", "1e400", "", "value out of range: 1e400"},
    {"DoubleTooSmallIsZero", "1e-400", "r8 0", ""},
    {"DoubleTooSmallKeepsItsSign", "-0.0001e-999999999999999999999", "r8 -0", ""},
    {"DoubleSubnormal", "5e-324", "r8 5e-324", ""},
    {"NotANumber", "nan", "", "not a value: nan"},
    {"Infinity", "inf", "", "not a value: inf"},
    {"ExponentWithoutDigits", "1e", "", "not a value: 1e"},
    // Currency: exact from the decimal digits, halves to even past the fourth decimal.
    {"Currency", "cy:15.24", "cy 15.24", ""},
    {"CurrencyNegative", "cy:-0.03", "cy -0.03", ""},
    {"CurrencyNotViaDouble", "cy:922337203685477.5807", "cy 922337203685477.5807", ""},
    {"CurrencyLowest", "cy:-922337203685477.5808", "cy -922337203685477.5808", ""},
    {"CurrencyTooLarge", "cy:922337203685477.5808", "",
     "value out of range: cy:922337203685477.5808"},
    {"CurrencyHalfToEvenDown", "cy:0.00025", "cy 0.0002", ""},
    {"CurrencyHalfToEvenUp", "cy:0.00035", "cy 0.0004", ""},
    {"CurrencyAboveHalf", "cy:0.000251", "cy 0.0003", ""},
    {"CurrencyWithExponent", "cy:1e3", "", "not a value: cy:1e3"},
    // Keywords, in any case.
    {"True", "True", "bool True", ""},
    {"FalseLowerCase", "false", "bool False", ""},
    {"Empty", "empty", "empty empty", ""},
    {"Null", "NULL", "null null", ""},
    {"Nothing", "nothing", "obj nothing", ""},
    {"BareWord", "abc", "", "not a value: abc"},
    // Objects.
    {"Font", R"(font("Sans", 9.75, bold))", R"(obj font("Sans", 9.75, bold))", ""},
    {"FontBlanksInside", R"(font( "Mono" , 8 , bold , italic ))",
     R"(obj font("Mono", 8, bold, italic))", ""},
    {"FontItalicOnly", R"(font("Serif", 12, italic))", R"(obj font("Serif", 12, italic))", ""},
    {"FontWithoutSize", R"(font("Sans"))", "", R"(expected "," and a size after the font name)"},
    {"FontZeroSize", R"(font("Sans", 0))", "", "not a font size: 0"},
    {"FontUnknownStyle", R"(font("Sans", 8, underline))", "", "unexpected font style underline"},
    {"FontUnclosed", R"(font("Sans", 8)", "", R"x(expected ")" after the font)x"},
    {"FontGluedToWord", R"(font("Sans", 8)x)", "", "unexpected x"},
    {"Picture", R"(picture("arrow"))", R"(obj picture("arrow"))", ""},
    {"PictureUnclosed", R"(picture("arrow")", "", R"x(expected ")" after the picture name)x"},
};

TEST(LexerTest, ReadsEachLiteral) {
    for (const LiteralCase& row : kLiteralCases) {
        SCOPED_TRACE(row.name);
        // A lexer keeps its first failure, so each row needs a new one.
        LineLexer lexer(row.line);
        const std::optional<Variant> value = ReadValue(lexer);
        // An empty printed form marks the row as malformed. An empty text does not clash with
        // this, since it prints as str "".
        if (*row.printed != '\0') {
            // Stops the test before the value is dereferenced below; the lexer's own message is
            // added to show why a good literal was refused.
            ASSERT_TRUE(value.has_value()) << lexer.GetError().value_or("");
            EXPECT_EQ(FormatTyped(*value), row.printed);
            // Shows that the literal took the whole line and left nothing behind.
            EXPECT_TRUE(lexer.ExpectEnd());
        } else {
            // The message has to come from ReadValue itself, as ExpectEnd is not called on this
            // path. That includes "unexpected x" for a word glued to the closing parenthesis of a
            // font.
            EXPECT_FALSE(value.has_value());
            EXPECT_EQ(lexer.GetError().value_or(""), row.error);
        }
    }
}

TEST(LexerTest, NamesAreBareOrQuoted) {
    // Blanks at both ends, and a tab after "get", check that either kind of space separates items.
    LineLexer lexer(R"(  get	Text1(0) "Money \"x\"" GBP  )");
    // The argument describes what is wanted and is used for the message "expected ..." when
    // nothing is left to read.
    EXPECT_EQ(lexer.ReadWord("a command"), "get");
    EXPECT_EQ(lexer.ReadName("a name"), u"Text1(0)");
    // A quoted name goes through the same escapes as a text, so the inner quotes arrive without
    // their backslashes, and the blank stays part of the name.
    EXPECT_EQ(lexer.ReadName("a name"), u"Money \"x\"");
    EXPECT_EQ(lexer.ReadName("a name"), u"GBP");
    // True although two blanks remain: trailing space does not count as something left over.
    EXPECT_TRUE(lexer.AtEnd());
    EXPECT_TRUE(lexer.ExpectEnd());
}

TEST(LexerTest, KeepsTheFirstFailure) {
    // A single word, so the first read succeeds and the next one finds the line used up.
    LineLexer lexer("let");
    EXPECT_TRUE(lexer.ReadWord("a command"));
    EXPECT_FALSE(lexer.ReadName("a property name"));
    // This read and the ExpectEnd after it fail too, without replacing the message. ExpectEnd
    // answers false even though the line is at its end, so a caller may check just once, after its
    // last read, and still report the first cause.
    EXPECT_FALSE(ReadValue(lexer));
    EXPECT_FALSE(lexer.ExpectEnd());
    EXPECT_EQ(lexer.GetError(), "expected a property name");
}

TEST(LexerTest, ReportsWhatIsLeftOver) {
    LineLexer lexer("show me");
    EXPECT_TRUE(lexer.ReadWord("a command"));
    // ExpectEnd is what turns a surplus item into an error, so a command that skipped it would
    // accept extra words silently.
    EXPECT_FALSE(lexer.ExpectEnd());
    EXPECT_EQ(lexer.GetError(), "unexpected me");
}

TEST(LexerTest, SkipsBlankAndCommentLines) {
    EXPECT_TRUE(IsBlankOrComment(""));
    EXPECT_TRUE(IsBlankOrComment(" \t "));
    EXPECT_TRUE(IsBlankOrComment("  # a comment"));
    EXPECT_FALSE(IsBlankOrComment("get Text # a comment after the command"));
}

TEST(LexerTest, HashAfterTheFirstItemIsNoComment) {
    // Only whole lines are comments: a "#" later in the line is an item of its own.
    LineLexer lexer(R"(get ConvValue   # prints: = cy 15.24)");
    EXPECT_EQ(lexer.ReadWord("a command"), "get");
    EXPECT_EQ(lexer.ReadName("a name"), u"ConvValue");
    // The "#" and the words after it are still unread, so a trailing remark makes the command
    // malformed.
    EXPECT_FALSE(lexer.ExpectEnd());
    // Inside a text, or inside a word, "#" is an ordinary character.
    LineLexer inText(R"("a # b" x#y)");
    EXPECT_EQ(inText.ReadText("a text"), u"a # b");
    EXPECT_EQ(inText.ReadWord("a word"), "x#y");
    EXPECT_TRUE(inText.ExpectEnd());
}

// One number argument as a command would receive it. An empty expected means that the word is
// refused, whether it is not a number or is out of range.
struct NumberCase {
    const char* name;
    const char* word;
    bool dispId;  // read as a DISPID rather than as a Long
    std::optional<std::int32_t> expected;
};

// Hexadecimal digits give a 32-bit pattern, not a magnitude: 0xFFFFFE00 is 4294966784 unsigned,
// which is 2^32 - 512, and so reads as -512. 0x1FFFFFFFF needs 33 bits and is refused rather than
// cut. A DISPID may also be written in decimal, with a sign.
constexpr NumberCase kNumberCases[] = {
    {"Decimal", "5160", false, 5160},
    {"Negative", "-5", false, -5},
    {"NotInteger", "1.5", false, std::nullopt},
    {"OutOfRange", "99999999999", false, std::nullopt},
    {"HexDispId", "0x6803FE16", true, 0x6803FE16},
    {"HexDispIdLowerCase", "0x6803fe16", true, 0x6803FE16},
    {"HexPatternIsSigned", "0xFFFFFE00", true, -512},
    {"NegativeDecimalDispId", "-552", true, -552},
    {"HexTooLong", "0x1FFFFFFFF", true, std::nullopt},
    {"HexWithoutDigits", "0x", true, std::nullopt},
};

TEST(LexerTest, ReadsArgumentNumbers) {
    for (const NumberCase& row : kNumberCases) {
        SCOPED_TRACE(row.name);
        LineLexer lexer(row.word);
        // Both readers return an optional, so a refused word compares equal to nullopt without any
        // look at the message.
        EXPECT_EQ(row.dispId ? ReadDispId(lexer) : ReadLong(lexer, "a number"), row.expected);
    }
}

}  // namespace
}  // namespace vornel::host
