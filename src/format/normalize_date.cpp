// Date normalization of the shared module DeVavModules.
#include <algorithm>

#include "format/devav_modules.h"
#include "runtime/inline_buffer.h"
#include "runtime/runtime.h"

namespace vornel::DeVavModules {
namespace {

// Writes `text` with its separators unified (see UnifyDateSeparators) to `out`, which has room
// for text.size() characters; returns what was written.
TextView UnifyInto(TextView text, char16_t* out) {
    // Only the first sign goes: "--25" keeps its second one, which becomes a slash below.
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        text.remove_prefix(1);
    }
    char16_t* end = std::transform(text.begin(), text.end(), out,
                                   [](char16_t c) { return c == u'.' || c == u'-' ? u'/' : c; });
    return {out, static_cast<std::size_t>(end - out)};
}

// A date typed as bare digits: two digits of day, two of month, then the year. Writes `text`
// with slashes after its second and fourth characters to `out` (room for text.size() + 2);
// parts past the end are empty, so "1" becomes "1//" and the empty text "//".
TextView InsertSlashesInto(TextView text, char16_t* out) {
    char16_t* o = out;
    const auto part = [&](std::size_t start, std::size_t length) {
        const TextView piece = start < text.size() ? text.substr(start, length) : TextView{};
        o = std::copy(piece.begin(), piece.end(), o);
    };
    part(0, 2);
    *o++ = u'/';
    part(2, 2);
    *o++ = u'/';
    part(4, TextView::npos);
    return {out, static_cast<std::size_t>(o - out)};
}

// Room for NormalizeDate's intermediate texts, two parts of text.size() + 2 characters: the
// unified text, the same with slashes, and that unified once more. Dates are a few characters
// long and are worked on the stack; a long text (a paste, say) gets heap room.
class Scratch {
public:
    explicit Scratch(std::size_t textSize) : m_part(textSize + 2), m_room(2 * m_part) {}
    [[nodiscard]] char16_t* First() { return m_room.data(); }
    [[nodiscard]] char16_t* Second() { return m_room.data() + m_part; }

private:
    std::size_t m_part;
    InlineBuffer<char16_t, 128> m_room;
};

}  // namespace

Text UnifyDateSeparators(TextView text) {
    Text result(text.size(), u'\0');
    result.resize(UnifyInto(text, result.data()).size());
    return result;
}

void NormalizeDateInto(Text& out, TextView text, Text& pattern) {
    if (pattern.empty()) {
        pattern = kDefaultDatePattern;
    }
    Scratch scratch(text.size());
    TextView s = UnifyInto(text, scratch.First());
    // A date has its slashes: a text without any is read as bare digits and gets them, once
    // (the inserted slashes stay through the second unification).
    if (s.find(u'/') == TextView::npos) {
        s = UnifyInto(InsertSlashesInto(s, scratch.Second()), scratch.First());
    }
    // From here on `text` is no longer read, so it may be a view of `out`.
    if (s != kNoDate) {
        // One parse serves the date test, the year test and the writing.
        if (rt::Date date; rt::ParseDate(s, date) && static_cast<int>(date.ymd.year()) >= 1000) {
            rt::FormatDateInto(out, date, pattern);
            return;
        }
    }
    out.assign(kInvalidDate);
}

Text NormalizeDate(TextView text, Text& pattern) {
    Text out;
    NormalizeDateInto(out, text, pattern);
    return out;
}

}  // namespace vornel::DeVavModules
