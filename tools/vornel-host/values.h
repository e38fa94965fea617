// Values in host scripts: the literals a script writes and the forms the host prints.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/currency.h"
#include "platform/text.h"
#include "platform/variant.h"
#include "vornel-host/lexer.h"

namespace vornel::host {

// ---- Reading ---------------------------------------------------------------------------------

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

// ---- Printing ----------------------------------------------------------------------------------

// The type tag of `= TYPE VALUE`: i2 i4 r4 r8 cy str bool, and empty, null, obj.
[[nodiscard]] std::string TypeTag(const Variant& value);
// VALUE without its type, as events and results print it.
[[nodiscard]] std::string FormatValue(const Variant& value);
// "TYPE VALUE".
[[nodiscard]] std::string FormatTyped(const Variant& value);

// Exactly std::to_chars with no format: the shortest text that reads back the same value.
[[nodiscard]] std::string FormatDouble(double value);
[[nodiscard]] std::string FormatSingle(float value);
// The exact decimal value, without trailing zeros ("15.24", "-0.03", "0").
[[nodiscard]] std::string FormatCurrency(Currency value);
// In double quotes; " and \ escaped, 10, 13 and 9 as \n \r \t, other codes below 32 as \xHH
// (upper-case digits), everything else as UTF-8.
[[nodiscard]] std::string QuoteText(TextView text);
// "0x" and eight upper-case hexadecimal digits of the 32-bit pattern.
[[nodiscard]] std::string FormatHex32(std::int32_t value);

}  // namespace vornel::host
