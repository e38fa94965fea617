// The forms the host prints values in.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/currency.h"
#include "runtime/text.h"
#include "runtime/variant.h"

namespace vornel::host {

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
// In double quotes, in the escaped form of the scripts' text literals: " and \ escaped, and
// every control character (below 32, DEL, U+0080 to U+009F) escaped, 10, 13 and 9 as \n \r \t,
// the others as \xHH with their Windows-1252 code (upper-case digits), or, for a C1 control
// without one, as \uHHHH; everything else as UTF-8. So no printed text moves the terminal.
[[nodiscard]] std::string QuoteText(TextView text);
// `text` as UTF-8 with its control characters escaped as in QuoteText, for messages that quote
// a script's words without double quotes.
[[nodiscard]] std::string EscapeControls(TextView text);
// "0x" and eight upper-case hexadecimal digits of the 32-bit pattern.
[[nodiscard]] std::string FormatHex32(std::int32_t value);

}  // namespace vornel::host
