// The host's 8-bit character set, Windows-1252, and the character codes of Asc and Chr.
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace vornel::rt {
namespace {

// "?", what a character without a code becomes.
constexpr std::int16_t kUnknownCode = 63;

}  // namespace

std::optional<std::uint8_t> CharToCode(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        return static_cast<std::uint8_t>(c);
    }
    for (std::size_t i = 0; i < detail::kHighControls.size(); ++i) {
        if (detail::kHighControls[i] == c) {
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
