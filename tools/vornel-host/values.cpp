#include "vornel-host/values.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <system_error>

#include "headless/headless_objects.h"
#include "platform/object.h"

namespace vornel::host {
namespace {

[[nodiscard]] bool IsDigit(char c) {
    return c >= '0' && c <= '9';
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
    const bool hasSign = !word.empty() && (word.front() == '-' || word.front() == '+');
    const std::string_view digits = word.substr(hasSign ? 1 : 0);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) {
        return std::nullopt;
    }
    return ReadWholeWord<T>(word.front() == '+' ? digits : word, outOfRange);
}

// Digits with at most one point and an optional exponent, at least one mantissa digit: the
// decimal forms of a number. Anything else (words, "inf", "nan", hexadecimal) is refused here,
// before std::from_chars, which would accept some of them.
[[nodiscard]] bool IsDecimalNumber(std::string_view word) {
    std::size_t i = 0;
    if (i < word.size() && (word[i] == '-' || word[i] == '+')) {
        ++i;
    }
    bool digits = false;
    while (i < word.size() && IsDigit(word[i])) {
        ++i, digits = true;
    }
    if (i < word.size() && word[i] == '.') {
        ++i;
        while (i < word.size() && IsDigit(word[i])) {
            ++i, digits = true;
        }
    }
    if (!digits) {
        return false;
    }
    if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
        ++i;
        if (i < word.size() && (word[i] == '-' || word[i] == '+')) {
            ++i;
        }
        bool exponent = false;
        while (i < word.size() && IsDigit(word[i])) {
            ++i, exponent = true;
        }
        if (!exponent) {
            return false;
        }
    }
    return i == word.size();
}

// Whether a decimal number (as IsDecimalNumber accepts it) is below 1 in magnitude by its
// decimal order: the order of its first significant digit plus its exponent.
[[nodiscard]] bool IsOfNegativeOrder(std::string_view word) {
    constexpr long long kFar = 1'000'000'000;  // beyond any double's order
    std::size_t i = word.front() == '-' || word.front() == '+' ? 1 : 0;
    long long order = 0;
    bool significant = false;
    for (; i < word.size() && IsDigit(word[i]); ++i) {
        significant = significant || word[i] != '0';
        order += significant ? 1 : 0;
    }
    if (i < word.size() && word[i] == '.') {
        for (++i; i < word.size() && IsDigit(word[i]); ++i) {
            significant = significant || word[i] != '0';
            order -= significant ? 0 : 1;
        }
    }
    long long exponent = 0;
    if (i < word.size()) {  // 'e' or 'E', a sign, digits
        ++i;
        const bool negative = word[i] == '-';
        i += word[i] == '-' || word[i] == '+' ? 1 : 0;
        for (; i < word.size(); ++i) {
            exponent = std::min(exponent * 10 + (word[i] - '0'), kFar);
        }
        exponent = negative ? -exponent : exponent;
    }
    return order + exponent < 0;
}

template <class T>
[[nodiscard]] std::optional<T> ParseFloating(std::string_view word, bool* outOfRange) {
    if (!IsDecimalNumber(word)) {
        return std::nullopt;
    }
    if (word.front() == '+') {
        word.remove_prefix(1);
    }
    // std::from_chars reports a number too small for T as out of range, as it does one too
    // large; the small one is inside T's range and reads as a zero of its sign.
    bool beyond = false;
    const std::optional<T> value = ReadWholeWord<T>(word, &beyond);
    if (beyond && IsOfNegativeOrder(word)) {
        return word.front() == '-' ? -T{0} : T{0};
    }
    *outOfRange = beyond;
    return value;
}

// "cy:" literals: sign, digits, optionally a point and digits, read exactly. Digits beyond the
// fourth decimal round the count of ten-thousandths half to even, as Currency conversions do.
[[nodiscard]] std::optional<Currency> ParseCurrency(std::string_view word, bool* outOfRange) {
    bool negative = false;
    if (!word.empty() && (word.front() == '-' || word.front() == '+')) {
        negative = word.front() == '-';
        word.remove_prefix(1);
    }
    const std::size_t point = word.find('.');
    const std::string_view whole = word.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : word.substr(point + 1);
    if (whole.empty() && fraction.empty()) {
        return std::nullopt;
    }
    for (char c : whole) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
    }
    for (char c : fraction) {
        if (!IsDigit(c)) {
            return std::nullopt;
        }
    }
    // The magnitude in ten-thousandths, checked against the largest one the sign allows.
    const std::uint64_t limit = negative ? std::uint64_t{1} << 63 : (std::uint64_t{1} << 63) - 1;
    std::uint64_t count = 0;
    auto append = [&](int digit) {
        if (count > (limit - static_cast<std::uint64_t>(digit)) / 10) {
            *outOfRange = true;
            return false;
        }
        count = count * 10 + static_cast<std::uint64_t>(digit);
        return true;
    };
    for (char c : whole) {
        if (!append(c - '0')) {
            return std::nullopt;
        }
    }
    for (std::size_t i = 0; i < 4; ++i) {
        if (!append(i < fraction.size() ? fraction[i] - '0' : 0)) {
            return std::nullopt;
        }
    }
    if (fraction.size() > 4) {
        const int next = fraction[4] - '0';
        const bool restNonZero =
            fraction.substr(5).find_first_not_of('0') != std::string_view::npos;
        const bool up = next > 5 || (next == 5 && (restNonZero || (count % 2) == 1));
        if (up) {
            if (count == limit) {
                *outOfRange = true;
                return std::nullopt;
            }
            ++count;
        }
    }
    const std::int64_t signedCount =
        negative ? static_cast<std::int64_t>(0 - count) : static_cast<std::int64_t>(count);
    return Currency::FromTenThousandths(signedCount);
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
    const std::optional<std::string> word = lexer.ReadWord(what);
    if (!word) {
        return std::nullopt;
    }
    bool outOfRange = false;
    if (auto v = ParseInteger<std::int32_t>(*word, &outOfRange)) {
        return v;
    }
    return lexer.Fail((outOfRange ? "out of range: " : "not an integer: ") + *word);
}

std::optional<std::int16_t> ReadInteger(LineLexer& lexer, std::string_view what) {
    const std::optional<std::string> word = lexer.ReadWord(what);
    if (!word) {
        return std::nullopt;
    }
    bool outOfRange = false;
    if (auto v = ParseInteger<std::int16_t>(*word, &outOfRange)) {
        return v;
    }
    return lexer.Fail((outOfRange ? "out of range: " : "not an integer: ") + *word);
}

std::optional<float> ReadSingle(LineLexer& lexer, std::string_view what) {
    const std::optional<std::string> word = lexer.ReadWord(what);
    if (!word) {
        return std::nullopt;
    }
    bool outOfRange = false;
    if (auto v = ParseFloating<float>(*word, &outOfRange)) {
        return v;
    }
    return lexer.Fail((outOfRange ? "out of range: " : "not a number: ") + *word);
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
