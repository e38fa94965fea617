// A date pattern read once, for a caller that writes many dates with the same pattern (a date
// field shows one at every keystroke): its runs of "d", "m" and "y" are found when it is read,
// not at every date written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/runtime.h"
#include "runtime/text.h"

namespace vornel::rt {

class DatePattern {
public:
    // The empty pattern, which writes nothing.
    DatePattern() = default;
    explicit DatePattern(TextView pattern);

    // The pattern as it was read.
    [[nodiscard]] const Text& GetSource() const { return m_source; }
    // Writes `date` into `out` (replacing its content, reusing its capacity), exactly as
    // FormatDateInto(out, date, GetSource()) does.
    void WriteInto(Text& out, const Date& date) const;

private:
    // A run of one placeholder letter ("d", "m" or "y", lower case), or of characters written
    // as they stand (letter 0).
    struct Piece {
        char16_t letter = 0;
        std::size_t start = 0;
        std::size_t length = 0;
    };

    Text m_source;
    std::vector<Piece> m_pieces;
    std::size_t m_bound = 0;  // the most characters a date is written in
    // The length of every date of the years 1000 to 9999 when the pattern writes no name and
    // no number without its leading zeros ("dd/mm/yyyy"); 0 when lengths vary.
    std::size_t m_fixedLength = 0;
};

}  // namespace vornel::rt
