// The about dialog shown by ShowAboutBox: the library's title, version and description from its
// version information, and the maker's contact lines. A model without widgets; the Qt dialog and
// the scripting host show it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "design/form_layout.h"
#include "runtime/core_export.h"
#include "runtime/text.h"

namespace vornel {

class Shell;

namespace design {

// What the dialog reads of the application (here, the library) when it loads.
struct ApplicationInfo {
    Text title;
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t revision = 0;
    Text fileDescription;
    Text legalCopyright;
    Text comments;
};

// The maker's fixed contact lines: settings of the build.
struct MakerInfo {
    Text companyName;
    Text streetAddress;
    Text townLine;  // postal code, town and country
    Text telephoneFax;
    Text email;  // also the target of the mail link
};

// The library's own application information and the maker settings it was built with.
[[nodiscard]] VORNEL_CORE_EXPORT ApplicationInfo GetLibraryApplicationInfo();
[[nodiscard]] VORNEL_CORE_EXPORT MakerInfo GetBuildMaker();

// The dialog's labels by their designer names, in the order the scripting host prints them;
// Label2 ("N° Version") last.
enum class AboutLabel : std::uint8_t {
    lblTitle,
    lblVersion,
    lblDescription,
    lblComment,
    lblDisclaimer,
    llblAdr1,
    LblAdr2,
    Label3,
    Label1,
    Label4,
    Label2,
};
inline constexpr std::size_t kAboutLabelCount = 11;

// How a label is drawn. Sizes in points; 0 is the dialog's own font size.
struct AboutLabelDesign {
    AboutLabel id;
    std::string_view name;
    TwipsRect position;
    double pointSize = 0;
    bool bold = false;
    bool centred = false;
    bool bordered = false;
    bool link = false;  // blue and underlined; a click opens the mail program
};

inline constexpr TwipsSize kAboutSize{5820, 3885};
inline constexpr TwipsRect kAboutIcon{240, 240, 480, 480};
inline constexpr TwipsRect kAboutOkButton{4440, 2640, 1260, 345};
// The two rules above the maker's lines: a white one 2 units wide, a grey one below it.
struct TwipsLine {
    std::int32_t x1, y1, x2, y2;
};
inline constexpr TwipsLine kAboutWhiteLine{105, 2400, 5654, 2400};
inline constexpr TwipsLine kAboutGreyLine{90, 2445, 5654, 2445};
inline constexpr TextView kAboutOkCaption = u"OK";

[[nodiscard]] VORNEL_CORE_EXPORT const AboutLabelDesign& DesignOf(AboutLabel id);

// "1.1.4": the three numbers as decimal integers, joined by ".".
[[nodiscard]] Text FormatVersion(std::int32_t major, std::int32_t minor, std::int32_t revision);

// "mailto:" and the address, every byte of its UTF-8 form percent-encoded except letters,
// digits, "-", ".", "_", "~" and "@", so that an address holding "?", "&", "," or "%" names one
// recipient and adds no header field.
[[nodiscard]] std::string MailtoUrl(TextView address);

// One showing of the dialog: loaded when it is built, open until OK is pressed. ShowAboutBox
// builds a fresh one for each call.
class VORNEL_CORE_EXPORT AboutDialog {
public:
    // Load: the caption "About " and the title, the version, title, description and comments
    // from `app`; the maker's lines as given.
    AboutDialog(const ApplicationInfo& app, const MakerInfo& maker);

    [[nodiscard]] const Text& GetCaption() const { return m_caption; }
    [[nodiscard]] const Text& GetText(AboutLabel id) const {
        return m_labels[static_cast<std::size_t>(id)];
    }
    [[nodiscard]] bool IsOpen() const { return m_open; }

    // A click on the e-mail line: asks `shell` to open a mail link to the maker's address. The
    // outcome is not looked at: when no mail program takes the link nothing is shown and the
    // dialog stays open.
    void ClickMailLink(Shell& shell) const;
    // OK, also Enter and Escape (the default and cancel button): closes the dialog.
    void PressOk() { m_open = false; }

private:
    Text m_caption;
    std::array<Text, kAboutLabelCount> m_labels;
    bool m_open = true;
};

}  // namespace design
}  // namespace vornel
