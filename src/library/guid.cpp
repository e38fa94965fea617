/*
 * Formats a Guid as the 38-character braced text that ParseGuid reads back, each field zero-padded
 * to its full width.
 */
#include "library/guid.h"

#include <cstdio>

namespace vornel::library {

std::string ToString(const Guid& guid) {
    // 38 characters plus the terminating null.
    char text[39];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                  static_cast<unsigned>(guid.data1), guid.data2, guid.data3, guid.data4[0],
                  guid.data4[1], guid.data4[2], guid.data4[3], guid.data4[4], guid.data4[5],
                  guid.data4[6], guid.data4[7]);
    return text;
}

}  // namespace vornel::library
