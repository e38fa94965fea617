// Whole-file reads with a size cap and replacement of a file by a complete new one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vornel::forms {

struct FileBytes {
    std::optional<std::string> bytes;
    std::string error;  // why there are no bytes ("cannot open: No such file or directory")
};

// Reads the whole of the regular file at `path` when it is smaller than `limit` bytes. The size
// is checked on the opened file before any byte is read; a file that grows past the limit while
// it is read is refused too. Folders, devices and pipes are refused without reading.
[[nodiscard]] FileBytes ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit);

// Called with the temporary file's path once it holds every byte, flushed to disk, before it
// replaces the target: tests stop the process there as a crash would.
using BeforeReplace = std::function<void(const std::filesystem::path& temporary)>;

// Replaces the file at `path` by one holding `bytes`: writes a new file in the same folder,
// flushes it to disk and renames it over `path`, so that readers and a crash at any moment see
// either the old file whole or the new one whole. A new file takes the permissions of the one it
// replaces. A symbolic link at `path` is followed: the file it leads to is replaced. Returns
// nullopt on success, else why it failed ("cannot write: No space left on device"); on failure the
// temporary file is removed and `path` is untouched. A crash can leave the temporary file (named
// after the target, ending in ".tmp-PID-N") behind, never a partial target.
[[nodiscard]] std::optional<std::string> WriteFileAtomically(
    const std::filesystem::path& path, std::string_view bytes,
    const BeforeReplace& beforeReplace = {});

}  // namespace vornel::forms
