// The core's text type: UTF-16, one element per character position, as the widgets count them.
#pragma once

#include <cstdint>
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
// as where a text typed at its end differs; a text of four to eight characters (a date pattern)
// is compared as two overlapping words, without a call.
[[nodiscard]] inline bool SameText(TextView a, TextView b) {
    const std::size_t n = a.size();
    if (n != b.size()) {
        return false;
    }
    if (n == 0 || a.back() != b.back()) {
        return n == 0;
    }
    if (n >= 4 && n <= 8) {
        std::uint64_t words[4];
        std::memcpy(&words[0], a.data(), 8);
        std::memcpy(&words[1], a.data() + n - 4, 8);
        std::memcpy(&words[2], b.data(), 8);
        std::memcpy(&words[3], b.data() + n - 4, 8);
        return words[0] == words[2] && words[1] == words[3];
    }
    return n == 1 || std::memcmp(a.data(), b.data(), n * sizeof(char16_t)) == 0;
}

// `text` += `tail`; one character, what a typed key appends, without the general append's
// checks. (Always inlined: a call would cost what the shorter path saves.)
[[gnu::always_inline]] inline void AppendText(Text& text, TextView tail) {
    if (tail.size() == 1) {
        text.push_back(tail.front());
    } else {
        text.append(tail);
    }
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
