// Where the about dialog's texts come from: the library's version information and the maker
// settings of the build.
#include <string_view>

#include "design/about_dialog.h"
#include "library/type_description.h"
#include "library/version_info.h"

namespace vornel::design {
namespace {

#include "design/maker_settings.inc"

}  // namespace

ApplicationInfo GetLibraryApplicationInfo() {
    // The application title is the library's own name.
    const library::VersionInfo& version = library::GetVersionInfo();
    return ApplicationInfo{Text(library::GetLibrary().name),
                           version.fileVersion.major,
                           version.fileVersion.minor,
                           version.fileVersion.revision,
                           Text(version.fileDescription),
                           Text(version.legalCopyright),
                           Text(version.comments)};
}

MakerInfo GetBuildMaker() {
    return MakerInfo{Utf8ToText(kMakerCompanyName), Utf8ToText(kMakerStreetAddress),
                     Utf8ToText(kMakerTownLine), Utf8ToText(kMakerTelephoneFax),
                     Utf8ToText(kMakerEmail)};
}

}  // namespace vornel::design
