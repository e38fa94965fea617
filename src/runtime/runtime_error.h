// The runtime error: the one exception the core throws, carrying a published code.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/core_export.h"

namespace vornel {

// The codes the control and its runtime raise. Each has a fixed English description.
enum class ErrorCode : std::int32_t {
    kInvalidProcedureCall = 5,
    kOverflow = 6,
    kSubscriptOutOfRange = 9,
    kTypeMismatch = 13,
    kInvalidUseOfNull = 94,
    kInvalidPropertyValue = 380,
    kInvalidPropertyArrayIndex = 381,
    kNotSupported = 438,
    kWrongArgumentCount = 450,
};

// "Overflow" for kOverflow, and so on; "Application-defined or object-defined error" for a code
// outside the list.
[[nodiscard]] VORNEL_CORE_EXPORT std::string_view DescribeError(ErrorCode code);

// A runtime error such as overflow or type mismatch. It passes through the control unchanged
// to whoever called it; what() is the description.
class VORNEL_CORE_EXPORT RuntimeError : public std::runtime_error {
public:
    // The error `code` with its own description (DescribeError).
    explicit RuntimeError(ErrorCode code);
    // With a description of its own, for an error that names what it refused.
    RuntimeError(ErrorCode code, const std::string& description);
    // The error's code.
    [[nodiscard]] ErrorCode GetCode() const noexcept { return m_code; }
    // The error's number, as a host reads it (6 for Overflow, ...).
    [[nodiscard]] std::int32_t GetNumber() const noexcept {
        return static_cast<std::int32_t>(m_code);
    }

private:
    ErrorCode m_code;
};

// Throws RuntimeError(code), or RuntimeError(code, description).
[[noreturn]] VORNEL_CORE_EXPORT void Raise(ErrorCode code);
[[noreturn]] VORNEL_CORE_EXPORT void Raise(ErrorCode code, const std::string& description);

}  // namespace vornel
