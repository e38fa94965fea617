/*
 * Packs the keys into one byte string, with entries that hold only an offset and a sequence
 * number. Add compares a key at once while few are held and merely appends it after that;
 * FindRepeat then sorts the entries, which loses their order of insertion. Clear has to come
 * between one object and the next.
 */
#include "forms/json_key_set.h"

#include <algorithm>

namespace vornel::forms {

bool JsonKeySet::Add(std::string_view key, std::uint32_t sequence) {
    // With 32 keys held, the 33rd skips this loop, and its entry turns HasUnchecked true.
    if (m_entries.size() < kFewKeys) {
        for (const Entry& entry : m_entries) {
            if (KeyAt(entry.offset) == key) {
                return false;
            }
        }
    }
    m_entries.push_back({static_cast<std::uint32_t>(m_bytes.size()), sequence});
    if (key.size() >= kLongKey) {
        // The low bit tells the two forms apart: a 5-byte key is stored as 10 and its bytes, the
        // third long key (place 2) as 5 alone.
        AppendNumber(m_long.size() * 2 + 1);
        m_long.emplace_back(key);
    } else {
        AppendNumber(key.size() * 2);
        m_bytes.append(key);
    }
    return true;
}

void JsonKeySet::AppendNumber(std::size_t number) {
    // Low bits go first: 300 becomes 0xAC 0x02.
    for (; number >= 0x80; number >>= 7) {
        m_bytes.push_back(static_cast<char>(0x80 | (number & 0x7F)));
    }
    m_bytes.push_back(static_cast<char>(number));
}

std::optional<JsonKeySet::Repeat> JsonKeySet::FindRepeat() {
    if (!HasUnchecked()) {
        return std::nullopt;
    }
    std::sort(m_entries.begin(), m_entries.end(), [this](const Entry& a, const Entry& b) {
        const std::string_view x = KeyAt(a.offset);
        const std::string_view y = KeyAt(b.offset);
        return x != y ? x < y : a.sequence < b.sequence;
    });
    // Equal keys are now side by side, in the order of the text: each one after the first of
    // its run is a repeat.
    const Entry* earliest = nullptr;
    // Keys b, a, a, b numbered 0 to 3 have the repeats 2 and 3, and 2 is reported.
    for (std::size_t i = 1; i < m_entries.size(); ++i) {
        if (KeyAt(m_entries[i].offset) == KeyAt(m_entries[i - 1].offset) &&
            (earliest == nullptr || m_entries[i].sequence < earliest->sequence)) {
            earliest = &m_entries[i];
        }
    }
    if (earliest == nullptr) {
        return std::nullopt;
    }
    return Repeat{earliest->sequence, std::string(KeyAt(earliest->offset))};
}

void JsonKeySet::Clear() {
    m_long.clear();
    // Asked before the entries go, since the answer is their count; swapping frees the room that
    // clear() would keep.
    if (HasUnchecked() || m_bytes.capacity() > kKeptBytes) {
        std::string().swap(m_bytes);
        std::vector<Entry>().swap(m_entries);
        return;
    }
    m_bytes.clear();
    m_entries.clear();
}

std::string_view JsonKeySet::KeyAt(std::uint32_t offset) const {
    std::size_t number = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(m_bytes[offset++]);
        number |= static_cast<std::size_t>(byte & 0x7F) << shift;
        if (byte < 0x80) {
            break;
        }
    }
    if (number % 2 == 1) {
        return m_long[number / 2];
    }
    return std::string_view(m_bytes).substr(offset, number / 2);
}

}  // namespace vornel::forms
