// The benchmarks' inputs: pools of kPoolSize varied texts, the same on every run (a fixed seed),
// each in the control's characters and in the ASCII the standard library and ICU read.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "bench_case.h"
#include "runtime/text.h"

namespace vornel::bench {

struct PoolText {
    Text text;
    std::string ascii;
};

// Typed numbers: 1 to 9 integer digits, none to four decimals, one in eight negative.
[[nodiscard]] const std::vector<PoolText>& NumberPool();

struct DateInput {
    Text text;
    std::string ascii;
    std::string cFormat;  // the strptime format that reads this shape
};

// Dates in every shape the date field accepts: "/", "." and "-" as separators, one or two
// digits of day and month, two or four of year, bare digits, a leading sign; one in eight names
// a day the month does not have. Two-digit years are 00-29 and 70-99, read alike by the
// control's window (below 30: 20xx) and the C library's (below 69: 20xx).
[[nodiscard]] const std::vector<DateInput>& DatePool();

// What a user types into a field of each kind, up to ten characters (digits and "/" only in
// dates, as the filter accepts): words, numbers, dates, amounts.
[[nodiscard]] const std::vector<Text>& TypedPool(int inputType);

// Walks a pool: the next index, wrapping at its end.
[[nodiscard]] inline std::size_t Next(std::size_t i, std::size_t size) {
    return i + 1 == size ? 0 : i + 1;
}

}  // namespace vornel::bench
