/*
 * Opens a file, checks what the descriptor refers to, then hands out its bytes while counting them
 * against the limit. The constructor and Read share m_error: once it is set, later reads return 0
 * without touching the descriptor. Callers have to ask GetError after a 0 to tell a failure from
 * the end.
 */
#include "forms/file_reader.h"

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

[[nodiscard]] std::string TooLarge(std::uintmax_t limit) {
    return "is too large: only files smaller than " + std::to_string(limit) + " bytes are read";
}

}  // namespace

FileReader::FileReader(const std::filesystem::path& path, std::uintmax_t limit) : m_limit(limit) {
    // Not blocking on open, so that a pipe without a writer is refused rather than waited for.
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (m_fd < 0) {
        m_error = Failure("cannot open", errno);
        return;
    }
    struct stat status {};
    // Asking the descriptor rather than the path means the file checked is the one read, even if
    // the path is replaced meanwhile.
    if (::fstat(m_fd, &status) != 0) {
        m_error = Failure("cannot read", errno);
    } else if (S_ISDIR(status.st_mode)) {
        m_error = "is a folder, not a file";
    } else if (!S_ISREG(status.st_mode)) {
        m_error = "is not a regular file (a device or a pipe)";
    } else if (m_size = static_cast<std::uintmax_t>(status.st_size); m_size >= limit) {
        m_error = TooLarge(limit) + ", and this one has " + std::to_string(m_size);
    }
}

FileReader::~FileReader() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

std::size_t FileReader::Read(char* buffer, std::size_t size) {
    while (m_error.empty()) {
        const ssize_t count = ::read(m_fd, buffer, size);
        if (count < 0) {
            // A signal came before any byte was read, so the same read is tried again.
            if (errno == EINTR) {
                continue;
            }
            m_error = Failure("cannot read", errno);
            return 0;
        }
        m_read += static_cast<std::uintmax_t>(count);
        // With a limit of 100, a file of 90 bytes that gains 10 is refused on reaching 100, and
        // the piece just read is not reported.
        if (m_read >= m_limit) {
            m_error = TooLarge(m_limit) + ", and this one grew past it while it was read";
            return 0;
        }
        return static_cast<std::size_t>(count);
    }
    return 0;
}

void FileReader::SkipRest() {
    char buffer[65536];
    while (Read(buffer, sizeof buffer) != 0) {
    }
}

}  // namespace vornel::forms
