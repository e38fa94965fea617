// Values in host scripts: the literals a script writes.
#pragma once

#include <cstdint>
#include <optional>

#include "runtime/currency.h"
#include "runtime/text.h"
#include "runtime/variant.h"
#include "vornel-host/lexer.h"

namespace vornel::host {

// One VALUE: "..." (String), an integer (Long; "i2:" for Integer), a number with "." or an
// exponent (Double; "cy:" for Currency, read exactly from its decimal digits, halves to even
// beyond the fourth decimal), True/False, empty/null, font("NAME", SIZE[, bold][, italic]),
// picture("NAME"), nothing. Keywords are read without regard to case. A number outside its
// type's range is a failure, like any malformed literal.
[[nodiscard]] std::optional<Variant> ReadValue(LineLexer& lexer);

// Plain numbers of command arguments (positions, sizes, key codes): decimal integers with an
// optional sign, in range.
[[nodiscard]] std::optional<std::int32_t> ReadLong(LineLexer& lexer, std::string_view what);
[[nodiscard]] std::optional<std::int16_t> ReadInteger(LineLexer& lexer, std::string_view what);
// A mouse coordinate: an integer or a decimal number within the range of a Single.
[[nodiscard]] std::optional<float> ReadSingle(LineLexer& lexer, std::string_view what);
// A DISPID: decimal (signed) or 0x followed by up to eight hexadecimal digits (the 32-bit
// pattern, so 0xFFFFFE00 is -512).
[[nodiscard]] std::optional<std::int32_t> ReadDispId(LineLexer& lexer);

}  // namespace vornel::host
