#include "vornel-host/values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <system_error>

#include "headless/headless_objects.h"
#include "platform/object.h"
#include "runtime/number_scan.h"
#include "runtime/runtime_error.h"

namespace vornel::host {
namespace {

// The number a whole word makes up, as the runtime's scanner reads it (the point "." only), or
// nullopt when the word is something else. The result views `word`.
[[nodiscard]] std::optional<rt::ScannedNumber> ScanWord(const Text& word) {
    rt::ScannedNumber number = rt::ScanNumber(word, 0, u'.');
    if (!number.HasDigits() || number.end != word.size()) {
        return std::nullopt;
    }
    return number;
}

[[nodiscard]] bool StartsWithIgnoringCase(std::string_view word, std::string_view prefix) {
    return word.size() >= prefix.size() &&
           EqualsIgnoringCase(word.substr(0, prefix.size()), prefix);
}

// The whole word read by std::from_chars, which the caller has checked for its form; a value
// outside T sets *outOfRange.
template <class T>
[[nodiscard]] std::optional<T> ReadWholeWord(std::string_view word, bool* outOfRange) {
    T value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    if (error == std::errc::result_out_of_range) {
        *outOfRange = true;
        return std::nullopt;
    }
    if (error != std::errc() || end != word.data() + word.size()) {
        return std::nullopt;
    }
    return value;
}

// A decimal integer with an optional sign, or nullopt when it is not one or is outside T.
template <class T>
[[nodiscard]] std::optional<T> ParseInteger(std::string_view word, bool* outOfRange) {
    const Text text = Utf8ToText(word);
    const std::optional<rt::ScannedNumber> number = ScanWord(text);
    if (!number || number->hasPoint || number->hasExponent) {
        return std::nullopt;
    }
    return ReadWholeWord<T>(word.front() == '+' ? word.substr(1) : word, outOfRange);
}

template <class T>
[[nodiscard]] std::optional<T> ParseFloating(std::string_view word, bool* outOfRange) {
    // Digits with at most one point and an optional exponent: anything else (words, "inf",
    // "nan", hexadecimal) is refused here, before std::from_chars, which would accept some of
    // them.
    const Text text = Utf8ToText(word);
    const std::optional<rt::ScannedNumber> number = ScanWord(text);
    if (!number) {
        return std::nullopt;
    }
    if (word.front() == '+') {
        word.remove_prefix(1);
    }
    // std::from_chars reports a number too small for T as out of range, as it does one too
    // large; the small one (below 1 in magnitude) is inside T's range and reads as a zero of
    // its sign.
    bool beyond = false;
    const std::optional<T> value = ReadWholeWord<T>(word, &beyond);
    if (beyond && rt::LeadingExponent(*number).value_or(-1) < 0) {
        return number->negative ? -T{0} : T{0};
    }
    *outOfRange = beyond;
    return value;
}

// "cy:" literals: sign, digits, optionally a point and digits, read exactly. Digits beyond the
// fourth decimal round the count of ten-thousandths half to even, as Currency conversions do.
// Every count of the type may be written, -2^63 too.
[[nodiscard]] std::optional<Currency> ParseCurrency(std::string_view word, bool* outOfRange) {
    const Text text = Utf8ToText(word);
    const std::optional<rt::ScannedNumber> number = ScanWord(text);
    if (!number || number->hasExponent) {
        return std::nullopt;
    }
    try {
        return rt::ScannedToCurrency(*number, rt::AmountRange::kWhole);
    } catch (const RuntimeError&) {
        // The scanner's reading raises only Overflow: a literal outside the range.
        *outOfRange = true;
        return std::nullopt;
    }
}

[[nodiscard]] std::optional<double> ReadFontSize(LineLexer& lexer) {
    const std::optional<std::string> word = lexer.ReadUntil(",)", "a font size");
    if (!word) {
        return std::nullopt;
    }
    bool outOfRange = false;
    std::optional<double> size = ParseFloating<double>(*word, &outOfRange);
    if (!size || !std::isfinite(*size) || *size <= 0) {
        return lexer.Fail("not a font size: " + *word);
    }
    return size;
}

// font("NAME", SIZE[, bold][, italic]), the lexer standing after "font(".
[[nodiscard]] std::optional<Variant> ReadFont(LineLexer& lexer) {
    const std::optional<Text> name = lexer.ReadText("a font name", true);
    if (!name) {
        return std::nullopt;
    }
    if (!lexer.Consume(',')) {
        return lexer.Fail("expected \",\" and a size after the font name");
    }
    const std::optional<double> size = ReadFontSize(lexer);
    if (!size) {
        return std::nullopt;
    }
    bool bold = false;
    bool italic = false;
    while (lexer.Consume(',')) {
        const std::optional<std::string> style = lexer.ReadUntil(",)", "bold or italic");
        if (!style) {
            return std::nullopt;
        }
        if (EqualsIgnoringCase(*style, "bold") && !bold && !italic) {
            bold = true;
        } else if (EqualsIgnoringCase(*style, "italic") && !italic) {
            italic = true;
        } else {
            return lexer.Fail("unexpected font style " + *style);
        }
    }
    if (!lexer.Consume(')')) {
        return lexer.Fail("expected \")\" after the font");
    }
    return Variant(ObjectRef(std::make_shared<HeadlessFont>(*name, *size, bold, italic)));
}

// picture("NAME"), the lexer standing after "picture(".
[[nodiscard]] std::optional<Variant> ReadPicture(LineLexer& lexer) {
    const std::optional<Text> name = lexer.ReadText("a picture name", true);
    if (!name) {
        return std::nullopt;
    }
    if (!lexer.Consume(')')) {
        return lexer.Fail("expected \")\" after the picture name");
    }
    return Variant(ObjectRef(std::make_shared<HeadlessPicture>(*name)));
}

[[nodiscard]] std::optional<Variant> ParseWordValue(LineLexer& lexer, const std::string& word) {
    if (EqualsIgnoringCase(word, "True")) {
        return Variant(true);
    }
    if (EqualsIgnoringCase(word, "False")) {
        return Variant(false);
    }
    if (EqualsIgnoringCase(word, "empty")) {
        return Variant();
    }
    if (EqualsIgnoringCase(word, "null")) {
        return Variant(Null{});
    }
    if (EqualsIgnoringCase(word, "nothing")) {
        return Variant(ObjectRef());
    }
    bool outOfRange = false;
    const std::string_view view(word);
    if (StartsWithIgnoringCase(view, "i2:")) {
        if (auto v = ParseInteger<std::int16_t>(view.substr(3), &outOfRange)) {
            return Variant(*v);
        }
    } else if (StartsWithIgnoringCase(view, "cy:")) {
        if (auto v = ParseCurrency(view.substr(3), &outOfRange)) {
            return Variant(*v);
        }
    } else if (auto v = ParseInteger<std::int32_t>(view, &outOfRange)) {
        return Variant(*v);
    } else if (!outOfRange) {
        if (auto d = ParseFloating<double>(view, &outOfRange)) {
            return Variant(*d);
        }
    }
    if (outOfRange) {
        return lexer.Fail("value out of range: " + word);
    }
    return lexer.Fail("not a value: " + word);
}

// Reads a number's word, as ParseInteger and ParseFloating do.
template <class T>
using NumberParser = std::optional<T> (*)(std::string_view word, bool* outOfRange);

// A command's numeric argument: its word, read by `parse`; `refusal` starts the failure of a
// word that is no such number.
template <class T>
[[nodiscard]] std::optional<T> ReadNumberArgument(LineLexer& lexer, std::string_view what,
                                                  NumberParser<T> parse, const char* refusal) {
    const std::optional<std::string> word = lexer.ReadWord(what);
    if (!word) {
        return std::nullopt;
    }
    bool outOfRange = false;
    if (auto v = parse(*word, &outOfRange)) {
        return v;
    }
    return lexer.Fail((outOfRange ? "out of range: " : refusal) + *word);
}

}  // namespace

std::optional<Variant> ReadValue(LineLexer& lexer) {
    if (lexer.Failed()) {
        return std::nullopt;
    }
    if (lexer.AtEnd()) {
        return lexer.Fail("expected a value");
    }
    if (lexer.AtText()) {
        std::optional<Text> text = lexer.ReadText("a text");
        if (!text) {
            return std::nullopt;
        }
        return Variant(std::move(*text));
    }
    std::optional<Variant> value;
    if (lexer.ConsumePrefix("font(")) {
        value = ReadFont(lexer);
    } else if (lexer.ConsumePrefix("picture(")) {
        value = ReadPicture(lexer);
    } else {
        const std::optional<std::string> word = lexer.ReadWord("a value");
        if (!word) {
            return std::nullopt;
        }
        return ParseWordValue(lexer, *word);
    }
    if (!value || !lexer.ExpectItemEnd()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> ReadLong(LineLexer& lexer, std::string_view what) {
    return ReadNumberArgument(lexer, what, &ParseInteger<std::int32_t>, "not an integer: ");
}

std::optional<std::int16_t> ReadInteger(LineLexer& lexer, std::string_view what) {
    return ReadNumberArgument(lexer, what, &ParseInteger<std::int16_t>, "not an integer: ");
}

std::optional<float> ReadSingle(LineLexer& lexer, std::string_view what) {
    return ReadNumberArgument(lexer, what, &ParseFloating<float>, "not a number: ");
}

std::optional<std::int32_t> ReadDispId(LineLexer& lexer) {
    const std::optional<std::string> word = lexer.ReadWord("a DISPID");
    if (!word) {
        return std::nullopt;
    }
    const std::string_view view(*word);
    if (StartsWithIgnoringCase(view, "0x")) {
        const std::string_view digits = view.substr(2);
        std::uint32_t pattern = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), pattern, 16);
        if (!digits.empty() && error == std::errc() && end == digits.data() + digits.size()) {
            return static_cast<std::int32_t>(pattern);
        }
        return lexer.Fail("not a DISPID: " + *word);
    }
    bool outOfRange = false;
    if (auto v = ParseInteger<std::int32_t>(view, &outOfRange)) {
        return v;
    }
    return lexer.Fail("not a DISPID: " + *word);
}

}  // namespace vornel::host
