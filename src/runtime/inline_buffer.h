// InlineBuffer: scratch room for a run of elements whose usual length is small.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

namespace vornel {

// Room for `size` elements of T, fixed at construction: up to N of them inside the object (on
// the stack, for a local), more on the heap. The elements start uninitialised when T is a
// character or number type; the room is for writing first. One type serves every procedure
// that works on a copy or writes ahead, so each bound is a named choice rather than a guess.
template <class T, std::size_t N>
class InlineBuffer {
public:
    explicit InlineBuffer(std::size_t size) : m_size(size) {
        if (size > N) {
            m_heap = std::make_unique_for_overwrite<T[]>(size);
        }
    }
    InlineBuffer(const InlineBuffer&) = delete;
    InlineBuffer& operator=(const InlineBuffer&) = delete;

    [[nodiscard]] T* data() { return m_heap ? m_heap.get() : m_inline.data(); }
    [[nodiscard]] const T* data() const { return m_heap ? m_heap.get() : m_inline.data(); }
    [[nodiscard]] std::size_t size() const { return m_size; }

private:
    std::array<T, N> m_inline;
    std::unique_ptr<T[]> m_heap;
    std::size_t m_size;
};

}  // namespace vornel
