// The JSON text of a form file (docs/form-file.md): reading it as outside input, and writing it.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "forms/form.h"
#include "forms/forms_export.h"

namespace vornel::forms {

// The version of the form format this program writes, and the newest it reads.
inline constexpr int kFormFormatVersion = 1;

struct FormParseResult {
    std::optional<Form> form;  // the whole form, or nothing
    std::string error;         // what is wrong, when there is no form
};

// Reads the text of a form file. A form is returned only when the whole text is valid: JSON of
// the documented shape, a version this program reads, controls of the classes in `classes`,
// only their keys, each holding a value of its key's kind. Otherwise the result holds the first
// fault found, in words (with the byte offset, from 0, of a fault in the JSON itself), and no
// part of the form. Fonts and pictures are made by `objects`. A key the file leaves out is not
// in the control's bag, so that reading it gives its default.
[[nodiscard]] VORNEL_FORMS_EXPORT FormParseResult ParseForm(std::string_view json,
                                                            std::span<const ClassSchema> classes,
                                                            const ObjectMaker& objects);

// A text read in pieces, front to back, as a file is.
class TextSource {
public:
    // Puts up to `size` next bytes of the text in `buffer` and returns how many; 0 at its end.
    [[nodiscard]] virtual std::size_t Read(char* buffer, std::size_t size) = 0;

protected:
    ~TextSource() = default;
};

// Reads the text of a form file from `source` as ParseForm above reads it from a string, with
// the same result, in one pass that holds a piece of the text at a time: besides the form it
// returns, a read holds about what the text's longest string and its object with the most keys
// take. (Byte offsets in messages count the bytes the source gave.)
[[nodiscard]] FormParseResult ParseForm(TextSource& source, std::span<const ClassSchema> classes,
                                        const ObjectMaker& objects);

struct FormTextResult {
    std::optional<std::string> json;
    std::string error;  // what could not be written, when there is no text
};

// The text of a form file for `form`: UTF-8 JSON, indented, ending in a line feed; keys in the
// order of the bag. A control of a class not in `classes`, a key its class does not have or a
// value not of its key's kind is an error: such a file could not be read back.
[[nodiscard]] VORNEL_FORMS_EXPORT FormTextResult WriteForm(const Form& form,
                                                           std::span<const ClassSchema> classes);

}  // namespace vornel::forms
