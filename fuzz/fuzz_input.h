// Helpers shared by the fuzz targets: texts and numbers drawn from the fuzzer's bytes, and the
// check that stops a run with a readable message when an invariant fails.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>

#include "runtime/text.h"

namespace vornel::fuzz {

// Aborts (libFuzzer keeps the input as a crash) when `condition` is false.
inline void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Where a target keeps the files it writes: memory (/dev/shm) when there is such a folder, so
// that thousands of writes cost no disk, else the temporary folder.
inline std::string ScratchFolder() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec)) {
        return "/dev/shm";
    }
    return std::filesystem::temp_directory_path().string();
}

// A text of at most `maxUnits` UTF-16 units. One byte chooses the encoding: mostly UTF-8 (so the
// seeds are readable), sometimes raw UTF-16 units, which brings NUL characters, lone surrogates
// and characters outside Windows-1252.
inline Text ConsumeText(FuzzedDataProvider& data, std::size_t maxUnits) {
    const bool rawUnits = (data.ConsumeIntegral<std::uint8_t>() & 0x7u) == 0;
    if (rawUnits) {
        Text text;
        const std::size_t count = data.ConsumeIntegralInRange<std::size_t>(0, maxUnits);
        for (std::size_t i = 0; i < count && data.remaining_bytes() >= 2; ++i) {
            text.push_back(static_cast<char16_t>(data.ConsumeIntegral<std::uint16_t>()));
        }
        return text;
    }
    Text text = Utf8ToText(data.ConsumeRandomLengthString(maxUnits));
    if (text.size() > maxUnits) {
        text.resize(maxUnits);
    }
    return text;
}

// The rest of the input as one text (UTF-8).
inline Text ConsumeRestAsText(FuzzedDataProvider& data) {
    return Utf8ToText(data.ConsumeRemainingBytesAsString());
}

// A double: mostly a readable one near the control's values, sometimes any bit pattern (NaN,
// infinities, subnormals, the extremes).
inline double ConsumeDouble(FuzzedDataProvider& data) {
    switch (data.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return data.ConsumeFloatingPoint<double>();
        case 1:
            return static_cast<double>(data.ConsumeIntegral<std::int32_t>()) /
                   static_cast<double>(data.ConsumeIntegralInRange<std::int32_t>(1, 100000));
        case 2:
            return data.ConsumeFloatingPointInRange<double>(-1e16, 1e16);
        default:
            return std::bit_cast<double>(data.ConsumeIntegral<std::uint64_t>());
    }
}

}  // namespace vornel::fuzz
