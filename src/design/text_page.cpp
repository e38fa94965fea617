// The property page "Text": loading from the first selected control, the page's own handlers,
// and applying to that control, all by property name through the dispatch interface.
#include "design/text_page.h"

#include <cassert>
#include <utility>

#include "control/property_table.h"
#include "control/state_record.h"
#include "format/devav_modules.h"
#include "library/dispatch.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"
#include "runtime/variant.h"

namespace vornel::design {
namespace {

using C = PageControl;
using M = MemberId;

// ---- The control, by property name ----------------------------------------------------------

// Reads and writes go through the published rows (the member's name and its property
// procedures) and the dispatch interface's checks, as a host's late-bound calls do.
[[nodiscard]] Variant Read(Ostrel& control, MemberId property, const Locale& locale) {
    // A get takes no arguments, hence the empty list. Each call is a fresh read of the control, so
    // Load sees whatever the property's own read leaves behind.
    return library::Invoke(control, GetMember(property), Access::kGet, {}, locale);
}

// Holds no state, so the two-argument ApplyChanges can build one on the stack for each call.
// PropertyWriter's destructor is protected and not virtual: a writer is passed by reference and
// never deleted through its base.
class DispatchWriter final : public PropertyWriter {
public:
    // The span views the caller's `value` without copying it, so the value must live until Invoke
    // returns. The result is dropped on purpose: a failed let shows as a raised error.
    void Write(Ostrel& control, MemberId property, const Variant& value,
               const Locale& locale) override {
        (void)library::Invoke(control, GetMember(property), Access::kLet, std::span(&value, 1),
                              locale);
    }
};

// ---- The page's handlers ----------------------------------------------------------------------

// The controls whose text changes mark the page changed. The currency lists have no handler:
// choosing a currency alone leaves the page as it was.
[[nodiscard]] bool MarksChangedOnText(C id) {
    // cboInputType and cboSigned are absent because OnEntryClicked marks the page when one of
    // their entries is picked.
    switch (id) {
        case C::txtText:
        case C::txtAuthorizedChars:
        case C::txtDecimals:
        case C::txtIntegers:
        case C::txtMaxLength:
        case C::cboOutputFormat:
            return true;
        default:
            return false;
    }
}

// The frame each kind of entry enables, and whether it clears txtMaxLength. Position -1 (no
// entry) and any other enable the Currency frame.
struct KindFrame {
    C frame;
    bool clearsMaxLength;
};
// Indexed by the position in cboInputType, so the rows must keep the order of kInputTypeEntries.
// Currency must stay last, since EnableFrameOfKind falls back to the last row.
constexpr std::array<KindFrame, 4> kKindFrames{{
    {C::Frame2, false},  // Alpha
    {C::Frame1, true},   // Numeric
    {C::Frame3, true},   // Date
    {C::Frame4, false},  // Currency
}};
// A frame left out of this list would never be switched by EnableFrameOfKind and would keep its
// old state.
constexpr std::array<C, 4> kFrames{C::Frame1, C::Frame2, C::Frame3, C::Frame4};

// Called only inside an assert, so a build with NDEBUG has no use of it; maybe_unused keeps that
// build free of a warning.
[[nodiscard, maybe_unused]] bool IsList(C id) {
    const PageControlKind kind = DesignOf(id).kind;
    return kind == PageControlKind::kDropDownList || kind == PageControlKind::kDropDownCombo;
}

// The position of the entry whose text is `text`, or -1.
[[nodiscard]] std::int16_t EntryEqualTo(C id, TextView text) {
    // The comparison is exact and the first match wins: "dd/mm/yy" gives 0, "DD/MM/YY" gives -1.
    const std::span<const ListEntry> entries = DesignOf(id).entries;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].text == text) {
            return static_cast<std::int16_t>(i);
        }
    }
    return -1;
}

}  // namespace

// Sets the texts directly instead of through WriteText, so no handler runs and a new page starts
// unchanged. The selection (-1) and the enabled flag come from ControlState's defaults.
TextPage::TextPage() {
    for (const PageControlDesign& row : PageDesign()) {
        At(row.id).text = Text(row.caption);
    }
}

bool TextPage::IsEnabled(PageControl id) const {
    const std::optional<PageControl> holder = DesignOf(id).holder;
    // One level is enough, because the frames themselves have no holder. With Numeric selected,
    // txtMaxLength keeps its own flag true but counts as disabled, since Frame2 is off.
    return At(id).enabled && (!holder || At(*holder).enabled);
}

// ---- The property browser -------------------------------------------------------------------

void TextPage::SelectionChanged(std::span<Ostrel* const> selection, const Locale& locale) {
    // With an empty selection the page keeps its former contents and its changed flag. The first
    // pointer is dereferenced unchecked and must not be null.
    if (!selection.empty()) {
        Load(*selection.front(), locale);
    }
}

void TextPage::ApplyChanges(std::span<Ostrel* const> selection, const Locale& locale) {
    DispatchWriter writer;
    ApplyChanges(selection, locale, writer);
}

void TextPage::ApplyChanges(std::span<Ostrel* const> selection, const Locale& locale,
                            PropertyWriter& writer) {
    if (!m_changed || selection.empty()) {
        return;
    }
    Apply(*selection.front(), locale, writer);
    // Cleared only after Apply has returned: an error raised by a write skips this line, so the
    // user can apply again.
    m_changed = false;
}

void TextPage::Load(Ostrel& control, const Locale& locale) {
    // Must come before txtMaxLength is loaded. Selecting Numeric or Date writes "0" there, which
    // would otherwise replace the value read from the control. It also marks the page changed,
    // even when the entry is the one already selected.
    SelectEntry(C::cboInputType, Read(control, M::InputType, locale).ToLong(locale));

    WriteText(C::txtDecimals, Read(control, M::Decimals, locale).ToText(locale));
    WriteText(C::txtIntegers, Read(control, M::Integers, locale).ToText(locale));

    // Only -1 selects "Yes" (position 0); every other number selects "No".
    const bool isSigned = Read(control, M::Signed, locale).ToLong(locale) == -1;
    SelectEntry(C::cboSigned, isSigned ? 0 : 1);

    WriteText(C::txtAuthorizedChars, Read(control, M::AuthorizedChars, locale).ToText(locale));
    WriteText(C::txtMaxLength, Read(control, M::MaxLength, locale).ToText(locale));
    WriteText(C::txtText, Read(control, M::Text, locale).ToText(locale));
    WriteText(C::cboOutputFormat, Read(control, M::OutputFormat, locale).ToText(locale));

    // The preview, by the kind of entry read again. The date pattern is a copy: an empty
    // OutputFormat of the control stays empty.
    const Text& text = GetText(C::txtText);
    Text preview;
    switch (Read(control, M::InputType, locale).ToLong(locale)) {
        case static_cast<std::int32_t>(InputKind::ebNumeric):
            // Text "3,5" with 2 decimals shows as 3.50, written with the locale's separator.
            preview = DeVavModules::FormatNumeric(
                text, Read(control, M::Signed, locale).ToBoolean(locale),
                Read(control, M::Integers, locale).ToInteger(locale),
                Read(control, M::Decimals, locale).ToInteger(locale), locale);
            break;
        case static_cast<std::int32_t>(InputKind::ebDate): {
            Text pattern = Read(control, M::OutputFormat, locale).ToText(locale);
            preview = DeVavModules::NormalizeDate(text, pattern);
            break;
        }
        default:
            preview = text;
            break;
    }
    // Apart from the constructor, the only place that sets the preview, so later edits of txtText
    // do not refresh it.
    At(C::txtFormatedText).text = std::move(preview);

    // A position outside the currency list raises here, after the other settings and the preview
    // are already in place.
    SelectEntry(C::cboMoneyRef, Read(control, M::MoneyRef, locale).ToLong(locale));
    SelectEntry(C::cboMoneyTgt, Read(control, M::MoneyTarget, locale).ToLong(locale));
}

// Const, so the changed flag is left to ApplyChanges. The text boxes' contents go out as text and
// are converted by the property; only MaxLength is turned into a number here.
void TextPage::Apply(Ostrel& control, const Locale& locale, PropertyWriter& writer) const {
    writer.Write(control, M::AuthorizedChars, GetText(C::txtAuthorizedChars), locale);
    writer.Write(control, M::Decimals, GetText(C::txtDecimals), locale);
    writer.Write(control, M::Integers, GetText(C::txtIntegers), locale);
    // The item data is looked up just before its write, so a missing selection raises after the
    // three writes above have taken effect.
    writer.Write(control, M::Signed, SelectedItemData(C::cboSigned), locale);
    writer.Write(control, M::InputType, SelectedItemData(C::cboInputType), locale);
    // Val takes the leading number, so "12abc" writes 12 and an empty text writes 0 instead of
    // raising a type mismatch.
    writer.Write(control, M::MaxLength, rt::Val(GetText(C::txtMaxLength)), locale);
    writer.Write(control, M::OutputFormat, GetText(C::cboOutputFormat), locale);
    writer.Write(control, M::Text, GetText(C::txtText), locale);
    // The position itself is written, not the item data; without a selection that is -1.
    writer.Write(control, M::MoneyRef, GetListIndex(C::cboMoneyRef), locale);
    writer.Write(control, M::MoneyTarget, GetListIndex(C::cboMoneyTgt), locale);
}

// ---- The user ---------------------------------------------------------------------------------

void TextPage::ReplaceText(PageControl id, TextView text) {
    assert(IsEnabled(id));
    assert(DesignOf(id).kind == PageControlKind::kTextBox ||
           DesignOf(id).kind == PageControlKind::kDropDownCombo);
    // The text is copied before the call, so `text` may view one of the page's own texts.
    WriteText(id, Text(text));
}

void TextPage::ClickEntry(PageControl id, std::int16_t position) {
    assert(IsEnabled(id) && IsList(id));
    assert(position >= 0 && static_cast<std::size_t>(position) < DesignOf(id).entries.size());
    // Picking the entry already selected still runs OnEntryClicked, as a real click would.
    SelectEntry(id, position);
}

bool TextPage::AcceptsTyping(PageControl id, TextView before, TextView after) {
    const auto limit = static_cast<std::size_t>(DesignOf(id).maxLength);
    // With a limit of 2, "1" to "12" passes and "12" to "123" does not. A loaded "1234" may still
    // be cut to "123", although that is over the limit.
    return limit == 0 || after.size() <= limit || after.size() <= before.size();
}

// ---- The page's controls ----------------------------------------------------------------------

void TextPage::WriteText(PageControl id, Text text) {
    ControlState& state = At(id);
    if (DesignOf(id).kind == PageControlKind::kDropDownCombo) {
        // Runs before `text` is moved from below. Typing a text equal to an entry selects it, but
        // does not run OnEntryClicked.
        state.listIndex = EntryEqualTo(id, text);
    }
    if (state.text == text) {
        return;
    }
    state.text = std::move(text);
    OnTextChanged(id);
}

void TextPage::SelectEntry(PageControl id, std::int32_t position) {
    const std::span<const ListEntry> entries = DesignOf(id).entries;
    // Checked at full width before the cast to 16 bits, where 65536 would turn into position 0.
    // Nothing has been changed yet when this raises.
    if (position < -1 || position >= static_cast<std::int32_t>(entries.size())) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    ControlState& state = At(id);
    // Set before the handlers run, because OnEntryClicked reads the new position back through
    // GetListIndex.
    state.listIndex = static_cast<std::int16_t>(position);
    Text text = position < 0 ? Text() : Text(entries[static_cast<std::size_t>(position)].text);
    if (state.text != text) {
        state.text = std::move(text);
        OnTextChanged(id);
    }
    // Runs even when the text stayed the same, and after the text-changed handler.
    OnEntryClicked(id);
}

std::int32_t TextPage::SelectedItemData(PageControl id) const {
    const std::int16_t position = GetListIndex(id);
    if (position < 0) {
        Raise(ErrorCode::kInvalidPropertyArrayIndex);
    }
    // In range, as a position is stored only by SelectEntry after its check or by EntryEqualTo
    // from a match.
    return DesignOf(id).entries[static_cast<std::size_t>(position)].itemData;
}

void TextPage::OnTextChanged(PageControl id) {
    if (MarksChangedOnText(id)) {
        m_changed = true;
    }
}

void TextPage::OnEntryClicked(PageControl id) {
    if (id == C::cboSigned) {
        m_changed = true;
    } else if (id == C::cboInputType) {
        m_changed = true;
        EnableFrameOfKind(GetListIndex(C::cboInputType));
    }
}

void TextPage::EnableFrameOfKind(std::int16_t position) {
    const KindFrame& kind =
        (position >= 0 && position < static_cast<std::int16_t>(kKindFrames.size()))
            ? kKindFrames[static_cast<std::size_t>(position)]
            : kKindFrames.back();
    for (const C frame : kFrames) {
        At(frame).enabled = frame == kind.frame;
    }
    if (kind.clearsMaxLength) {
        // Goes through WriteText although Frame2 has just been disabled, so a value other than "0"
        // marks the page changed and the next apply writes 0.
        WriteText(C::txtMaxLength, Text(u"0"));
    }
}

}  // namespace vornel::design
