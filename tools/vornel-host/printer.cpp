#include "vornel-host/printer.h"

#include <charconv>

#include "platform/object.h"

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
    return "?";
}

std::string FormatDouble(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatSingle(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FormatCurrency(Currency value) {
    const std::int64_t count = value.GetTenThousandths();
    const std::uint64_t magnitude =
        count < 0 ? 0 - static_cast<std::uint64_t>(count) : static_cast<std::uint64_t>(count);
    std::string text = count < 0 ? "-" : "";
    text += std::to_string(magnitude / 10000);
    std::string fraction = std::to_string(magnitude % 10000 + 10000).substr(1);
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    if (!fraction.empty()) {
        text += '.' + fraction;
    }
    return text;
}

std::string QuoteText(TextView text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "\"";
    std::size_t runStart = 0;
    auto flush = [&](std::size_t end) {
        out += TextToUtf8(text.substr(runStart, end - runStart));
        runStart = end + 1;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 32 && c != u'"' && c != u'\\') {
            continue;
        }
        flush(i);
        switch (c) {
            case u'"':
                out += "\\\"";
                break;
            case u'\\':
                out += "\\\\";
                break;
            case u'\n':
                out += "\\n";
                break;
            case u'\r':
                out += "\\r";
                break;
            case u'\t':
                out += "\\t";
                break;
            default:
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    flush(text.size());
    out += '"';
    return out;
}

std::string FormatHex32(std::int32_t value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto pattern = static_cast<std::uint32_t>(value);
    std::string out = "0x";
    for (int shift = 28; shift >= 0; shift -= 4) {
        out += kHex[(pattern >> shift) & 0xF];
    }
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
            break;
    }
    const auto& object = value.Get<ObjectRef>();
    if (!object) {
        return "nothing";
    }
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
