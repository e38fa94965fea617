// FixedArray: an array with fixed bounds 0 to N-1 whose accesses are checked as the runtime
// checks them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "runtime/runtime_error.h"

namespace vornel {

template <class T, std::size_t N>
class FixedArray {
public:
    // Element `index`; an index outside 0 to N-1 raises Subscript out of range (9).
    [[nodiscard]] constexpr T& operator()(std::int32_t index) { return m_items[Check(index)]; }
    [[nodiscard]] constexpr const T& operator()(std::int32_t index) const {
        return m_items[Check(index)];
    }

    [[nodiscard]] static constexpr std::size_t size() { return N; }
    [[nodiscard]] auto begin() const { return m_items.begin(); }
    [[nodiscard]] auto end() const { return m_items.end(); }

private:
    static constexpr std::size_t Check(std::int32_t index) {
        if (index < 0 || static_cast<std::size_t>(index) >= N) {
            Raise(ErrorCode::kSubscriptOutOfRange);
        }
        return static_cast<std::size_t>(index);
    }

    std::array<T, N> m_items{};
};

}  // namespace vornel
