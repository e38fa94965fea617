// The about dialog: its labels as drawn, its load, and the mail link.
#include "design/about_dialog.h"

#include <array>
#include <string>
#include <utility>

#include "platform/shell.h"

namespace vornel::design {
namespace {

using L = AboutLabel;

constexpr double kHeadingPoints = 9.75;
constexpr double kLinkPoints = 8.25;

// DesignOf uses the enumerator as the index, so the rows must stand in AboutLabel's order. Members
// left off the end of a row take their defaults; Label4 spells out three false values only to
// reach `link`.
constexpr std::array<AboutLabelDesign, kAboutLabelCount> kLabels{{
    {L::lblTitle, "lblTitle", {1050, 240, 3885, 480}, kHeadingPoints, true},
    {L::lblVersion, "lblVersion", {120, 1200, 765, 345}, 0, false, true, true},
    {L::lblDescription, "lblDescription", {1050, 1125, 3885, 690}},
    {L::lblComment, "lblComment", {1080, 720, 3975, 375}},
    {L::lblDisclaimer, "lblDisclaimer", {255, 2520, 2550, 345}, kHeadingPoints, true},
    {L::llblAdr1, "llblAdr1", {240, 2760, 2655, 255}},
    {L::LblAdr2, "LblAdr2", {240, 3000, 3975, 255}},
    {L::Label3, "Label3", {240, 3240, 3975, 255}},
    {L::Label1, "Label1", {240, 3480, 735, 255}},
    {L::Label4, "Label4", {1200, 3480, 1695, 255}, kLinkPoints, false, false, false, true},
    {L::Label2, "Label2", {0, 840, 975, 375}, 0, false, true},
}};

// Also catches a missing row: the array would be filled up with zeroed rows, whose id 0 (lblTitle)
// differs from their index.
constexpr bool RowsFollowTheEnumeration() {
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
        if (static_cast<std::size_t>(kLabels[i].id) != i) {
            return false;
        }
    }
    return true;
}
static_assert(RowsFollowTheEnumeration());

// Plain ASCII ranges, independent of the C locale; bytes from 0x80 up, the parts of a multi-byte
// UTF-8 character, match none of them and are encoded.
[[nodiscard]] bool StaysLiteral(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '@';
}

}  // namespace

// `id` must be one of the enumerators, as the index is not checked. The reference stays valid for
// the whole run, since the table is static.
const AboutLabelDesign& DesignOf(AboutLabel id) {
    return kLabels[static_cast<std::size_t>(id)];
}

Text FormatVersion(std::int32_t major, std::int32_t minor, std::int32_t revision) {
    return AsciiToText(std::to_string(major) + "." + std::to_string(minor) + "." +
                       std::to_string(revision));
}

std::string MailtoUrl(TextView address) {
    static constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string url = "mailto:";
    for (const char byte : TextToUtf8(address)) {
        // Where char is signed, a byte such as 0xC3 would be negative and index outside kHex;
        // unsigned, its high half is 12.
        const auto c = static_cast<unsigned char>(byte);
        if (StaysLiteral(c)) {
            url += static_cast<char>(c);
        } else {
            url += '%';
            // High half first: "?" is 0x3F, so 3 and 15 give "%3F".
            url += kHex[c >> 4];
            url += kHex[c & 0xF];
        }
    }
    return url;
}

AboutDialog::AboutDialog(const ApplicationInfo& app, const MakerInfo& maker)
    : m_caption(u"About " + app.title) {
    auto set = [this](AboutLabel id, Text text) {
        m_labels[static_cast<std::size_t>(id)] = std::move(text);
    };
    set(L::lblVersion, FormatVersion(app.major, app.minor, app.revision));
    set(L::lblTitle, app.title);
    set(L::lblDescription, app.fileDescription);
    set(L::lblComment, app.comments);
    set(L::lblDisclaimer, maker.companyName);
    set(L::llblAdr1, maker.streetAddress);
    set(L::LblAdr2, maker.townLine);
    set(L::Label3, maker.telephoneFax);
    set(L::Label1, u"Email : ");
    set(L::Label4, maker.email);
    set(L::Label2, u"N° Version");
}

// The address comes from Label4's text, so the link targets exactly what the label shows.
void AboutDialog::ClickMailLink(Shell& shell) const {
    // A failed request (no mail program) is not the user's concern here: the dialog says
    // nothing and stays open, as a link that leads nowhere does.
    (void)shell.OpenUrl(MailtoUrl(GetText(L::Label4)));
}

}  // namespace vornel::design
