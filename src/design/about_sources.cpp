// Where the about dialog's texts come from: the library's version information and the maker
// settings of the build.
#include <string_view>

#include "design/about_dialog.h"

namespace vornel::design {
namespace {

#include "design/maker_settings.inc"

}  // namespace

ApplicationInfo GetLibraryApplicationInfo() {
    // FIXME: read these from the library's version information once it is published.
    return ApplicationInfo{u"Vornel", 1, 1, 4, u"A better textbox", u"", u""};
}

MakerInfo GetBuildMaker() {
    return MakerInfo{Utf8ToText(kMakerCompanyName), Utf8ToText(kMakerStreetAddress),
                     Utf8ToText(kMakerTownLine), Utf8ToText(kMakerTelephoneFax),
                     Utf8ToText(kMakerEmail)};
}

}  // namespace vornel::design
