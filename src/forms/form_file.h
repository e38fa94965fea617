// Form files on disk: loaded as outside input, saved atomically.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "forms/form.h"
#include "forms/form_json.h"
#include "forms/forms_export.h"

namespace vornel::forms {

// A form file this large or larger is refused before any of it is read.
inline constexpr std::uintmax_t kMaxFormFileBytes = 100'000'000;

// Reads the form file at `path` in one pass, a piece at a time (ParseForm from a TextSource);
// every message starts with the path as given.
[[nodiscard]] VORNEL_FORMS_EXPORT FormParseResult LoadFormFile(const std::filesystem::path& path,
                                                               std::span<const ClassSchema> classes,
                                                               const ObjectMaker& objects);

// Writes `form` to `path`, replacing the file there only once the whole new one is on disk
// (WriteFileAtomically). Returns nullopt on success, else a message that starts with the path;
// on failure the file at `path`, if any, is as it was.
[[nodiscard]] VORNEL_FORMS_EXPORT std::optional<std::string> SaveFormFile(
    const std::filesystem::path& path, const Form& form, std::span<const ClassSchema> classes);

}  // namespace vornel::forms
