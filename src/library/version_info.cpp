/*
 * Builds the version information at compile time from the build's settings, which are included
 * inside the unnamed namespace. MakeVersionText serves both the stored constant and
 * FormatVersionText, so both write a version alike. The version texts in kVersionInfo are views
 * into kVersionText, which therefore has to outlive it.
 */
#include "library/version_info.h"

#include <array>
#include <cstdio>

namespace vornel::library {
namespace {

#include "library/version_settings.inc"

constexpr VersionNumber kVersion{kVersionMajor, kVersionMinor, 0, kVersionRevision};

// FormatVersionText at compile time, so that the information is constant.
struct VersionText {
    // Three 16-bit numbers of at most five digits and two points need 17 characters, so 24
    // suffice.
    std::array<char16_t, 24> characters{};
    std::size_t size = 0;

    constexpr void Append(std::uint32_t number, int minimumDigits) {
        std::array<char16_t, 10> digits{};
        int count = 0;
        // Digits are collected lowest first, and zero still gives one. For 4 with a minimum of 4,
        // the buffer holds 4, 0, 0, 0 and is copied backwards as "0004".
        do {
            digits[static_cast<std::size_t>(count++)] = static_cast<char16_t>(u'0' + number % 10);
            number /= 10;
        } while (number != 0);
        for (; count < minimumDigits; ++count) {
            digits[static_cast<std::size_t>(count)] = u'0';
        }
        while (count > 0) {
            characters[size++] = digits[static_cast<std::size_t>(--count)];
        }
    }
    [[nodiscard]] constexpr TextView View() const { return {characters.data(), size}; }
};

constexpr VersionText MakeVersionText(const VersionNumber& version) {
    VersionText text;
    text.Append(version.major, 1);
    text.characters[text.size++] = u'.';
    text.Append(version.minor, 2);
    text.characters[text.size++] = u'.';
    text.Append(version.revision, 4);
    return text;
}

constexpr VersionText kVersionText = MakeVersionText(kVersion);

constexpr VersionInfo kVersionInfo{
    .fileVersion = kVersion,
    .productVersion = kVersion,
    .language = 0x040C,
    .codePage = 1200,
    .fileVersionText = kVersionText.View(),
    .productVersionText = kVersionText.View(),
    .fileDescription = u"A better textbox",
    .internalName = u"Vornel",
    .originalFilename = u"libvornel.so",
    .productName = u"Ostrel",
    .companyName = kMakerCompany,
    .legalCopyright = kMakerCopyright,
    .comments = u"",
    .selfRegister = true,
};

}  // namespace

const VersionInfo& GetVersionInfo() {
    return kVersionInfo;
}

Text FormatVersionText(const VersionNumber& version) {
    // The temporary lives until the end of this statement, long enough for Text to be built from
    // its view.
    return Text(MakeVersionText(version).View());
}

}  // namespace vornel::library
