/*
 * Turns Variant values and UTF-16 text into the text the host prints. FormatTyped joins the tag
 * from TypeTag to the text from FormatValue, which picks a number formatter, QuoteText or an
 * object form by the variant's type. Text passes through Escaped, which copies ordinary runs as
 * UTF-8 and writes escapes between them, so a line feed in a value comes out as \n and does not
 * break the printed line. The functions share no state beyond a constant table of digits.
 */
#include "vornel-host/printer.h"

#include <charconv>
#include <optional>

#include "platform/object.h"
#include "runtime/runtime.h"

namespace vornel::host {

std::string TypeTag(const Variant& value) {
    switch (value.GetType()) {
        case VariantType::kEmpty:
            return "empty";
        case VariantType::kNull:
            return "null";
        case VariantType::kInteger:
            return "i2";
        case VariantType::kLong:
            return "i4";
        case VariantType::kSingle:
            return "r4";
        case VariantType::kDouble:
            return "r8";
        case VariantType::kCurrency:
            return "cy";
        case VariantType::kString:
            return "str";
        case VariantType::kBoolean:
            return "bool";
        case VariantType::kObject:
            return "obj";
    }
    // Reached only when GetType gives a value that no case lists, as each case returns.
    return "?";
}

namespace {

// The shortest text that reads back as `value` in its own type.
template <class Floating>
[[nodiscard]] std::string ShortestText(Floating value) {
    // The longest shortest-form double takes 24 characters, as in -2.2250738585072014e-308, so the
    // buffer cannot run out and the result's error code needs no check. to_chars writes no
    // terminating zero; the length comes from result.ptr.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace

std::string FormatDouble(double value) {
    return ShortestText(value);
}

// Stays in float on purpose: 0.1f prints as 0.1, but widened to double first it would print as
// 0.10000000149011612.
std::string FormatSingle(float value) {
    return ShortestText(value);
}

std::string FormatCurrency(Currency value) {
    // The runtime's own exact text of the amount, always with a point.
    return TextToUtf8(rt::CurrencyToText(value, Locale{u'.'}));
}

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";

// A control character: C0 (below 32), DEL and C1 (U+0080 to U+009F).
[[nodiscard]] bool IsControl(char16_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Writes exactly `digits` digits, highest first, with leading zeros; higher bits are dropped. For
// 0x1B and two digits the shifts are 4 and 0, which give 1 and then B.
void AppendHex(std::string& out, std::uint32_t value, int digits) {
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
        out += kHexDigits[(value >> shift) & 0xF];
    }
}

// The escape of the scripts' text literals that stands for control character `c`: \n, \r, \t,
// else \xHH with its Windows-1252 code; the C1 controls that have no such code (all of U+0080
// to U+009F but five) as \uHHHH.
void AppendControlEscape(std::string& out, char16_t c) {
    switch (c) {
        case u'\n':
            out += "\\n";
            return;
        case u'\r':
            out += "\\r";
            return;
        case u'\t':
            out += "\\t";
            return;
        default:
            break;
    }
    if (const std::optional<std::uint8_t> code = rt::CharToCode(c)) {
        out += "\\x";
        AppendHex(out, *code, 2);
        return;
    }
    out += "\\u";
    AppendHex(out, c, 4);
}

// `text` as UTF-8 with its control characters escaped, and `"` and `\` too when `quoted`.
std::string Escaped(TextView text, bool quoted) {
    std::string out;
    std::size_t runStart = 0;
    // Appends the pending run up to `end` and starts the next one after the character at `end`,
    // which the caller escapes. For a"b in quoted form, flush(1) appends a, the escape follows,
    // and the last flush(3) appends b. Surrogates are never escaped, so a pair stays within one
    // run and converts as a whole.
    auto flush = [&](std::size_t end) {
        out += TextToUtf8(text.substr(runStart, end - runStart));
        runStart = end + 1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        const bool quote = quoted && (c == u'"' || c == u'\\');
        if (!quote && !IsControl(c)) {
            continue;
        }
        flush(i);
        if (quote) {
            out += '\\';
            out += static_cast<char>(c);
        } else {
            AppendControlEscape(out, c);
        }
    }
    // After a text that ends in an escaped character runStart equals the size, and substr gives an
    // empty run.
    flush(text.size());
    return out;
}

}  // namespace

std::string QuoteText(TextView text) {
    return '"' + Escaped(text, true) + '"';
}

std::string EscapeControls(TextView text) {
    return Escaped(text, false);
}

std::string FormatHex32(std::int32_t value) {
    std::string out = "0x";
    // The cast to unsigned keeps the bit pattern, so -2 prints as 0xFFFFFFFE.
    AppendHex(out, static_cast<std::uint32_t>(value), 8);
    return out;
}

std::string FormatValue(const Variant& value) {
    switch (value.GetType()) {
        case VariantType::kEmpty:
            return "empty";
        case VariantType::kNull:
            return "null";
        case VariantType::kInteger:
            return std::to_string(value.Get<std::int16_t>());
        case VariantType::kLong:
            return std::to_string(value.Get<std::int32_t>());
        case VariantType::kSingle:
            return FormatSingle(value.Get<float>());
        case VariantType::kDouble:
            return FormatDouble(value.Get<double>());
        case VariantType::kCurrency:
            return FormatCurrency(value.Get<Currency>());
        case VariantType::kString:
            return QuoteText(value.Get<Text>());
        case VariantType::kBoolean:
            return value.Get<bool>() ? "True" : "False";
        case VariantType::kObject:
            // The one case that does not return; the code below relies on the value being an
            // object.
            break;
    }
    const auto& object = value.Get<ObjectRef>();
    if (!object) {
        // An empty reference still has the tag obj, so FormatTyped prints "obj nothing".
        return "nothing";
    }
    // The run-time type decides the form: a bold font of 8.25 points prints as font("Arial", 8.25,
    // bold), and an object that is neither font nor picture just as object.
    if (const auto* font = dynamic_cast<const Font*>(object.get())) {
        std::string out =
            "font(" + QuoteText(font->GetName()) + ", " + FormatDouble(font->GetSize());
        if (font->IsBold()) {
            out += ", bold";
        }
        if (font->IsItalic()) {
            out += ", italic";
        }
        return out + ")";
    }
    if (const auto* picture = dynamic_cast<const Picture*>(object.get())) {
        return "picture(" + QuoteText(picture->GetName()) + ")";
    }
    return "object";
}

std::string FormatTyped(const Variant& value) {
    return TypeTag(value) + " " + FormatValue(value);
}

}  // namespace vornel::host
