// EXPECT_RUNTIME_ERROR(expression, code): the expression raises a RuntimeError with this code and
// with the description the code is published with, written out below.
// ExpectRuntimeError(call, code): the call raises a RuntimeError with this code and the runtime's
// description of it (also for the codes not written out here).
#pragma once

#include <gtest/gtest.h>
#include <string_view>

#include "runtime/runtime_error.h"

namespace vornel::testing {

// The published descriptions, written out here so that the tests check the texts themselves.
inline std::string_view ExpectedDescription(ErrorCode code) {
    switch (code) {
        case ErrorCode::kInvalidProcedureCall:
            return "Invalid procedure call or argument";
        case ErrorCode::kOverflow:
            return "Overflow";
        case ErrorCode::kTypeMismatch:
            return "Type mismatch";
        case ErrorCode::kInvalidUseOfNull:
            return "Invalid use of Null";
        case ErrorCode::kInvalidPropertyValue:
            return "Invalid property value";
        default:
            return "(no description expected by these tests)";
    }
}

template <class Call>
void ExpectRuntimeError(Call&& call, ErrorCode code) {
    try {
        call();
        ADD_FAILURE() << "no runtime error; expected " << static_cast<int>(code);
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.GetCode(), code);
        EXPECT_EQ(std::string_view(error.what()), DescribeError(code));
    }
}

}  // namespace vornel::testing

// The do/while makes the macro one statement that takes a semicolon. The expression runs once and
// its result is discarded; returning normally is a failure, but the test goes on. Exceptions of
// other types are not caught here and leave the macro. The expected code is evaluated several
// times, so pass a constant. Names are qualified from the global namespace so that the macro works
// inside any namespace.
#define EXPECT_RUNTIME_ERROR(expression, expectedCode)                                            \
    do {                                                                                          \
        try {                                                                                     \
            static_cast<void>(expression);                                                        \
            ADD_FAILURE() << "no RuntimeError from " #expression;                                 \
        } catch (const ::vornel::RuntimeError& error) {                                           \
            EXPECT_EQ(error.GetCode(), (expectedCode)) << #expression;                            \
            EXPECT_EQ(error.GetNumber(), static_cast<std::int32_t>(expectedCode)) << #expression; \
            EXPECT_EQ(std::string_view(error.what()),                                             \
                      ::vornel::testing::ExpectedDescription(expectedCode))                       \
                << #expression;                                                                   \
        }                                                                                         \
    } while (false)
