// Feeds any bytes to the component registry as the text of the user's registry file (the
// seeds are valid files, whose mutations reach the shape checks), through the update of the
// file itself: read, change and write under the registry's lock, directly or through a symbolic
// link (from the input's length). Checks that a refused text is refused by the update and
// leaves the file exactly as it was; that an accepted one gets this library's records, written
// to the file as the change gave them, with the link kept and nothing else left in the folder;
// and that registering then unregistering gives back the records of every other library, and
// every other part of the file, as they were.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <unistd.h>

#include "fuzz_input.h"
#include "library/component_registry.h"
#include "library/entry_points.h"
#include "library/identifiers.h"

namespace {

using vornel::fuzz::Check;
using namespace vornel::library;
using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The records registration writes, with a fixed file so that every run sees the same records.
const registry::LibraryRecord& Library() {
    static const registry::LibraryRecord library = [] {
        registry::LibraryRecord record = RegistrationRecords();
        record.file = "/opt/vornel/libvornel.so";
        return record;
    }();
    return library;
}

fs::path g_file;  // the registry
fs::path g_link;  // a symbolic link to it

// The registry without this library's records; absent sections read as empty ones.
Json OthersOnly(Json root) {
    for (const char* section : {"libraries", "classes"}) {
        if (!root.contains(section)) {
            root[section] = Json::object();
        }
    }
    root["libraries"].erase(ToString(kLibraryId));
    root["classes"].erase(ToString(kOstrelClassId));
    root["classes"].erase(ToString(kTextClassId));
    return root;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Updates the registry through `path` with `change`; checks that the file then holds what the
// change gave (or is as it was when there was nothing to change), that a link stays a link, and
// that the folder holds nothing but the registry and the link.
void Update(const fs::path& path, registry::Change change, const std::string& before) {
    const registry::Outcome expected = change(before, Library());
    Check(expected.Ok(), "an accepted registry takes the change");
    Check(!registry::UpdateFile(path, change, Library()),
          "the update of an accepted file succeeds");
    Check(ReadAll(g_file) == (expected.unchanged ? before : expected.text),
          "the file holds what the change gave");
    Check(fs::is_symlink(g_link), "the link stays a link");
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(g_file.parent_path())) {
        ++entries;
    }
    Check(entries == 2, "nothing but the registry and the link is left in the folder");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A folder of the run's own: nothing reaches the user's files.
    std::string folder = vornel::fuzz::ScratchFolder() + "/vornel-registry-fuzz-XXXXXX";
    Check(::mkdtemp(folder.data()) != nullptr, "a temporary folder");
    g_file = fs::path(folder) / "registry.json";
    g_link = fs::path(folder) / "link.json";
    fs::create_symlink("registry.json", g_link);
    std::atexit([] { fs::remove_all(g_file.parent_path()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const fs::path& path = size % 2 == 0 ? g_file : g_link;
    { std::ofstream(g_file, std::ios::binary | std::ios::trunc) << text; }
    const registry::Outcome added = registry::AddLibrary(text, Library());
    if (!added.Ok()) {
        Check(!registry::RemoveLibrary(text, Library()).Ok(), "a refused file is refused");
        Check(registry::UpdateFile(path, &registry::AddLibrary, Library()).has_value(),
              "the file update refuses what AddLibrary refuses");
        Check(ReadAll(g_file) == text, "a refused file is left as it was");
        return 0;
    }
    const Json before = Json::parse(text);
    const Json registered = Json::parse(added.text);
    Check(registered["libraries"].contains(ToString(kLibraryId)) &&
              registered["classes"].contains(ToString(kOstrelClassId)) &&
              registered["classes"].contains(ToString(kTextClassId)),
          "registering records the library and both classes");
    Check(OthersOnly(registered) == OthersOnly(before), "registering keeps every other record");
    Update(path, &registry::AddLibrary, text);

    const registry::Outcome removed = registry::RemoveLibrary(added.text, Library());
    Check(removed.Ok() && !removed.unchanged, "the records registered can be removed");
    const Json after = Json::parse(removed.text);
    Check(after == OthersOnly(after), "unregistering leaves none of the library's records");
    Check(after == OthersOnly(before), "unregistering gives back every other record");
    Update(path, &registry::RemoveLibrary, added.text);
    return 0;
}
