/*
 * Turns an error code into a thrown exception. Both Raise overloads build a RuntimeError and throw
 * it; given a code alone, the constructor takes its text from DescribeError, otherwise the
 * caller's text replaces the fixed one and the code is kept.
 */
#include "runtime/runtime_error.h"

#include <string>

namespace vornel {

std::string_view DescribeError(ErrorCode code) {
    switch (code) {
        case ErrorCode::kInvalidProcedureCall:
            return "Invalid procedure call or argument";
        case ErrorCode::kOverflow:
            return "Overflow";
        case ErrorCode::kSubscriptOutOfRange:
            return "Subscript out of range";
        case ErrorCode::kTypeMismatch:
            return "Type mismatch";
        case ErrorCode::kInvalidUseOfNull:
            return "Invalid use of Null";
        case ErrorCode::kInvalidPropertyValue:
            return "Invalid property value";
        case ErrorCode::kInvalidPropertyArrayIndex:
            return "Invalid property array index";
        case ErrorCode::kNotSupported:
            return "Object doesn't support this property or method";
        case ErrorCode::kWrongArgumentCount:
            return "Wrong number of arguments or invalid property assignment";
    }
    // Reached only by a value that matches no case, such as a number cast to ErrorCode; the
    // returned views point to literals, so they stay valid.
    return "Application-defined or object-defined error";
}

RuntimeError::RuntimeError(ErrorCode code)
    : std::runtime_error(std::string(DescribeError(code))), m_code(code) {}

RuntimeError::RuntimeError(ErrorCode code, const std::string& description)
    : std::runtime_error(description), m_code(code) {}

void Raise(ErrorCode code) {
    throw RuntimeError(code);
}

void Raise(ErrorCode code, const std::string& description) {
    throw RuntimeError(code, description);
}

}  // namespace vornel
