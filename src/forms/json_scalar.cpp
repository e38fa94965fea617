/*
 * Turns a Scalar into message text by its type tag, which alone decides the field that is read.
 */
#include "forms/json_scalar.h"

#include <nlohmann/json.hpp>

namespace vornel::forms::detail {

std::string Dump(const Scalar& value) {
    // Any type but the two integer ones falls through to `number`, so the caller checks for a
    // number first, as Describe does.
    if (value.Is(Scalar::Type::kInteger)) {
        return nlohmann::json(value.integer).dump();
    }
    if (value.Is(Scalar::Type::kUnsigned)) {
        return nlohmann::json(value.unsignedInteger).dump();
    }
    return nlohmann::json(value.number).dump();
}

std::string Describe(const Scalar& value) {
    switch (value.type) {
        case Scalar::Type::kNull:
            return "null";
        case Scalar::Type::kBoolean:
            return value.boolean ? "true" : "false";
        case Scalar::Type::kInteger:
        case Scalar::Type::kUnsigned:
        case Scalar::Type::kFloat:
            return "the number " + Dump(value);
        case Scalar::Type::kString:
            return "a string";
        case Scalar::Type::kList:
            return "a list";
        // Takes kAbsent as well as kObject.
        default:
            return "an object";
    }
}

}  // namespace vornel::forms::detail
