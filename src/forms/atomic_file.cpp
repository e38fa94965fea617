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

// Closes a descriptor when it goes out of scope.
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

private:
    int m_fd;
};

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

std::optional<std::string> WriteFileAtomically(const std::filesystem::path& path,
                                               std::string_view bytes,
                                               const BeforeReplace& beforeReplace) {
    const library::LinkEnd target = library::FollowLinks(path);
    std::optional<library::FileFailure> failure = target.failure;
    if (!failure) {
        failure =
            library::WriteWholeFile(target.path, bytes, library::Placement::kReplace, beforeReplace)
                .failure;
    }
    if (failure) {
        return failure->step + ": " + failure->reason;
    }
    return std::nullopt;
}

}  // namespace vornel::forms
