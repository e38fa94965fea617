// The 32-bit results of the calls through the library's binary interfaces and entry points.
#pragma once

#include <cstdint>

namespace vornel::library {

// The 32-bit result of a call through a binary interface: negative on failure.
using HResult = std::int32_t;

[[nodiscard]] constexpr HResult MakeResult(std::uint32_t code) {
    return static_cast<HResult>(code);
}
[[nodiscard]] constexpr bool Failed(HResult result) {
    return result < 0;
}

// The standard codes these entry points and objects answer with.
inline constexpr HResult kOk = MakeResult(0x00000000);
inline constexpr HResult kFalse = MakeResult(0x00000001);
inline constexpr HResult kNotImplemented = MakeResult(0x80004001);
inline constexpr HResult kNoInterface = MakeResult(0x80004002);
inline constexpr HResult kPointer = MakeResult(0x80004003);  // a null output pointer
inline constexpr HResult kUnexpected = MakeResult(0x8000FFFF);
inline constexpr HResult kOutOfMemory = MakeResult(0x8007000E);
inline constexpr HResult kInvalidArgument = MakeResult(0x80070057);
inline constexpr HResult kNoAggregation = MakeResult(0x80040110);
inline constexpr HResult kClassNotAvailable = MakeResult(0x80040111);
inline constexpr HResult kSelfRegisterClass = MakeResult(0x80040201);  // a class was not recorded
inline constexpr HResult kNoConnection = MakeResult(0x80040200);       // an unknown event cookie
inline constexpr HResult kMemberNotFound = MakeResult(0x80020003);
inline constexpr HResult kUnknownName = MakeResult(0x80020006);
inline constexpr HResult kException = MakeResult(0x80020009);  // a runtime error: see ErrorInfo

}  // namespace vornel::library
