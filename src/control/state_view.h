// Looking inside one control: a read-only view of its state record, for the tests, the fuzz
// targets, the benchmarks and the scripting host's `inspect`. The record is no part of the
// control's interface; nothing but this view reads it from outside the control.
#pragma once

#include <cstdint>
#include <span>

#include "control/state_record.h"
#include "runtime/core_export.h"
#include "runtime/text.h"
#include "runtime/variant.h"

namespace vornel {

class Ostrel;

class VORNEL_CORE_EXPORT StateInspector {
public:
    // One field of the record, read as a Variant of the field's own type (the kind of entry as
    // its published 32-bit integer).
    struct Field {
        TextView name;  // as the record names it
        bool indexed;   // Rates and CurrencyCodes: one value per currency index
        Variant (*read)(const StateRecord& record, std::int32_t index);
    };

    // The view follows the control: it reads the record as it is at each call.
    explicit StateInspector(const Ostrel& control);

    // (RawText is copied in while it is the text of the editor the user works in, and a
    // DisplayText a keystroke left to be formatted is formatted first.)
    [[nodiscard]] const StateRecord& Record() const;

    // RawText as the control holds it now, without the copy Record makes while the user edits
    // (the text of the editor the user works in, then).
    [[nodiscard]] const Text& RawText() const;

    // The fields in the record's order; by name, ASCII letters without regard to case (null when
    // there is none).
    [[nodiscard]] static std::span<const Field> Fields();
    [[nodiscard]] static const Field* FindField(TextView name);
    // The field's value; an index outside 0 to 15 of an indexed field raises 9.
    [[nodiscard]] Variant Read(const Field& field, std::int32_t index = 0) const {
        return field.read(Record(), index);
    }

private:
    const Ostrel& m_control;
};

}  // namespace vornel
