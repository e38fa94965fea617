// Feeds any bytes to the component registry as the text of the user's registry file (the
// seeds are valid files, whose mutations reach the shape checks). Checks that a refused text is
// refused by the file update too and leaves the file exactly as it was; that an accepted one
// gets this library's records; and that registering then unregistering gives back the records
// of every other library, and every other part of the file, as they were.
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

// The records registration writes, with a fixed file so that every run sees the same records.
const registry::LibraryRecord& Library() {
    static const registry::LibraryRecord library = [] {
        registry::LibraryRecord record = RegistrationRecords();
        record.file = "/opt/vornel/libvornel.so";
        return record;
    }();
    return library;
}

std::filesystem::path g_file;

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

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A folder of the run's own: nothing reaches the user's files.
    std::string folder = vornel::fuzz::ScratchFolder() + "/vornel-registry-fuzz-XXXXXX";
    Check(::mkdtemp(folder.data()) != nullptr, "a temporary folder");
    g_file = std::filesystem::path(folder) / "registry.json";
    std::atexit([] { std::filesystem::remove_all(g_file.parent_path()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    const registry::Outcome added = registry::AddLibrary(text, Library());
    if (!added.Ok()) {
        Check(!registry::RemoveLibrary(text, Library()).Ok(), "a refused file is refused");
        { std::ofstream(g_file, std::ios::binary | std::ios::trunc) << text; }
        Check(registry::UpdateFile(g_file, &registry::AddLibrary, Library()).has_value(),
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

    const registry::Outcome removed = registry::RemoveLibrary(added.text, Library());
    Check(removed.Ok() && !removed.unchanged, "the records registered can be removed");
    const Json after = Json::parse(removed.text);
    Check(after == OthersOnly(after), "unregistering leaves none of the library's records");
    Check(after == OthersOnly(before), "unregistering gives back every other record");
    return 0;
}
