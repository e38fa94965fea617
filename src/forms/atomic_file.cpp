/*
 * Reads a whole file through FileReader and replaces one through the library's link-following
 * writer, turning failures of either into text for the caller.
 */
#include "forms/atomic_file.h"

#include "forms/file_reader.h"

namespace vornel::forms {

FileBytes ReadWholeFile(const std::filesystem::path& path, std::uintmax_t limit) {
    FileReader file(path, limit);
    std::string bytes;
    if (file.GetError().empty()) {
        // Only a file that passed the opening checks gets here, so the size reserved is below
        // `limit`.
        bytes.reserve(static_cast<std::size_t>(file.GetSize()));
    }
    char buffer[65536];
    // Read gives 0 at the end of the file and on an error alike, so GetError decides below; bytes
    // gathered before a failure are dropped.
    while (const std::size_t count = file.Read(buffer, sizeof buffer)) {
        bytes.append(buffer, count);
    }
    if (!file.GetError().empty()) {
        return {std::nullopt, file.GetError()};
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
