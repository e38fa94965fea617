// The library's version information, as its file carries it and the about dialog shows it.
//
//     const VersionInfo& info = GetVersionInfo();
//     info.fileVersion          // 1.1.0.4 (major 1, minor 1, revision 4)
//     info.fileVersionText      // u"1.01.0004"
//     info.companyName          // the maker's company name, a setting of the build
//
// The version numbers and the maker's texts are settings of the build (VORNEL_VERSION and
// VORNEL_MAKER_COPYRIGHT in cmake/VersionSettings.cmake, VORNEL_MAKER_COMPANY in
// cmake/MakerSettings.cmake); the rest is fixed.
#pragma once

#include <cstdint>

#include "runtime/text.h"

namespace vornel::library {

struct VersionNumber {
    std::uint16_t major = 0;
    std::uint16_t minor = 0;
    std::uint16_t build = 0;  // always 0 for this library
    std::uint16_t revision = 0;

    friend constexpr bool operator==(const VersionNumber&, const VersionNumber&) = default;
};

struct VersionInfo {
    VersionNumber fileVersion;
    VersionNumber productVersion;
    std::uint16_t language;       // 0x040C, French
    std::uint16_t codePage;       // 1200: the texts are Unicode
    TextView fileVersionText;     // the version as shown: "1.01.0004"
    TextView productVersionText;  // the same
    TextView fileDescription;     // "A better textbox"
    TextView internalName;        // "Vornel"
    TextView originalFilename;    // the library's file on this platform: "libvornel.so"
    TextView productName;         // "Ostrel"
    TextView companyName;         // the maker's company name
    TextView legalCopyright;      // the maker's copyright line
    TextView comments;            // none
    bool selfRegister;            // the library registers itself (DllRegisterServer)
};

[[nodiscard]] const VersionInfo& GetVersionInfo();

// The version as shown: the major number, ".", the minor number on two digits, ".", the
// revision on four digits ("1.01.0004" for 1.1.0.4).
[[nodiscard]] Text FormatVersionText(const VersionNumber& version);

}  // namespace vornel::library
