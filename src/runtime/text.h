// The core's text type: UTF-16, one element per character position, as the widgets count them.
#pragma once

#include <cstring>
#include <functional>
#include <string>
#include <string_view>

#include "runtime/core_export.h"

namespace vornel {

// A text and a view of one: UTF-16 units, one per character position.
using Text = std::u16string;
using TextView = std::u16string_view;

// Converts at the edges (files, terminal). Invalid UTF-8 sequences become U+FFFD; a lone
// surrogate in a Text becomes U+FFFD in the UTF-8 form.
[[nodiscard]] VORNEL_CORE_EXPORT Text Utf8ToText(std::string_view utf8);
[[nodiscard]] VORNEL_CORE_EXPORT std::string TextToUtf8(TextView text);

// True where text[i] and text[i + 1] are the two UTF-16 units of one character beyond U+FFFF.
[[nodiscard]] constexpr bool StartsSurrogatePair(TextView text, std::size_t i) {
    return i + 1 < text.size() && text[i] >= 0xD800 && text[i] <= 0xDBFF && text[i + 1] >= 0xDC00 &&
           text[i + 1] <= 0xDFFF;
}

// Equal texts, compared as memory: the standard library compares UTF-16 texts one character at
// a time, which costs a long text more than copying it. The last characters are compared first,
// as where a text typed at its end differs.
[[nodiscard]] inline bool SameText(TextView a, TextView b) {
    return a.size() == b.size() &&
           (a.empty() || (a.back() == b.back() &&
                          std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0));
}

// True when `view` points into the room of `text`: a procedure that writes `text` while it
// reads `view` must copy the view first.
[[nodiscard]] inline bool ViewsInto(TextView view, const Text& text) {
    return !view.empty() && std::less_equal<>{}(text.data(), view.data()) &&
           std::less<>{}(view.data(), text.data() + text.capacity());
}

// ASCII-only helper for literals in code and tests: u"..." is preferred where it reads well.
[[nodiscard]] VORNEL_CORE_EXPORT Text AsciiToText(std::string_view ascii);

}  // namespace vornel
