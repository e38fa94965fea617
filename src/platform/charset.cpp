// The host's 8-bit character set, Windows-1252, and the character codes of Asc and Chr.
#include <array>

#include "platform/runtime.h"
#include "platform/runtime_error.h"

namespace vornel::rt {
namespace {

// The characters of codes 0x80 to 0x9F. The five codes the set leaves undefined (0x81, 0x8D,
// 0x8F, 0x90, 0x9D) map to the control characters of the same value, as the system's own
// conversion does, so every code from 0 to 255 has a character and back.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

// "?", what a character without a code becomes.
constexpr std::int16_t kUnknownCode = 63;

}  // namespace

std::optional<char16_t> CodeToChar(std::int32_t code) {
    if (code < 0 || code > 255) {
        return std::nullopt;
    }
    if (code >= 0x80 && code <= 0x9F) {
        return kHighControls[static_cast<std::size_t>(code - 0x80)];
    }
    return static_cast<char16_t>(code);
}

std::optional<std::uint8_t> CharToCode(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<std::uint8_t>(c);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == c) {
            return static_cast<std::uint8_t>(0x80 + i);
        }
    }
    return std::nullopt;
}

std::int16_t Asc(TextView text) {
    if (text.empty()) {
        Raise(ErrorCode::kInvalidProcedureCall);
    }
    const std::optional<std::uint8_t> code = CharToCode(text.front());
    return code ? static_cast<std::int16_t>(*code) : kUnknownCode;
}

char16_t Chr(std::int32_t code) {
    const std::optional<char16_t> c = CodeToChar(code);
    if (!c) {
        Raise(ErrorCode::kInvalidProcedureCall);
    }
    return *c;
}

}  // namespace vornel::rt
