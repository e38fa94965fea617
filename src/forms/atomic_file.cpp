#include "forms/atomic_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vornel::forms {
namespace {

[[nodiscard]] std::string Failure(std::string_view what, int error) {
    return std::string(what) + ": " + std::strerror(error);
}

// Closes a descriptor when it goes out of scope, unless it was closed by hand.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    [[nodiscard]] int Get() const { return m_fd; }
    [[nodiscard]] bool IsOpen() const { return m_fd >= 0; }
    // Closes now; returns the errno of a failed close (the last chance to hear of a failed
    // write on some file systems), or 0.
    [[nodiscard]] int Close() {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result == 0 ? 0 : errno;
    }

private:
    int m_fd;
};

// Writes all of `bytes`, going on after interrupted and partial writes; returns 0 or the errno.
[[nodiscard]] int WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Creates a new file beside `path`, named after it, that nothing else has opened.
[[nodiscard]] int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& made) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path candidate = path;
        candidate += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
        const int fd =
            ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) {
            made = std::move(candidate);
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Flushes the folder's entry for a renamed file to disk. A file system that cannot do this for
// folders still holds the renamed file, so a failure here is not one of the save.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

FileBytes ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit) {
    // Not blocking on open, so that a pipe without a writer is refused rather than waited for.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (!file.IsOpen()) {
        return {std::nullopt, Failure("cannot open", errno)};
    }
    struct stat status {};
    if (::fstat(file.Get(), &status) != 0) {
        return {std::nullopt, Failure("cannot read", errno)};
    }
    if (S_ISDIR(status.st_mode)) {
        return {std::nullopt, "is a folder, not a file"};
    }
    if (!S_ISREG(status.st_mode)) {
        return {std::nullopt, "is not a regular file (a device or a pipe)"};
    }
    const auto size = static_cast<std::uintmax_t>(status.st_size);
    const std::string tooLarge =
        "is too large: only files smaller than " + std::to_string(limit) + " bytes are read";
    if (size >= limit) {
        return {std::nullopt, tooLarge + ", and this one has " + std::to_string(size)};
    }
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer, sizeof buffer);
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {std::nullopt, Failure("cannot read", errno)};
        }
        if (count == 0) {
            break;
        }
        if (bytes.size() + static_cast<std::size_t>(count) >= limit) {
            return {std::nullopt, tooLarge + ", and this one grew past it while it was read"};
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return {std::move(bytes), {}};
}

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& link,
                                               std::string_view bytes,
                                               const BeforeReplace& beforeReplace) {
    // A symbolic link is followed: the file it leads to is replaced and the link stays a link.
    std::filesystem::path path = link;
    std::error_code error;
    if (std::filesystem::is_symlink(link, error)) {
        path = std::filesystem::weakly_canonical(link, error);
        if (error) {
            return Failure("cannot follow the link", error.value());
        }
    }
    std::filesystem::path temporary;
    Descriptor file(CreateTemporary(path, temporary));
    if (!file.IsOpen()) {
        return Failure("cannot create a file in its folder", errno);
    }
    // Everything from here on removes the temporary file when it fails.
    const auto fail = [&](std::string_view what, int error) {
        if (file.IsOpen()) {
            static_cast<void>(file.Close());
        }
        ::unlink(temporary.c_str());
        return Failure(what, error);
    };
    struct stat existing {};
    if (::stat(path.c_str(), &existing) == 0 && S_ISREG(existing.st_mode) &&
        ::fchmod(file.Get(), existing.st_mode & 07777) != 0) {
        return fail("cannot give the new file the permissions of the old one", errno);
    }
    if (const int error = WriteAll(file.Get(), bytes)) {
        return fail("cannot write", error);
    }
    if (::fsync(file.Get()) != 0) {
        return fail("cannot write", errno);
    }
    if (const int error = file.Close()) {
        return fail("cannot write", error);
    }
    if (beforeReplace) {
        beforeReplace(temporary);
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("cannot replace the file", errno);
    }
    SyncFolder(path.parent_path());
    return std::nullopt;
}

}  // namespace vornel::forms
