// Globally unique identifiers: of the library, its classes and its interfaces.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
[[nodiscard]] std::optional<Guid> ParseGuid(std::string_view text);

// Writes a Guid from its text at compile time; a malformed text does not compile.
[[nodiscard]] consteval Guid MakeGuid(std::string_view text);

// ---- Implementation details follow. ------------------------------------------------------------

namespace detail {

consteval std::uint32_t HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return static_cast<std::uint32_t>(c - '0');
    }
    if (c >= 'A' && c <= 'F') {
        return static_cast<std::uint32_t>(c - 'A' + 10);
    }
    if (c >= 'a' && c <= 'f') {
        return static_cast<std::uint32_t>(c - 'a' + 10);
    }
    throw "not a hexadecimal digit";  // in a constant expression: does not compile
}

consteval std::uint32_t Hex(std::string_view text, std::size_t at, std::size_t digits) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        value = value * 16 + HexDigit(text[at + i]);
    }
    return value;
}

}  // namespace detail

consteval Guid MakeGuid(std::string_view text) {
    if (text.size() != 38 || text[0] != '{' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-' || text[37] != '}') {
        throw "not a {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} identifier";
    }
    Guid guid;
    guid.data1 = detail::Hex(text, 1, 8);
    guid.data2 = static_cast<std::uint16_t>(detail::Hex(text, 10, 4));
    guid.data3 = static_cast<std::uint16_t>(detail::Hex(text, 15, 4));
    guid.data4[0] = static_cast<std::uint8_t>(detail::Hex(text, 20, 2));
    guid.data4[1] = static_cast<std::uint8_t>(detail::Hex(text, 22, 2));
    for (std::size_t i = 0; i < 6; ++i) {
        guid.data4[2 + i] = static_cast<std::uint8_t>(detail::Hex(text, 25 + 2 * i, 2));
    }
    return guid;
}

}  // namespace vornel::library
