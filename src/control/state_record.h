// The control's state record: one per instance, fields named as the rest of the code reads them.
// Only the control reads and writes it; from outside, control/state_view.h gives a read-only
// view.
#pragma once

#include <cstdint>

#include "control/input_kind.h"
#include "currency/currency_table.h"
#include "runtime/currency.h"
#include "runtime/text.h"

namespace vornel {

// What a Text1 editor shows for the no-date value "00:00:00" while the user edits.
inline constexpr TextView kDateInputMask = u"--/--/--";

// All fields start zeroed; InitProperties (or a restore) gives them their values. The small
// fields come first, ordered so that no padding falls between them.
struct StateRecord {
    // True from the end of an editor's focus-gained handling to the start of its focus-lost
    // handling; while false, editor text changes are the control's own and are not input.
    bool Editing = false;
    // Used only to build the number pattern; the keystroke filter does not consult it.
    bool Signed = false;
    // Which Text1 editor is in use: 0 single-line, 1 multi-line (Alpha only).
    std::int16_t EditorIndex = 0;
    // Kind of entry; any other value is stored and behaves as unfiltered, unformatted text.
    InputKind InputType = InputKind::ebAlpa;
    // Digit counts of the number pattern; they do not limit typing.
    std::int16_t Integers = 0;
    std::int16_t Decimals = 0;
    // Currency indices of the entered amount and of the converted one (0 to 15 when valid).
    std::int16_t MoneyRef = 0;
    std::int16_t MoneyTarget = 0;
    // Characters accepted in Alpha mode; empty accepts every printable character.
    Text AuthorizedChars;
    // The value as typed or set, and as last formatted. (While the user edits, RawText is the
    // text of the editor the user works in and is copied here when the record is read; DisplayText
    // is formatted when it is read after a keystroke; both also through a const control: hence
    // mutable.)
    mutable Text RawText;
    mutable Text DisplayText;
    // Date output pattern.
    Text OutputFormat;
    // Units of each currency per euro, and the three-letter codes.
    RateTable Rates;
    CodeTable CurrencyCodes;
    // The last conversion's result.
    Currency ConvertedValue;

    // What the kind of entry does differently.
    [[nodiscard]] const KindBehaviour& Behaviour() const { return BehaviourOf(InputType); }
};

}  // namespace vornel
