// The text of a TextSource as nlohmann's parser reads it: a piece at a time, through an input
// iterator.
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>

#include "forms/form_json.h"

namespace vornel::forms::detail {

// The text of a source as the parser reads it: a piece at a time, through an iterator.
class SourceCursor {
public:
    explicit SourceCursor(TextSource& source) : m_source(source), m_buffer(new char[kPiece]) {}

    [[nodiscard]] bool AtEnd() {
        if (m_next != m_end) {
            return false;
        }
        const std::size_t count = m_source.Read(m_buffer.get(), kPiece);
        m_next = m_buffer.get();
        m_end = m_next + count;
        m_bytesRead += count;
        return count == 0;
    }
    [[nodiscard]] char Get() const { return *m_next; }
    void Advance() { ++m_next; }
    [[nodiscard]] const std::size_t& GetBytesRead() const { return m_bytesRead; }

private:
    static constexpr std::size_t kPiece = 65536;

    TextSource& m_source;
    std::unique_ptr<char[]> m_buffer;
    const char* m_next = nullptr;
    const char* m_end = nullptr;
    std::size_t m_bytesRead = 0;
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
