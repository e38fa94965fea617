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
// A long key is kept in a block of its own, so that the keys after it never copy it.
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
    static constexpr std::size_t kLongKey = 4096;

    struct Entry {
        std::uint32_t offset;  // of the key's length in m_bytes
        std::uint32_t sequence;
    };

    [[nodiscard]] std::string_view KeyAt(std::uint32_t offset) const;
    // Appends `number`, 7 bits a byte, the last byte below 0x80.
    void AppendNumber(std::size_t number);

    // Each key: twice its length, then its bytes; or, for a long key, one more than twice its
    // place in m_long.
    std::string m_bytes;
    std::vector<Entry> m_entries;
    std::vector<std::string> m_long;
};

}  // namespace vornel::forms
