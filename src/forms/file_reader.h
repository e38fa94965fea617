// Reading a file given as outside input: in pieces, with a cap on its size, and only when it is a
// regular file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "forms/form_json.h"

namespace vornel::forms {

// A regular file opened for reading front to back, a piece at a time.
class FileReader final : public TextSource {
public:
    // Opens `path` and checks it before any byte is read: a folder, a device or a pipe is refused,
    // and so is a file of `limit` bytes or more.
    FileReader(const std::filesystem::path& path, std::uintmax_t limit);
    ~FileReader();
    FileReader(const FileReader&) = delete;
    FileReader& operator=(const FileReader&) = delete;

    // Why the file cannot be read ("cannot open: No such file or directory"), or empty. Set when
    // the file is opened, and when a read fails or the file grows to the limit while it is read.
    [[nodiscard]] const std::string& GetError() const { return m_error; }
    // The size the file had when it was opened.
    [[nodiscard]] std::uintmax_t GetSize() const { return m_size; }

    // Up to `size` next bytes; 0 at the end of the file, and once there is an error.
    [[nodiscard]] std::size_t Read(char* buffer, std::size_t size) override;
    // Reads what is left and drops it, so that a failure or growth still to come is found.
    void SkipRest();

private:
    int m_fd = -1;
    std::uintmax_t m_limit;
    std::uintmax_t m_size = 0;
    std::uintmax_t m_read = 0;
    std::string m_error;
};

}  // namespace vornel::forms
