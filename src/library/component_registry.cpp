// The only reader and writer of the registry's JSON; nothing else in the tree includes the JSON
// library.
#include "library/component_registry.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace vornel::library::registry {
namespace {

using Json = nlohmann::ordered_json;

// Both are written into a new registry and demanded of an existing one, so changing either makes
// CheckShape refuse the files already written.
constexpr std::string_view kFormat = "vornel-component-registry";
constexpr std::int64_t kFormatVersion = 1;
// Deeper files are refused rather than read: writing one back would recurse that deep.
constexpr int kMaxDepth = 100;

// Thrown from the parser's callback to stop reading a file that is refused.
struct Refusal {
    // Becomes the error of the Outcome in Apply; UpdateFile puts the path before it and a closing
    // clause after it, so it is worded without a full stop.
    std::string reason;
};

// Parses `text`, refusing a key written twice in one object (writing the file back would drop
// one of them) and nesting beyond kMaxDepth.
Json ParseStrictly(std::string_view text) {
    // Works as a stack: an object pushes its set when it opens and pops it when it closes, while
    // arrays push nothing. The last set therefore belongs to the object whose key is being read:
    // {"a": {"a": 1}} passes, {"a": 1, "a": 2} is refused.
    std::vector<std::set<std::string>> keys;  // of each open object
    int depth = 0;
    auto check = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
            case Json::parse_event_t::object_start:
            case Json::parse_event_t::array_start:
                // Counted before the comparison, so 100 open levels pass and the opening of the
                // 101st throws.
                if (++depth > kMaxDepth) {
                    throw Refusal{"nested deeper than " + std::to_string(kMaxDepth) + " levels"};
                }
                if (event == Json::parse_event_t::object_start) {
                    keys.emplace_back();
                }
                break;
            case Json::parse_event_t::object_end:
                keys.pop_back();
                --depth;
                break;
            case Json::parse_event_t::array_end:
                --depth;
                break;
            case Json::parse_event_t::key:
                if (!keys.empty() && !keys.back().insert(parsed.get<std::string>()).second) {
                    throw Refusal{"the key \"" + parsed.get<std::string>() + "\" is written twice"};
                }
                break;
            case Json::parse_event_t::value:
                break;
        }
        // False would make the parser drop the element silently; all refusals go by exception
        // instead.
        return true;
    };
    try {
        // A Refusal thrown by the callback is no Json::exception, so it passes the handler below
        // with its own reason.
        return Json::parse(text.begin(), text.end(), check);
    } catch (const Json::exception& e) {
        // A syntax error, and also a number too large for a double (out_of_range.406). what()
        // starts with the library's own tag, "[json.exception.parse_error.101] ".
        std::string_view what = e.what();
        const std::size_t tag = what.find("] ");
        if (tag != std::string_view::npos) {
            what.remove_prefix(tag + 2);
        }
        throw Refusal{"not JSON (" + std::string(what) + ")"};
    }
}

// Checks that `root` is a registry this code can change.
void CheckShape(const Json& root) {
    // The changes index the root and its sections by key, which the JSON library answers with an
    // exception of its own on other types. Apply catches only Refusal, so the types have to be
    // settled here.
    if (!root.is_object()) {
        throw Refusal{"not a component registry (not a JSON object)"};
    }
    const auto format = root.find("format");
    // The type is tested before get_ref, which throws when the value is not a string.
    if (format == root.end() || !format->is_string() ||
        format->get_ref<const std::string&>() != kFormat) {
        throw Refusal{R"(not a component registry (no "format": ")" + std::string(kFormat) +
                      R"("))"};
    }
    const auto version = root.find("version");
    // A number written as 1.0 is parsed as floating point and refused here, although its value is
    // whole.
    if (version == root.end() || !version->is_number_integer()) {
        throw Refusal{"no format version (\"version\" is not a whole number)"};
    }
    if (version->get<std::int64_t>() != kFormatVersion) {
        throw Refusal{"format version " + version->dump() + ", this library writes version " +
                      std::to_string(kFormatVersion)};
    }
    for (const char* section : {"libraries", "classes"}) {
        const auto found = root.find(section);
        // An absent section is valid: AddLibrary creates it when needed and RemoveLibrary passes
        // over it.
        if (found == root.end()) {
            continue;
        }
        if (!found->is_object()) {
            throw Refusal{std::string("\"") + section + "\" is not an object"};
        }
        for (const auto& [key, record] : found->items()) {
            if (!record.is_object()) {
                throw Refusal{std::string("the record \"") + key + "\" in \"" + section +
                              "\" is not an object"};
            }
        }
    }
}

Json Read(std::optional<std::string_view> current) {
    if (!current) {
        // The ordered JSON type keeps members as inserted, so a new file starts with its format
        // and version. The sections are added by the change itself.
        return Json{{"format", kFormat}, {"version", kFormatVersion}};
    }
    Json root = ParseStrictly(*current);
    CheckShape(root);
    return root;
}

Json GuidList(const std::vector<Guid>& ids) {
    // Starts as an array rather than a default value, which is null: an empty list is then written
    // as [].
    Json list = Json::array();
    for (const Guid& id : ids) {
        list.push_back(ToString(id));
    }
    return list;
}

// Lists its classes by identifier only; their full records stand in the "classes" section under
// the same identifiers. The version is one string, so major 2 and minor 1 give "2.1".
Json LibraryJson(const LibraryRecord& library) {
    Json classes = Json::array();
    for (const ClassRecord& record : library.classes) {
        classes.push_back(ToString(record.classId));
    }
    return Json{{"name", library.name},
                {"description", library.description},
                {"version",
                 std::to_string(library.majorVersion) + "." + std::to_string(library.minorVersion)},
                {"locale", library.locale},
                {"helpDirectory", library.helpDirectory},
                {"file", library.file},
                {"classes", std::move(classes)}};
}

// Repeats the library's identifier and file, so that a class's record leads to its file without a
// look into "libraries". A missing toolbox bitmap is written as null, which keeps the key present
// in every record.
Json ClassJson(const LibraryRecord& library, const ClassRecord& record) {
    Json bitmap = record.toolboxBitmap ? Json(*record.toolboxBitmap) : Json(nullptr);
    return Json{{"name", record.name},
                {"library", ToString(library.libraryId)},
                {"file", library.file},
                {"kind", record.kind},
                {"events", record.events},
                {"dispatchInterfaces", GuidList(record.dispatchInterfaces)},
                {"eventInterfaces", GuidList(record.eventInterfaces)},
                {"miscStatus", record.miscStatus},
                {"toolboxBitmap", std::move(bitmap)}};
}

// The section `name` of `root`, created empty when absent.
Json& Section(Json& root, const char* name) {
    // Indexing adds a null member when the name is absent. Since CheckShape refuses a section that
    // is not an object, null here can only mean one just added.
    Json& section = root[name];
    if (section.is_null()) {
        section = Json::object();
    }
    return section;
}

std::string Write(const Json& root) {
    // Texts read from the file are valid UTF-8 (the parser checks); a file name of ours that is
    // not is written with replacement characters rather than refused.
    return root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

// Runs `change` on the parsed registry; a refusal becomes the outcome's error.
template <class F>
Outcome Apply(std::optional<std::string_view> current, F change) {
    try {
        Json root = Read(current);
        // A change returns false when it altered nothing. The text then goes back as it came, not
        // formatted anew.
        if (!change(root)) {
            return Outcome{std::string(current.value_or("")), {}, true};
        }
        return Outcome{Write(root), {}};
    } catch (const Refusal& refusal) {
        return Outcome{{}, refusal.reason};
    }
}

[[nodiscard]] std::string Describe(const std::filesystem::path& path, std::string_view what) {
    return path.string() + ": " + std::string(what);
}

[[nodiscard]] std::string SystemError(int error) {
    return std::strerror(error);
}

// Reads the whole file; nullopt in `text` when it does not exist.
std::optional<std::string> ReadFile(const std::filesystem::path& path,
                                    std::optional<std::string>& text) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    // Tested before ec, because a missing file may set ec too and must count as no registry, not
    // as a read error.
    if (status.type() == std::filesystem::file_type::not_found) {
        text.reset();
        return std::nullopt;
    }
    if (ec) {
        return Describe(path, "cannot be read (" + ec.message() + ")");
    }
    if (status.type() != std::filesystem::file_type::regular) {
        return Describe(path, "is not a file");
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    // A file that could not be opened has its fail bit set and ends here. An empty file reads well
    // and gives an empty text, not nullopt, so the parser later refuses it instead of a new
    // registry replacing it.
    if (!in.good() && !in.eof()) {
        return Describe(path, "cannot be read");
    }
    text = std::move(content).str();
    return std::nullopt;
}

// Writes `text` to a new temporary file beside `path` and renames it over `path`.
std::optional<std::string> ReplaceFile(const std::filesystem::path& path, std::string_view text,
                                       std::optional<mode_t> mode) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        return Describe(path.parent_path(), "cannot be created (" + ec.message() + ")");
    }
    // A name no other writer uses; created with the permissions the user's mask leaves.
    static std::atomic<unsigned> counter{0};
    std::string temporary;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        temporary = path.string() + ".tmp." + std::to_string(::getpid()) + "." +
                    std::to_string(counter.fetch_add(1));
        // O_EXCL makes the call fail when the name exists, so a file of another writer is never
        // opened or truncated. Only that failure is tried again, with the next counter value.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) {
            break;
        }
    }
    if (fd < 0) {
        return Describe(path, "cannot be written (" + SystemError(errno) + ")");
    }
    // The mode given to open is cut by the user's mask, fchmod's is not: under mask 022 a registry
    // of mode 0664 would otherwise come back as 0644. A failure here skips the writing and the
    // sync below.
    bool written = !mode || ::fchmod(fd, *mode) == 0;
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // A write may take only part of the text, and the loop goes on from done. Zero bytes count
        // as a failure, since the loop would otherwise never end.
        written = n > 0;
        done += written ? static_cast<std::size_t>(n) : 0;
    }
    // The content is flushed before the rename; otherwise a crash could leave the registry's name
    // on an incomplete file.
    written = written && ::fsync(fd) == 0;
    // Kept now, because close may overwrite errno.
    const int writeError = errno;
    // The close stands first in the condition so that the descriptor is closed after a failed
    // write as well.
    written = ::close(fd) == 0 && written;
    // The temporary file lies in the same folder and so on the same file system, where rename
    // replaces the target in one step: a reader finds the old registry or the new one, whole.
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        const int error = written ? errno : writeError;
        ::unlink(temporary.c_str());
        return Describe(path, "cannot be written (" + SystemError(error) + ")");
    }
    return std::nullopt;
}

}  // namespace

Outcome AddLibrary(std::optional<std::string_view> current, const LibraryRecord& library) {
    return Apply(current, [&](Json& root) {
        Section(root, "libraries")[ToString(library.libraryId)] = LibraryJson(library);
        // The ordered JSON type holds its members in a vector, so creating this section can move
        // "libraries". No reference to that section may be kept across this line.
        Json& classes = Section(root, "classes");
        for (const ClassRecord& record : library.classes) {
            classes[ToString(record.classId)] = ClassJson(library, record);
        }
        return true;
    });
}

Outcome RemoveLibrary(std::optional<std::string_view> current, const LibraryRecord& library) {
    if (!current) {
        return Outcome{{}, {}, true};  // no registry: nothing is recorded
    }
    return Apply(current, [&](Json& root) {
        bool removed = false;
        auto erase = [&](const char* section, const Guid& id) {
            const auto found = root.find(section);
            if (found != root.end()) {
                // The erase stands first so that it runs even when something was removed before;
                // the other way round, the first hit would stop all later erasures. A library
                // record already gone with one class record left still gives true, and the file is
                // written.
                removed = found->erase(ToString(id)) > 0 || removed;
            }
        };
        erase("libraries", library.libraryId);
        for (const ClassRecord& record : library.classes) {
            erase("classes", record.classId);
        }
        return removed;
    });
}

// A variable that is unset, empty or relative is passed over: with XDG_DATA_HOME "data" and HOME
// "/home/u" the result is /home/u/.local/share/vornel/registry.json. Sets error only when it
// returns nullopt.
std::optional<std::filesystem::path> UserRegistryPath(std::string& error) {
    const std::filesystem::path tail = std::filesystem::path("vornel") / "registry.json";
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome != nullptr && dataHome[0] == '/') {
        return std::filesystem::path(dataHome) / tail;
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        return std::filesystem::path(home) / ".local" / "share" / tail;
    }
    error =
        "no folder for the component registry: neither XDG_DATA_HOME nor HOME is an "
        "absolute path";
    return std::nullopt;
}

// Reads, changes and replaces the registry in that order; nullopt means success, and any error
// text names the path concerned. Nothing is written until the change has succeeded on the whole
// text.
std::optional<std::string> UpdateFile(const std::filesystem::path& path, Change change,
                                      const LibraryRecord& library) {
    std::optional<std::string> current;
    if (std::optional<std::string> error = ReadFile(path, current)) {
        return error;
    }
    // The view passed on looks into current, which must stay unmodified until the change returns.
    const Outcome outcome =
        change(current ? std::optional<std::string_view>(*current) : std::nullopt, library);
    if (!outcome.Ok()) {
        return Describe(path, outcome.error + "; the file is left as it is");
    }
    if (outcome.unchanged) {
        return std::nullopt;
    }
    // A registry written again keeps its permissions; a new one gets those of a new file.
    std::optional<mode_t> mode;
    struct stat info {};
    if (current && ::stat(path.c_str(), &info) == 0) {
        // Keeps the permission bits and drops the file type, which st_mode also holds: 0100644
        // gives 0644. If stat fails, mode stays empty and the file is treated as new.
        mode = info.st_mode & 07777;
    }
    return ReplaceFile(path, outcome.text, mode);
}

}  // namespace vornel::library::registry
