// The kind of entry (the published enumeration InputType) and the one table of what each kind
// does differently: how typed keys are judged, how the value is shown, which editor holds it,
// whether it may span lines, who writes Text2's tooltip and what leaving the field does.
#pragma once

#include <array>
#include <cstdint>

namespace vornel {

// Kinds of entry, with their published values ("ebAlpa" is the published spelling). The
// property passes 16-bit values and a restored one is 32 bits wide; every value is kept as it
// is, and a value outside 0 to 3 behaves as unfiltered, unformatted text.
enum class InputKind : std::int32_t { ebAlpa = 0, ebNumeric = 1, ebDate = 2, ebCurrency = 3 };

// The edge between the kind and its published integer: no value is refused or changed.
[[nodiscard]] constexpr InputKind KindFromPublished(std::int32_t value) {
    return static_cast<InputKind>(value);
}
[[nodiscard]] constexpr std::int32_t ToPublished(InputKind kind) {
    return static_cast<std::int32_t>(kind);
}

// How ControlChar judges a typed key.
enum class KeyRule : std::uint8_t {
    kAny,     // every code passes unchanged
    kAlpha,   // printable characters, limited to AuthorizedChars when it is not empty
    kNumber,  // digits, one point (a comma becomes one), a sign at the start
    kDate,    // digits and "/"
};

// How DisplayText is formatted from RawText.
enum class DisplayRule : std::uint8_t {
    kAsTyped,  // the text as it is
    kNumber,   // FormatNumeric with Signed, Integers and Decimals
    kDate,     // NormalizeDate with OutputFormat; the no-date value shows as the input mask
};

// The editor that holds the value.
enum class ValueEditor : std::uint8_t {
    kText1,  // the active Text1 editor
    kText2,  // Text2: shown at run time, written with the value, its text and selection read
};

// Who writes Text2's tooltip.
enum class ToolTipOwner : std::uint8_t {
    kHost,        // the ToolTipText property
    kConversion,  // the last conversion ("15.24 EUR/-0.03"); ToolTipText leaves it alone
};

// What leaving the field does after the editor shows the formatted value.
enum class LeaveRule : std::uint8_t {
    kNothingMore,
    kSlashDate,  // RawText takes its slashed form (leaving a Text1 editor, and reading Text)
    kConvert,    // the amount shown in Text2 is converted (leaving Text2, and assigning Text)
};

struct KindBehaviour {
    KeyRule keys;
    DisplayRule display;
    ValueEditor editor;
    bool multiLine;  // Multiligne may choose Text1(1)
    ToolTipOwner toolTip;
    LeaveRule onLeave;
    // A value assigned while editing reaches Text2 before the Text1 editors, not after them.
    bool writesText2First;
};

// Rows 0 to 3 are the kinds; the last row is every other value.
inline constexpr std::array<KindBehaviour, 5> kKindBehaviours{{
    // ebAlpa
    {KeyRule::kAlpha, DisplayRule::kAsTyped, ValueEditor::kText1, true, ToolTipOwner::kHost,
     LeaveRule::kNothingMore, false},
    // ebNumeric
    {KeyRule::kNumber, DisplayRule::kNumber, ValueEditor::kText2, false, ToolTipOwner::kHost,
     LeaveRule::kNothingMore, false},
    // ebDate
    {KeyRule::kDate, DisplayRule::kDate, ValueEditor::kText1, false, ToolTipOwner::kHost,
     LeaveRule::kSlashDate, false},
    // ebCurrency
    {KeyRule::kNumber, DisplayRule::kNumber, ValueEditor::kText2, false, ToolTipOwner::kConversion,
     LeaveRule::kConvert, true},
    // any other value
    {KeyRule::kAny, DisplayRule::kAsTyped, ValueEditor::kText1, false, ToolTipOwner::kHost,
     LeaveRule::kNothingMore, false},
}};

[[nodiscard]] constexpr const KindBehaviour& BehaviourOf(InputKind kind) {
    const auto row = static_cast<std::uint32_t>(kind);  // negative values wrap to large ones
    return kKindBehaviours[row < 4 ? row : 4];
}

}  // namespace vornel
