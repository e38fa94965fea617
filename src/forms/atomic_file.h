// Whole-file reads with a size cap and replacement of a file by a complete new one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "library/file_replacement.h"

namespace vornel::forms {

struct FileBytes {
    std::optional<std::string> bytes;
    std::string error;  // why there are no bytes ("cannot open: No such file or directory")
};

// Reads the whole of the regular file at `path` when it is smaller than `limit` bytes. The size
// is checked on the opened file before any byte is read; a file that grows past the limit while
// it is read is refused too. Folders, devices and pipes are refused without reading.
[[nodiscard]] FileBytes ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit);

using library::BeforeReplace;

// Replaces the file at `path` by one holding `bytes`, or creates it (library::WriteWholeFile):
// readers and a crash at any moment see either the old file whole or the new one whole. A new
// file takes the permissions of the one it replaces. A symbolic link at `path` is followed, also
// to a file that does not exist yet: the file it leads to is replaced or created and the link
// stays. Returns nullopt on success, else why it failed ("cannot write: No space left on
// device"); on failure `path` is untouched and no new file is left. A temporary file that a
// killed save left ("FILE.tmp-PID-N") is removed by the next save of FILE.
[[nodiscard]] std::optional<std::string> WriteFileAtomically(
    const std::filesystem::path& path, std::string_view bytes,
    const BeforeReplace& beforeReplace = {});

}  // namespace vornel::forms
