// A JSON value as a reader of form files keeps it until the object holding it is whole, and the
// words its messages use for one.
#pragma once

#include <cstdint>
#include <string>

namespace vornel::forms::detail {

// A value as the text gave it, kept until the object holding it is whole: the fields of an
// object come in any order, and which fault a message names depends on all of them.
struct Scalar {
    enum class Type : std::uint8_t {
        kAbsent,
        kNull,
        kBoolean,
        kInteger,
        kUnsigned,
        kFloat,
        kString,
        kList,
        kObject
    };
    Type type = Type::kAbsent;
    bool boolean = false;
    std::int64_t integer = 0;
    std::uint64_t unsignedInteger = 0;
    double number = 0;
    std::string text;

    [[nodiscard]] bool Is(Type t) const { return type == t; }
    [[nodiscard]] bool IsInteger() const { return Is(Type::kInteger) || Is(Type::kUnsigned); }
    [[nodiscard]] bool IsNumber() const { return IsInteger() || Is(Type::kFloat); }
    [[nodiscard]] double AsDouble() const {
        if (Is(Type::kInteger)) {
            return static_cast<double>(integer);
        }
        return Is(Type::kUnsigned) ? static_cast<double>(unsignedInteger) : number;
    }
};

// A number as JSON writes it: the messages quote numbers so.
[[nodiscard]] std::string Dump(const Scalar& value);

// What a value is, for messages; a string's content is left out (it may be long).
[[nodiscard]] std::string Describe(const Scalar& value);

}  // namespace vornel::forms::detail
