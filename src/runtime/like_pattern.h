// A one-character Like pattern read once, for a caller that judges many characters by the same
// pattern (the keystroke filter): it is parsed where it is declared, not at every match.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vornel::rt {

class LikeCharPattern {
public:
    // `pattern` is one element of a Like pattern: a bracketed class ("[-+.0-9]", read as Like
    // reads it: single characters and ranges "a-b", a "-" first or last standing for itself, a
    // range written backwards holding nothing) or one literal character. Any other pattern, or
    // one of more than kMaxItems items, does not compile.
    consteval explicit LikeCharPattern(std::u16string_view pattern) {
        if (pattern.size() == 1) {
            Add(pattern[0], pattern[0]);
            return;
        }
        if (pattern.size() < 2 || pattern.front() != u'[' ||
            pattern.find(u']', 1) != pattern.size() - 1) {
            throw "not one element of a Like pattern";
        }
        const std::u16string_view items = pattern.substr(1, pattern.size() - 2);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i + 2 < items.size() && items[i + 1] == u'-') {
                Add(items[i], items[i + 2]);
                i += 2;
            } else {
                Add(items[i], items[i]);
            }
        }
    }

    // Like(TextView(&c, 1), pattern).
    [[nodiscard]] constexpr bool Matches(char16_t c) const {
        for (std::size_t i = 0; i < m_count; ++i) {
            if (m_items[i].first <= c && c <= m_items[i].last) {
                return true;
            }
        }
        return false;
    }

private:
    static constexpr std::size_t kMaxItems = 8;

    struct Item {
        char16_t first = 0;
        char16_t last = 0;
    };

    consteval void Add(char16_t first, char16_t last) {
        if (m_count == kMaxItems) {
            throw "too many items in a Like class";
        }
        m_items[m_count++] = Item{first, last};
    }

    std::array<Item, kMaxItems> m_items{};
    std::size_t m_count = 0;
};

}  // namespace vornel::rt
