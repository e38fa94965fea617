#include "library/file_replacement.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vornel::library {
namespace {

namespace fs = std::filesystem;

// Links are followed at most this many times, as the system does for a path.
constexpr int kMaxLinks = 40;
constexpr std::string_view kTemporaryTag = ".tmp";

[[nodiscard]] FileFailure Failure(std::string_view step, int error) {
    return {std::string(step), std::strerror(error)};
}

[[nodiscard]] bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True for the name a writer gives the new file of `target` (TARGET.tmp-PID-N), and for the
// TARGET.tmp.PID.N that earlier versions of the registry's writer used.
[[nodiscard]] bool IsTemporaryName(std::string_view name, std::string_view target) {
    if (!name.starts_with(target) || !name.substr(target.size()).starts_with(kTemporaryTag)) {
        return false;
    }
    name.remove_prefix(target.size() + kTemporaryTag.size());
    for (int number = 0; number < 2; ++number) {
        if (name.empty() || (name.front() != '-' && name.front() != '.')) {
            return false;
        }
        name.remove_prefix(1);
        const std::size_t digits = name.find_first_not_of("0123456789");
        if (digits == 0) {
            return false;
        }
        name.remove_prefix(digits == std::string_view::npos ? name.size() : digits);
    }
    return name.empty();
}

// Removes the new files that killed writers left beside `target`. A file whose writer is alive
// is locked; a file unlocked here and still under its name has no writer any more. Nothing
// here is a failure of the write that called it.
void RemoveLeftovers(const fs::path& target) {
    const fs::path folder = target.parent_path();
    DIR* const listing = ::opendir(folder.empty() ? "." : folder.c_str());
    if (listing == nullptr) {
        return;
    }
    const std::string own = target.filename().string();
    const int folderFd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (!IsTemporaryName(entry->d_name, own)) {
            continue;
        }
        // A lock needs the file open, for reading or else for writing.
        constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
        Descriptor file(::openat(folderFd, entry->d_name, O_RDONLY | kFlags));
        if (!file.IsOpen()) {
            file.Reset(::openat(folderFd, entry->d_name, O_WRONLY | kFlags));
        }
        struct stat opened {};
        struct stat named {};
        if (file.IsOpen() && ::fstat(file.Get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(file.Get(), LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(folderFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(opened, named)) {
            ::unlinkat(folderFd, entry->d_name, 0);
        }
    }
    ::closedir(listing);
}

// Writes all of `bytes`, going on after interrupted and partial writes.
[[nodiscard]] std::optional<FileFailure> WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = GetFileSystemCalls().write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written < 0) {
            return Failure("cannot write", errno);
        }
        if (written == 0) {
            return FileFailure{"cannot write", "nothing was written and the system gave no reason"};
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return std::nullopt;
}

// Flushes the folder's entry for a file put there to disk. A file system that cannot do this
// for folders still holds the file, so a failure here is not one of the write.
void SyncFolder(const fs::path& folder) {
    const Descriptor fd(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.IsOpen()) {
        static_cast<void>(GetFileSystemCalls().fsync(fd.Get()));
    }
}

// A name beside `target` for its new file; a counter makes each one this process asks for new.
[[nodiscard]] fs::path TemporaryName(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    fs::path name = target;
    name += std::string(kTemporaryTag) + "-" + std::to_string(::getpid()) + "-" +
            std::to_string(counter.fetch_add(1));
    return name;
}

// The new file of one write: created in the target's folder and locked for as long as it is
// open, written, then put at the target. Removed again unless it was put there.
class NewFile {
public:
    NewFile() = default;
    ~NewFile() {
        if (!m_name.empty()) {
            ::unlink(m_name.c_str());
        }
    }
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    // Creates the file: unnamed when `unnamed` and the file system has such files, else under a
    // temporary name. Returns the errno of a failure, or 0.
    [[nodiscard]] int Create(const fs::path& target, bool unnamed) {
        const fs::path folder = target.parent_path().empty() ? "." : target.parent_path();
        if (unnamed) {
            m_data.Reset(
                GetFileSystemCalls().openUnnamed(folder.c_str(), O_WRONLY | O_CLOEXEC, 0666));
            if (m_data.IsOpen()) {
                // Nothing else can have opened a file without a name: the lock is free.
                ::flock(m_data.Get(), LOCK_EX);
                return Hold();
            }
            if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
                return errno;
            }
        }
        for (int attempt = 0; attempt < 100; ++attempt) {
            const fs::path name = TemporaryName(target);
            m_data.Reset(
                ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
            if (!m_data.IsOpen()) {
                if (errno == EEXIST) {
                    continue;
                }
                return errno;
            }
            // Another writer's clean-up may have taken the file in the instant before the lock:
            // it then removes it, and another name is tried.
            struct stat opened {};
            struct stat named {};
            if (::flock(m_data.Get(), LOCK_EX | LOCK_NB) == 0 &&
                ::fstat(m_data.Get(), &opened) == 0 && ::lstat(name.c_str(), &named) == 0 &&
                SameFile(opened, named)) {
                m_name = name;
                m_unnamed = false;
                return Hold();
            }
        }
        return EEXIST;
    }

    [[nodiscard]] int Data() const { return m_data.Get(); }

    // Closes the descriptor the bytes went through (the lock stays) through the checked call:
    // the last chance to hear of a failed write on some file systems. Returns 0 or the errno.
    [[nodiscard]] int CloseData() {
        return GetFileSystemCalls().close(m_data.Release()) == 0 ? 0 : errno;
    }

    // Gives the file the name `name`; returns 0, or the errno (EEXIST: something has that name).
    [[nodiscard]] int LinkAs(const fs::path& name) {
        if (!m_unnamed) {
            return ::link(m_name.c_str(), name.c_str()) == 0 ? 0 : errno;
        }
        const std::string self = "/proc/self/fd/" + std::to_string(m_held.Get());
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            return 0;
        }
        if (errno == EEXIST) {
            return errno;
        }
        // Without /proc, the system links the descriptor itself (for privileged processes).
        return ::linkat(m_held.Get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0 ? 0 : errno;
    }

    // Puts a named file at `target` over whatever is there; returns 0 or the errno.
    [[nodiscard]] int RenameTo(const fs::path& target) {
        if (::rename(m_name.c_str(), target.c_str()) != 0) {
            return errno;
        }
        m_name.clear();
        return 0;
    }

    [[nodiscard]] bool IsUnnamed() const { return m_unnamed; }
    [[nodiscard]] const fs::path& GetName() const { return m_name; }
    // Takes `name` as the file's name, once LinkAs gave it.
    void SetName(fs::path name) { m_name = std::move(name); }

private:
    // A second descriptor keeps the lock (and the unnamed file) after the first is closed.
    [[nodiscard]] int Hold() {
        m_held.Reset(::fcntl(m_data.Get(), F_DUPFD_CLOEXEC, 0));
        return m_held.IsOpen() ? 0 : errno;
    }

    Descriptor m_data;
    Descriptor m_held;
    fs::path m_name;  // while the file has a temporary name
    bool m_unnamed = true;
};

constexpr std::string_view kCannotCreate = "cannot create a file in its folder";

// One attempt of WriteWholeFile with an unnamed or a named new file. Sets `unsupported` when an
// unnamed file cannot be given a name here, so that the caller tries a named one.
[[nodiscard]] WriteOutcome TryWrite(const fs::path& target, std::string_view bytes,
                                    Placement placement, const BeforeReplace& beforeReplace,
                                    bool unnamed, bool& unsupported) {
    NewFile file;
    if (const int error = file.Create(target, unnamed)) {
        return {Failure(kCannotCreate, error)};
    }
    struct stat existing {};
    if (placement == Placement::kReplace && ::stat(target.c_str(), &existing) == 0 &&
        S_ISREG(existing.st_mode) && ::fchmod(file.Data(), existing.st_mode & 07777) != 0) {
        return {Failure("cannot give the new file the permissions of the old one", errno)};
    }
    if (std::optional<FileFailure> failure = WriteAll(file.Data(), bytes)) {
        return {std::move(failure)};
    }
    if (GetFileSystemCalls().fsync(file.Data()) != 0) {
        return {Failure("cannot write", errno)};
    }
    if (const int error = file.CloseData()) {
        return {Failure("cannot write", error)};
    }
    if (placement == Placement::kCreate) {
        const int error = file.LinkAs(target);
        if (error == EEXIST) {
            return {std::nullopt, true};
        }
        if (error != 0) {
            unsupported = file.IsUnnamed();
            return {Failure(kCannotCreate, error)};
        }
    } else {
        if (file.IsUnnamed()) {
            int error = EEXIST;
            for (int attempt = 0; error == EEXIST && attempt < 100; ++attempt) {
                fs::path name = TemporaryName(target);
                error = file.LinkAs(name);
                if (error == 0) {
                    file.SetName(std::move(name));
                }
            }
            if (error != 0) {
                unsupported = true;
                return {Failure(kCannotCreate, error)};
            }
        }
        if (beforeReplace) {
            beforeReplace(file.GetName());
        }
        if (const int error = file.RenameTo(target)) {
            return {Failure("cannot replace the file", error)};
        }
    }
    // A named file put in place by a link keeps its temporary name until it goes out of scope.
    SyncFolder(target.parent_path());
    return {};
}

ssize_t SystemWrite(int fd, const void* bytes, std::size_t count) {
    return ::write(fd, bytes, count);
}
int SystemFsync(int fd) {
    return ::fsync(fd);
}
int SystemClose(int fd) {
    return ::close(fd);
}
int SystemOpenUnnamed(const char* folder, int flags, mode_t mode) {
    return ::open(folder, O_TMPFILE | flags, mode);
}

}  // namespace

void Descriptor::Reset(int fd) {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    m_fd = fd;
}

LinkEnd FollowLinks(const fs::path& path) {
    fs::path current = path;
    for (int links = 0;; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            return {current, std::nullopt};
        }
        if (links == kMaxLinks) {
            return {path, Failure("cannot follow the link", ELOOP)};
        }
        std::error_code error;
        const fs::path next = fs::read_symlink(current, error);
        if (error) {
            return {path, Failure("cannot follow the link", error.value())};
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
}

WriteOutcome WriteWholeFile(const fs::path& target, std::string_view bytes, Placement placement,
                            const BeforeReplace& beforeReplace) {
    RemoveLeftovers(target);
    bool unsupported = false;
    WriteOutcome outcome = TryWrite(target, bytes, placement, beforeReplace, true, unsupported);
    if (unsupported) {
        // Unnamed files exist here but cannot be linked in (no /proc, no privilege): a named one.
        outcome = TryWrite(target, bytes, placement, beforeReplace, false, unsupported);
    }
    return outcome;
}

FileSystemCalls& GetFileSystemCalls() {
    static FileSystemCalls calls{&SystemWrite, &SystemFsync, &SystemClose, &SystemOpenUnnamed};
    return calls;
}

}  // namespace vornel::library
