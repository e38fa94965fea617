// The only reader and writer of the registry's JSON; nothing else in the tree includes the JSON
// library.
#include "library/component_registry.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "library/file_replacement.h"

namespace vornel::library::registry {
namespace {

using Json = nlohmann::ordered_json;

constexpr std::string_view kFormat = "vornel-component-registry";
constexpr std::int64_t kFormatVersion = 1;
// Deeper files are refused rather than read: writing one back would recurse that deep.
constexpr int kMaxDepth = 100;
// How often a waiting update looks again whether the lock is free, at most.
constexpr std::chrono::milliseconds kLockPoll{20};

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

// The registry file, opened and locked against other updates, or why it could not be.
struct Opened {
    std::optional<std::string> text;  // nullopt: there is no file yet
    std::optional<std::string> error;
    bool moved = false;  // another update replaced the file while this one waited: open again
};

// `wait` in seconds, for a message ("10 s", "0.25 s").
[[nodiscard]] std::string Seconds(std::chrono::milliseconds wait) {
    const auto count = wait.count();
    std::string text = std::to_string(count / 1000);
    if (count % 1000 != 0) {
        std::string fraction = std::to_string(1000 + count % 1000).substr(1);
        fraction.erase(fraction.find_last_not_of('0') + 1);
        text += "." + fraction;
    }
    return text + " s";
}

[[nodiscard]] std::string Busy(const std::filesystem::path& path, std::chrono::milliseconds wait) {
    return Describe(path, "is being updated by another program: gave up waiting for it after " +
                              Seconds(wait) + "; the file is left as it is");
}

// Waits for the lock on `fd` until `deadline`; returns 0, EWOULDBLOCK when the time ran out, or
// the errno of a failure.
[[nodiscard]] int Lock(int fd, std::chrono::steady_clock::time_point deadline) {
    for (auto pause = std::chrono::milliseconds(1);; pause = std::min(pause * 2, kLockPoll)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            return 0;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            return errno;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return EWOULDBLOCK;
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(pause, deadline - now));
    }
}

// Opens and locks the registry at `file` (no link at its end), read whole. The lock is taken
// on the file itself and holds for as long as `fd` is open; a file that another update replaced
// while this one waited is no longer the registry, and the caller opens the new one.
// `named` is the registry's path as the caller gave it, for messages.
[[nodiscard]] Opened OpenLocked(const std::filesystem::path& file,
                                const std::filesystem::path& named, Descriptor& fd,
                                std::chrono::milliseconds wait,
                                std::chrono::steady_clock::time_point deadline) {
    // Open for writing where allowed: an exclusive lock on a network file system needs it.
    constexpr int kFlags = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    fd.Reset(::open(file.c_str(), O_RDWR | kFlags));
    if (!fd.IsOpen() && errno != ENOENT) {
        fd.Reset(::open(file.c_str(), O_RDONLY | kFlags));
    }
    if (!fd.IsOpen()) {
        if (errno == ENOENT) {
            return {};
        }
        return {std::nullopt, Describe(named, "cannot be read (" + SystemError(errno) + ")")};
    }
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0) {
        return {std::nullopt, Describe(named, "cannot be read (" + SystemError(errno) + ")")};
    }
    if (!S_ISREG(opened.st_mode)) {
        return {std::nullopt, Describe(named, "is not a file")};
    }
    if (const int error = Lock(fd.Get(), deadline)) {
        if (error == EWOULDBLOCK) {
            return {std::nullopt, Busy(named, wait)};
        }
        return {std::nullopt, Describe(named, "cannot be locked against other updates (" +
                                                  SystemError(error) + ")")};
    }
    struct stat current {};
    if (::stat(file.c_str(), &current) != 0 || current.st_dev != opened.st_dev ||
        current.st_ino != opened.st_ino) {
        return {std::nullopt, std::nullopt, true};
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return {std::nullopt, Describe(named, "cannot be read (" + SystemError(errno) + ")")};
        }
        if (count == 0) {
            return {std::move(text), std::nullopt};
        }
        text.append(buffer, static_cast<std::size_t>(count));
    }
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

std::optional<std::string> UpdateFile(const std::filesystem::path& path, Change change,
                                      const LibraryRecord& library,
                                      std::chrono::milliseconds lockWait) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    if (ec) {
        return Describe(path.parent_path(), "cannot be created (" + ec.message() + ")");
    }
    // Through a symbolic link, the file it leads to is the registry, also before it exists.
    const LinkEnd file = FollowLinks(path);
    if (file.failure) {
        return Describe(path, "cannot be read (" + file.failure->reason + ")");
    }
    const auto deadline = std::chrono::steady_clock::now() + lockWait;
    for (;;) {
        Descriptor locked;
        const Opened opened = OpenLocked(file.path, path, locked, lockWait, deadline);
        if (opened.error) {
            return opened.error;
        }
        if (opened.moved) {
            continue;
        }
        const std::optional<std::string>& current = opened.text;
        const Outcome outcome =
            change(current ? std::optional<std::string_view>(*current) : std::nullopt, library);
        if (!outcome.Ok()) {
            return Describe(path, outcome.error + "; the file is left as it is");
        }
        if (outcome.unchanged) {
            return std::nullopt;
        }
        // A registry written again keeps its permissions; a new one gets those of a new file. A
        // registry that another update created since it was found missing is read again.
        const WriteOutcome written = WriteWholeFile(
            file.path, outcome.text, current ? Placement::kReplace : Placement::kCreate);
        if (written.taken && std::chrono::steady_clock::now() < deadline) {
            continue;
        }
        if (written.failure) {
            return Describe(path, "cannot be written (" + written.failure->reason + ")");
        }
        if (written.taken) {
            return Busy(path, lockWait);
        }
        return std::nullopt;
    }
}

}  // namespace vornel::library::registry
