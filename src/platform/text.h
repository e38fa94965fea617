// The core's text type: UTF-16, one element per character position, as the widgets count them.
#pragma once

#include <string>
#include <string_view>

namespace vornel {

using Text = std::u16string;
using TextView = std::u16string_view;

// Converts at the edges (files, terminal). Invalid UTF-8 sequences become U+FFFD; a lone
// surrogate in a Text becomes U+FFFD in the UTF-8 form.
[[nodiscard]] Text Utf8ToText(std::string_view utf8);
[[nodiscard]] std::string TextToUtf8(TextView text);

// ASCII-only helper for literals in code and tests: u"..." is preferred where it reads well.
[[nodiscard]] Text AsciiToText(std::string_view ascii);

}  // namespace vornel
