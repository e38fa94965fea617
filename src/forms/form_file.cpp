/*
 * Carries forms between disk and the JSON code, and makes messages that name the file. Loading
 * reads all the bytes, then parses them; saving builds all the text, then replaces the file, so
 * each second step runs only once the first has succeeded.
 */
#include "forms/form_file.h"

#include "forms/atomic_file.h"

namespace vornel::forms {
namespace {

[[nodiscard]] std::string About(const std::filesystem::path& path, std::string_view what) {
    return path.string() + ": " + std::string(what);
}

}  // namespace

FormParseResult LoadFormFile(const std::filesystem::path& path,
                             std::span<const ClassSchema> classes, const ObjectMaker& objects) {
    FileBytes file = ReadWholeFile(path, kMaxFormFileBytes);
    if (!file.bytes) {
        return {std::nullopt, About(path, file.error)};
    }
    FormParseResult result = ParseForm(*file.bytes, classes, objects);
    if (!result.form) {
        // ParseForm knows no path, and its messages are often bare predicates: "is empty" becomes
        // "a.json: is empty" here.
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
