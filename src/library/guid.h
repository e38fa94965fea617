// Globally unique identifiers: of the library, its classes and its interfaces.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/ascii.h"

namespace vornel::library {

// A 128-bit identifier, laid out as component hosts pass it: one 32-bit, two 16-bit and eight
// 8-bit fields. Written in text as {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}, upper-case digits.
struct Guid {
    std::uint32_t data1 = 0;
    std::uint16_t data2 = 0;
    std::uint16_t data3 = 0;
    std::array<std::uint8_t, 8> data4{};

    friend constexpr bool operator==(const Guid&, const Guid&) = default;
};

// "{...}" with braces and upper-case digits.
[[nodiscard]] std::string ToString(const Guid& guid);
// Reads "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (either case, braces required); nullopt for
// anything else.
[[nodiscard]] constexpr std::optional<Guid> ParseGuid(std::string_view text);

// Writes a Guid from its text at compile time; a malformed text does not compile.
[[nodiscard]] consteval Guid MakeGuid(std::string_view text);

// ---- Implementation details follow. ------------------------------------------------------------

namespace detail {

[[nodiscard]] constexpr std::optional<std::uint32_t> ReadHex(std::string_view text, std::size_t at,
                                                             std::size_t digits) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const int digit = ascii::HexDigitValue(text[at + i]);
        if (digit < 0) {
            return std::nullopt;
        }
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

}  // namespace detail

constexpr std::optional<Guid> ParseGuid(std::string_view text) {
    if (text.size() != 38 || text[0] != '{' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-' || text[37] != '}') {
        return std::nullopt;
    }
    // Offset and digit count of each field, data4 as eight bytes.
    constexpr std::size_t kStarts[] = {1, 10, 15, 20, 22, 25, 27, 29, 31, 33, 35};
    constexpr std::size_t kDigits[] = {8, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2};
    std::uint32_t fields[11] = {};
    for (std::size_t i = 0; i < 11; ++i) {
        const std::optional<std::uint32_t> field = detail::ReadHex(text, kStarts[i], kDigits[i]);
        if (!field) {
            return std::nullopt;
        }
        fields[i] = *field;
    }
    Guid guid;
    guid.data1 = fields[0];
    guid.data2 = static_cast<std::uint16_t>(fields[1]);
    guid.data3 = static_cast<std::uint16_t>(fields[2]);
    for (std::size_t i = 0; i < 8; ++i) {
        guid.data4[i] = static_cast<std::uint8_t>(fields[3 + i]);
    }
    return guid;
}

consteval Guid MakeGuid(std::string_view text) {
    const std::optional<Guid> guid = ParseGuid(text);
    if (!guid) {
        throw "not a {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} identifier";  // does not compile
    }
    return *guid;
}

}  // namespace vornel::library
