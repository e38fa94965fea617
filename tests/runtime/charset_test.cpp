#include <cstdint>
#include <gtest/gtest.h>
#include <optional>

#include "runtime/expect_runtime_error.h"
#include "runtime/runtime.h"

namespace vornel::rt {
namespace {

struct CodeCase {
    const char* name;
    std::int32_t code;
    char16_t character;
};

constexpr CodeCase kCodeCases[] = {
    {"Nul", 0, u'\0'},
    {"Comma", 44, u','},
    {"Point", 46, u'.'},
    {"Tilde", 126, u'~'},
    {"Delete", 127, u'\x7F'},
    // 0x80 to 0x9F hold the Windows-1252 characters; the five undefined codes are the control
    // characters of the same value.
    {"Euro", 0x80, u'\u20AC'},
    {"Undefined81", 0x81, u'\u0081'},
    {"LowQuote", 0x82, u'\u201A'},
    {"CircumflexModifier", 0x88, u'\u02C6'},
    {"Undefined8D", 0x8D, u'\u008D'},
    {"ZCaron", 0x8E, u'\u017D'},
    {"Undefined8F", 0x8F, u'\u008F'},
    {"Undefined90", 0x90, u'\u0090'},
    {"LeftQuote", 0x91, u'\u2018'},
    {"TradeMark", 0x99, u'\u2122'},
    {"Undefined9D", 0x9D, u'\u009D'},
    {"YDiaeresis", 0x9F, u'\u0178'},
    {"NoBreakSpace", 0xA0, u'\u00A0'},
    {"EAcute", 0xE9, u'\u00E9'},
    {"Last", 255, u'\u00FF'},
};

TEST(CharsetTest, CodesAndCharactersBothWays) {
    for (const auto& row : kCodeCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Chr(row.code), row.character);
        EXPECT_EQ(CodeToChar(row.code), row.character);
        EXPECT_EQ(CharToCode(row.character), row.code);
        EXPECT_EQ(Asc(TextView(&row.character, 1)), row.code);
    }
}

TEST(CharsetTest, EveryCodeHasItsOwnCharacter) {
    for (std::int32_t code = 0; code <= 255; ++code) {
        SCOPED_TRACE(code);
        const std::optional<char16_t> c = CodeToChar(code);
        ASSERT_TRUE(c.has_value());
        EXPECT_EQ(CharToCode(*c), code);
    }
}

TEST(CharsetTest, CharactersOutsideTheSet) {
    // The C1 controls that Windows-1252 puts other characters in place of have no code.
    EXPECT_EQ(CharToCode(u'\u0080'), std::nullopt);
    EXPECT_EQ(CharToCode(u'\u009F'), std::nullopt);
    EXPECT_EQ(CharToCode(u'\u0100'), std::nullopt);
    EXPECT_EQ(CharToCode(u'\xD800'), std::nullopt);
    EXPECT_EQ(CharToCode(u'\uFFFF'), std::nullopt);
    // Asc gives "?" for them and reads only the first character.
    EXPECT_EQ(Asc(u"\u0100"), 63);
    EXPECT_EQ(Asc(u"\u0080"), 63);
    EXPECT_EQ(Asc(u"\xD83D\xDE00"), 63);  // a character beyond the 16-bit range
    EXPECT_EQ(Asc(u"\xDC00"), 63);
    EXPECT_EQ(Asc(u"ab"), 97);
}

TEST(CharsetTest, Errors) {
    EXPECT_RUNTIME_ERROR(Asc(u""), ErrorCode::kInvalidProcedureCall);
    EXPECT_RUNTIME_ERROR(Chr(-1), ErrorCode::kInvalidProcedureCall);
    EXPECT_RUNTIME_ERROR(Chr(256), ErrorCode::kInvalidProcedureCall);
    EXPECT_EQ(CodeToChar(-1), std::nullopt);
    EXPECT_EQ(CodeToChar(256), std::nullopt);
}

}  // namespace
}  // namespace vornel::rt
