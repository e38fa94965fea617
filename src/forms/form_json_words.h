// What the form-file reader and writer share: the format's name, and the words their messages
// use for keys and kinds of value.
#pragma once

#include <string>
#include <string_view>

#include "forms/form.h"

namespace vornel::forms::detail {

inline constexpr std::string_view kFormatName = "vornel-form";

[[nodiscard]] inline std::string Quote(std::string_view text) {
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '"';
    quoted += text;
    quoted += '"';
    return quoted;
}

[[nodiscard]] inline std::string KindName(ValueKind kind) {
    switch (kind) {
        case ValueKind::kInteger:
            return "a 16-bit integer (-32768 to 32767)";
        case ValueKind::kLong:
            return "a 32-bit integer (-2147483648 to 2147483647)";
        case ValueKind::kBoolean:
            return "true or false";
        case ValueKind::kString:
            return "a string";
        case ValueKind::kFont:
            return R"(a font {"name", "size", "bold", "italic"})";
        case ValueKind::kPicture:
            return R"(a picture {"name"})";
    }
    return "a value";
}

}  // namespace vornel::forms::detail
