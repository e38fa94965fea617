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
    Text title;                 // the application's title
    std::int32_t major = 0;     // its version: major, minor and revision numbers
    std::int32_t minor = 0;     // the version's minor number
    std::int32_t revision = 0;  // the version's revision
    Text fileDescription;       // the description of its file
    Text legalCopyright;        // its copyright line
    Text comments;              // its comments
};

// The maker's fixed contact lines: settings of the build.
struct MakerInfo {
    Text companyName;    // the maker's name
    Text streetAddress;  // street and number
    Text townLine;       // postal code, town and country
    Text telephoneFax;   // telephone and fax numbers
    Text email;          // also the target of the mail link
};

// The library's own application information and the maker settings it was built with.
[[nodiscard]] VORNEL_CORE_EXPORT ApplicationInfo GetLibraryApplicationInfo();
// The maker settings the library was built with (cmake/MakerSettings.cmake).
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
// How many labels the dialog has.
inline constexpr std::size_t kAboutLabelCount = 11;

// How a label is drawn. Sizes in points; 0 is the dialog's own font size.
struct AboutLabelDesign {
    AboutLabel id;          // the label
    std::string_view name;  // its designer name
    TwipsRect position;     // where it lies in the dialog
    double pointSize = 0;   // its font size
    bool bold = false;      // drawn in bold
    bool centred = false;   // its text centred
    bool bordered = false;  // drawn with a border
    bool link = false;      // blue and underlined; a click opens the mail program
};

// The dialog's size, and where its icon and its OK button lie.
inline constexpr TwipsSize kAboutSize{5820, 3885};
inline constexpr TwipsRect kAboutIcon{240, 240, 480, 480};
inline constexpr TwipsRect kAboutOkButton{4440, 2640, 1260, 345};
// The two rules above the maker's lines: a white one 2 units wide, a grey one below it.
struct TwipsLine {
    // From (x1, y1) to (x2, y2).
    std::int32_t x1;
    std::int32_t y1;
    std::int32_t x2;
    std::int32_t y2;
};
// The white rule and the grey one.
inline constexpr TwipsLine kAboutWhiteLine{105, 2400, 5654, 2400};
inline constexpr TwipsLine kAboutGreyLine{90, 2445, 5654, 2445};
// The OK button's caption.
inline constexpr TextView kAboutOkCaption = u"OK";

// How label `id` is drawn.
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

    // The caption, the text of label `id`, and whether the dialog is still open.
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
