// The keys of one JSON object as a reader meets them, to refuse a key given twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornel::forms {

// The keys of one open object. While the object has few keys, a new one is compared with each
// at once. Past that, keys are only recorded (a length and the bytes, and where each came in the
// text), and repeats are looked for by sorting, when the object ends or the reading stops: a
// hostile object of millions of keys costs a few bytes besides each key, and logarithmic time.
class JsonKeySet {
public:
    struct Repeat {
        std::uint32_t sequence;  // which key of the text it is, from 0
        std::string key;
    };

    // Records `key`, the `sequence`-th key of the text. False when it repeats a key of the set
    // that is compared at once.
    [[nodiscard]] bool Add(std::string_view key, std::uint32_t sequence);

    // True when keys were recorded without being compared.
    [[nodiscard]] bool HasUnchecked() const { return m_entries.size() > kFewKeys; }

    // The earliest key in the text that repeats one before it, among the keys recorded without
    // being compared. Leaves the set to be cleared.
    [[nodiscard]] std::optional<Repeat> FindRepeat();

    // Empties the set for the next object; the room of a large one is given back.
    void Clear();

private:
    static constexpr std::size_t kFewKeys = 32;
    static constexpr std::size_t kKeptBytes = 4096;

    struct Entry {
        std::uint32_t offset;  // of the key's length in m_bytes
        std::uint32_t sequence;
    };

    [[nodiscard]] std::string_view KeyAt(std::uint32_t offset) const;

    std::string m_bytes;  // each key: its length, 7 bits a byte, then its bytes
    std::vector<Entry> m_entries;
};

}  // namespace vornel::forms
