// The per-user component registry: a JSON file recording which libraries and classes are
// installed, so that designers can list the controls and hosts find the file to load for a
// class identifier. Several libraries share the file; each changes only its own records.
//
// The file is $XDG_DATA_HOME/vornel/registry.json, or ~/.local/share/vornel/registry.json when
// XDG_DATA_HOME is unset (or not an absolute path). It reads:
//
//     {
//       "format": "vornel-component-registry",
//       "version": 1,
//       "libraries": { "{LIBRARY-ID}": { "name": ..., "description": ..., "version": "2.1",
//                                        "locale": 0, "helpDirectory": "", "file": ...,
//                                        "classes": ["{CLASS-ID}", ...] } },
//       "classes": { "{CLASS-ID}": { "name": ..., "library": "{LIBRARY-ID}", "file": ...,
//                                    "kind": "control" | "propertyPage", "events": true,
//                                    "dispatchInterfaces": [...], "eventInterfaces": [...],
//                                    "miscStatus": 131473, "toolboxBitmap": 30000 | null } }
//     }
//
// Interface lists are in the order earlier version, then current. A file that is not JSON, or is
// JSON of another shape (another program's file, a newer format version, a section that is not
// an object, a key written twice, nesting deeper than 100), is refused as a whole: nothing is
// written and the file stays as it was. Records of other libraries are kept as they are, key
// order included.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/guid.h"

namespace vornel::library::registry {

// One class of a library, as recorded.
struct ClassRecord {
    Guid classId;
    std::string name;
    std::string kind;  // "control" or "propertyPage"
    bool events = false;
    std::vector<Guid> dispatchInterfaces;  // earlier version first, then current
    std::vector<Guid> eventInterfaces;
    std::uint32_t miscStatus = 0;
    std::optional<std::uint16_t> toolboxBitmap;  // a bitmap resource of the library's file
};

// A library and its classes.
struct LibraryRecord {
    Guid libraryId;
    std::string name;
    std::string description;
    std::uint16_t majorVersion = 0;
    std::uint16_t minorVersion = 0;
    std::uint32_t locale = 0;
    std::string helpDirectory;
    std::string file;  // the file that holds the library's code
    std::vector<ClassRecord> classes;
};

// The result of a change: the registry's new text, or why the old one was refused.
struct Outcome {
    std::string text;        // when ok: the new file content
    std::string error;       // when refused: what is wrong, for a message
    bool unchanged = false;  // when ok: there was nothing to change (nothing needs writing)
    [[nodiscard]] bool Ok() const { return error.empty(); }
};

// `current` is the registry's text, nullopt when there is no file yet (an empty registry).
// Adds `library`'s records, replacing those it had.
[[nodiscard]] Outcome AddLibrary(std::optional<std::string_view> current,
                                 const LibraryRecord& library);
// Removes the records of `library` (the library and each of its classes, by identifier); a
// registry that holds none of them is unchanged.
[[nodiscard]] Outcome RemoveLibrary(std::optional<std::string_view> current,
                                    const LibraryRecord& library);

// The registry file of this user; nullopt (with the reason in `error`) when neither
// XDG_DATA_HOME nor HOME gives a folder.
[[nodiscard]] std::optional<std::filesystem::path> UserRegistryPath(std::string& error);

// How long an update waits for another program's update of the same registry to end.
inline constexpr std::chrono::milliseconds kRegistryLockWait{10'000};

// Reads `path` (missing: nullopt), applies `change` and, when it succeeds, writes the new text
// (WriteWholeFile), so that a reader or a crash sees the old file or the new one, never a part;
// a symbolic link at `path` is followed, also to a registry that does not exist yet, and stays
// a link. The read, the change and the write happen under a lock on the registry file, so that
// updates by several programs at once each see the one before: an update waits for another's
// to end for at most `lockWait`, and then fails. Creates the folder when needed. Returns the
// error message (naming the file) when the file could not be read, was refused, or could not
// be written, or the wait ran out; the file is then unchanged.
using Change = Outcome (*)(std::optional<std::string_view> current, const LibraryRecord& library);
[[nodiscard]] std::optional<std::string> UpdateFile(
    const std::filesystem::path& path, Change change, const LibraryRecord& library,
    std::chrono::milliseconds lockWait = kRegistryLockWait);

}  // namespace vornel::library::registry
