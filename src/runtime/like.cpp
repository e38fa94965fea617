// Like: matching a text against a pattern of literal characters and bracketed classes.
#include "runtime/runtime.h"

namespace vornel::rt {
namespace {

// True when `c` is in the class between the brackets: single characters and ranges "a-b"
// compared by code; a "-" first or last stands for itself. A range written backwards ("z-a")
// holds nothing. "!" has no special meaning.
bool InClass(TextView items, char16_t c) {
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool isRange = i + 2 < items.size() && items[i + 1] == u'-';
        if (isRange) {
            if (items[i] <= c && c <= items[i + 2]) {
                return true;
            }
            i += 2;
        } else if (items[i] == c) {
            return true;
        }
    }
    return false;
}

}  // namespace

// Each element of the pattern matches exactly one character of the text: a bracketed class any
// character in it, any other character itself ("?", "*" and "#" are literal too). A "[" without
// its "]" is a literal "[". The text matches when the elements match its characters one to one,
// so "[0-9]" asks for exactly one digit.
bool Like(TextView text, TextView pattern) {
    std::size_t t = 0;
    std::size_t p = 0;
    while (p < pattern.size()) {
        if (t == text.size()) {
            return false;
        }
        const std::size_t close = pattern[p] == u'[' ? pattern.find(u']', p + 1) : TextView::npos;
        if (close != TextView::npos) {
            if (!InClass(pattern.substr(p + 1, close - p - 1), text[t])) {
                return false;
            }
            p = close + 1;
        } else {
            if (pattern[p] != text[t]) {
                return false;
            }
            ++p;
        }
        ++t;
    }
    return t == text.size();
}

}  // namespace vornel::rt
