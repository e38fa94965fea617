#include "forms/form_file.h"

#include "forms/atomic_file.h"
#include "forms/file_reader.h"

namespace vornel::forms {
namespace {

[[nodiscard]] std::string About(const std::filesystem::path& path, std::string_view what) {
    return path.string() + ": " + std::string(what);
}

}  // namespace

FormParseResult LoadFormFile(const std::filesystem::path& path,
                             std::span<const ClassSchema> classes, const ObjectMaker& objects) {
    FileReader file(path, kMaxFormFileBytes);
    if (!file.GetError().empty()) {
        return {std::nullopt, About(path, file.GetError())};
    }
    FormParseResult result = ParseForm(file, classes, objects);
    // A failed read, or growth past the limit, is what is wrong with the file, whatever the text
    // read until then says; the rest of a text refused early is read to find one.
    file.SkipRest();
    if (!file.GetError().empty()) {
        return {std::nullopt, About(path, file.GetError())};
    }
    if (!result.form) {
        result.error = About(path, result.error);
    }
    return result;
}

std::optional<std::string> SaveFormFile(const std::filesystem::path& path, const Form& form,
                                        std::span<const ClassSchema> classes) {
    // The whole text is made before the file is opened: a form that cannot be written leaves
    // nothing behind.
    const FormTextResult text = WriteForm(form, classes);
    if (!text.json) {
        return About(path, text.error);
    }
    // WriteFileAtomically returns nullopt for success, so a value here is the failure.
    if (std::optional<std::string> error = WriteFileAtomically(path, *text.json)) {
        return About(path, *error);
    }
    return std::nullopt;
}

}  // namespace vornel::forms
