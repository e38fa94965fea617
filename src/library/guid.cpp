#include "library/guid.h"

#include <cstdio>

namespace vornel::library {
namespace {

[[nodiscard]] std::optional<std::uint32_t> ReadHex(std::string_view text, std::size_t at,
                                                   std::size_t digits) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < digits; ++i) {
        const char c = text[at + i];
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
    }
    return value;
}

}  // namespace

std::string ToString(const Guid& guid) {
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(guid.data1), guid.data2, guid.data3, guid.data4[0],
                  guid.data4[1], guid.data4[2], guid.data4[3], guid.data4[4], guid.data4[5],
                  guid.data4[6], guid.data4[7]);
    return text;
}

std::optional<Guid> ParseGuid(std::string_view text) {
    if (text.size() != 38 || text[0] != '{' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-' || text[37] != '}') {
        return std::nullopt;
    }
    // Offset and digit count of each field, data4 as eight bytes.
    constexpr std::size_t kStarts[] = {1, 10, 15, 20, 22, 25, 27, 29, 31, 33, 35};
    constexpr std::size_t kDigits[] = {8, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2};
    std::uint32_t fields[11] = {};
    for (std::size_t i = 0; i < 11; ++i) {
        const std::optional<std::uint32_t> field = ReadHex(text, kStarts[i], kDigits[i]);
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

}  // namespace vornel::library
