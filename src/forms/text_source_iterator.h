// The text of a TextSource as nlohmann's parser reads it: a piece at a time, through an input
// iterator.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <string_view>

#include "forms/form_json.h"
#include "forms/json_guard.h"

namespace vornel::forms::detail {

// The text of a source as the parser reads it: a piece at a time, through an iterator, each byte
// shown to a guard that reports a fault of a long token in the parser's place.
class SourceCursor {
public:
    explicit SourceCursor(TextSource& source, std::size_t longToken = JsonGuard::kLongToken)
        : m_source(&source), m_buffer(new char[kPiece]), m_guard(longToken) {}
    // A text held whole: the count of bytes read is its size from the start.
    explicit SourceCursor(std::string_view text, std::size_t longToken = JsonGuard::kLongToken)
        : m_next(text.data()),
          m_end(text.data() + text.size()),
          m_bytesRead(text.size()),
          m_guard(longToken) {}

    // Throws TokenFault (from the guard) where the text ends while a long token is pending.
    [[nodiscard]] bool AtEnd() {
        if (m_next != m_end) {
            return false;
        }
        const std::size_t count = m_source != nullptr ? m_source->Read(m_buffer.get(), kPiece) : 0;
        m_next = m_buffer.get();
        m_end = m_next + count;
        m_bytesRead += count;
        if (count == 0) {
            m_guard.TakeEnd();
        }
        return count == 0;
    }
    [[nodiscard]] char Get() const { return *m_next; }
    // Throws TokenFault where the byte ends the JSON while a long token is pending.
    void Advance() {
        m_guard.Take(static_cast<unsigned char>(*m_next));
        ++m_next;
    }
    [[nodiscard]] const std::size_t& GetBytesRead() const { return m_bytesRead; }

private:
    static constexpr std::size_t kPiece = 65536;

    TextSource* m_source = nullptr;
    std::unique_ptr<char[]> m_buffer;
    const char* m_next = nullptr;
    const char* m_end = nullptr;
    std::size_t m_bytesRead = 0;
    JsonGuard m_guard;
};

// An input iterator over a cursor; the end is the iterator without one.
class SourceIterator {
public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = char;

    SourceIterator() = default;
    explicit SourceIterator(SourceCursor& cursor) : m_cursor(&cursor) {}

    [[nodiscard]] char operator*() const { return m_cursor->Get(); }
    SourceIterator& operator++() {
        m_cursor->Advance();
        return *this;
    }
    [[nodiscard]] friend bool operator==(const SourceIterator& a, const SourceIterator& b) {
        return a.IsAtEnd() == b.IsAtEnd();
    }

private:
    [[nodiscard]] bool IsAtEnd() const { return m_cursor == nullptr || m_cursor->AtEnd(); }

    SourceCursor* m_cursor = nullptr;
};

}  // namespace vornel::forms::detail
