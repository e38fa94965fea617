// Whole-file writes for the files this library keeps (the component registry) and the form files
// above it: a complete new file takes the old one's place in one step, a symbolic link stays a
// link, and a writer killed at any moment leaves nothing behind for long.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

#include "runtime/core_export.h"

namespace vornel::library {

// A file descriptor, closed (and any lock on it released) when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { Reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int Get() const { return m_fd; }
    [[nodiscard]] bool IsOpen() const { return m_fd >= 0; }
    // Closes the descriptor held, if any, and holds `fd`.
    void Reset(int fd = -1);
    // Gives up the descriptor without closing it.
    [[nodiscard]] int Release() {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }

private:
    int m_fd;
};

// Why a file could not be written: the step that failed and the reason, the system's own where
// it gave one ("cannot write", "No space left on device").
struct FileFailure {
    std::string step;
    std::string reason;
};

// Where a chain of symbolic links at `path` ends: `path` itself when it is no link, else the
// last link's target, which need not exist yet (a link to a file not written yet leads to where
// it will be). A relative target is taken from the folder of its link.
struct LinkEnd {
    std::filesystem::path path;
    std::optional<FileFailure> failure;  // a loop of links, or a link that cannot be read
};
[[nodiscard]] VORNEL_CORE_EXPORT LinkEnd FollowLinks(const std::filesystem::path& path);

// Called with the new file's temporary name once it holds every byte, flushed to disk, just
// before it replaces the target: tests stop the process there as a crash would.
using BeforeReplace = std::function<void(const std::filesystem::path& temporary)>;

enum class Placement : std::uint8_t {
    kReplace,  // the new file replaces whatever file is at the target, or is created there
    kCreate,   // the new file is put at the target only when nothing is there yet
};

struct WriteOutcome {
    std::optional<FileFailure> failure;
    bool taken = false;  // kCreate: something was at the target already; nothing was written
};

// Writes `bytes` as the file `target` (a path with no link at its end: FollowLinks): the bytes
// go to a new file in the target's folder, are flushed to disk, and the file is then put at the
// target in one step, so that readers and a crash at any moment see either the old file whole
// or the new one whole. The folder's entry is flushed to disk after that. A new file takes the
// permissions of the file it replaces.
//
// The new file has no name until it is complete, where the file system allows that; it is
// named after the target ("TARGET.tmp-PID-N") only for the instant before it replaces it, or,
// on a file system without unnamed files, while it is written. Such a name that a killed
// writer left is removed by the next write to the same target; a writer holds a lock on its
// file so that no other removes a file still being written. On failure the target is as it
// was and the new file is gone.
[[nodiscard]] VORNEL_CORE_EXPORT WriteOutcome
WriteWholeFile(const std::filesystem::path& target, std::string_view bytes, Placement placement,
               const BeforeReplace& beforeReplace = {});

// End of public API. Implementation details follow.

// The system calls that put the bytes on disk, in one table so that tests can make them fail as
// a full disk or a network file system does, or do without unnamed files as some file systems
// must. WriteWholeFile calls `write` and `fsync` for every write and flush, `close` for the one
// close of the new file that it checks, and `openUnnamed` to create an unnamed file in a folder
// (open with O_TMPFILE).
struct FileSystemCalls {
    ssize_t (*write)(int fd, const void* bytes, std::size_t count);
    int (*fsync)(int fd);
    int (*close)(int fd);
    int (*openUnnamed)(const char* folder, int flags, mode_t mode);
};
[[nodiscard]] FileSystemCalls& GetFileSystemCalls();

}  // namespace vornel::library
