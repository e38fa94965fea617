// The property page "Text": the typed-entry settings of the first selected control, edited at
// design time, with a preview of the formatted text. A model without widgets; the Qt page and the
// scripting host show it and hand the user's actions in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "control/property_table.h"
#include "design/form_layout.h"
#include "runtime/core_export.h"
#include "runtime/locale.h"
#include "runtime/text.h"
#include "runtime/variant.h"

namespace vornel {

class Ostrel;

namespace design {

// The page's controls by their designer names. The first fifteen are those the user works with,
// in the order the scripting host lists them; the labels follow.
enum class PageControl : std::uint8_t {
    cboInputType,
    Frame1,
    cboSigned,
    txtIntegers,
    txtDecimals,
    Frame2,
    txtAuthorizedChars,
    txtMaxLength,
    Frame3,
    cboOutputFormat,
    Frame4,
    cboMoneyRef,
    cboMoneyTgt,
    txtText,
    txtFormatedText,
    lblInputType,
    lblSigned,
    lblIntegers,
    lblDecimals,
    lblAuthorizedChars,
    lblMaxLength,
    Label1,
    Label4,
    Label5,
    Label2,
    Label3,
};
// How many controls the page has.
inline constexpr std::size_t kPageControlCount = 26;
// The controls the user works with: cboInputType to txtFormatedText.
inline constexpr std::size_t kWorkingControlCount = 15;

// What a control of the page is.
enum class PageControlKind : std::uint8_t {
    kLabel,
    kFrame,
    kTextBox,
    kDropDownList,   // picks an entry; no typing
    kDropDownCombo,  // picks an entry or takes typed text
    kPreview,        // a label with a single border on the window background
};

// One entry of a list: its text and the number it stands for.
struct ListEntry {
    TextView text;              // what the list shows
    std::int32_t itemData = 0;  // the number it stands for
};

// How a control of the page is drawn: fixed for the page's life.
struct PageControlDesign {
    PageControl id;                      // the control
    std::string_view name;               // its designer name
    PageControlKind kind;                // what it is
    std::optional<PageControl> holder;   // the frame it sits in; none: the page itself
    TwipsRect position;                  // where it lies in its holder
    TextView caption;                    // a label's or frame's caption, a combo's first text
    std::span<const ListEntry> entries;  // a list's entries
    std::int16_t maxLength = 0;          // characters the user may type; 0: no limit
};

// The page's size.
inline constexpr TwipsSize kPageSize{4620, 6240};

// Every control of the page, in the order of PageControl.
[[nodiscard]] VORNEL_CORE_EXPORT std::span<const PageControlDesign, kPageControlCount> PageDesign();
[[nodiscard]] VORNEL_CORE_EXPORT const PageControlDesign& DesignOf(PageControl id);
// The control with that designer name (exact spelling), or nullopt.
[[nodiscard]] std::optional<PageControl> FindPageControl(std::string_view name);

// Where the page's writes go: each write of an apply, in order. The page's own writer assigns
// the property through the dispatch interface; a designer's writer does the same and also
// records the write, so that the user can undo it and the form file keeps it.
class VORNEL_CORE_EXPORT PropertyWriter {
public:
    // Assigns `value` to `property` of `control` as a host's `let` does, raising what the
    // property raises.
    virtual void Write(Ostrel& control, MemberId property, const Variant& value,
                       const Locale& locale) = 0;

protected:
    ~PropertyWriter() = default;
};

// The page. It holds no copy of the control's settings besides its own controls, and no
// reference to a control beyond the call that reads or writes it: the property browser keeps the
// selection and hands it to each call.
//
// Every read and write reaches the control by property name through its dispatch interface, so
// the page's writes run the same property procedures, with the same PropertyChanged
// notifications and the same runtime errors, as a host's.
class VORNEL_CORE_EXPORT TextPage {
public:
    // The page as designed: no entry selected, empty texts, every frame enabled; cboSigned
    // shows its designer text "cboSigned".
    TextPage();

    // ---- The property browser ---------------------------------------------------------------

    // The designer's selection changed: loads from the first selected control (nothing when
    // none). Reading runs the control's property reads (reading Text brings a date into its
    // slashed form, Date mode); the page's own change notifications run as the user's would,
    // so a loaded page normally counts as changed.
    //
    // Raises what a read raises, and Invalid property value (380) when the control's InputType,
    // MoneyRef or MoneyTarget is no position of its list; the load stops there, the controls
    // loaded before keeping their new contents.
    void SelectionChanged(std::span<Ostrel* const> selection, const Locale& locale);

    // The user applies the page. While the page is changed, writes AuthorizedChars, Decimals,
    // Integers, Signed, InputType, MaxLength, OutputFormat, Text, MoneyRef and MoneyTarget, in
    // that order, to the first selected control, then clears the changed flag; an unchanged
    // page (apply is disabled) or an empty selection writes nothing. The preview stays as it is.
    //
    // A write that fails ends the apply there with its runtime error: the properties written
    // before keep their new values and the page stays changed. A text that is no number in
    // txtDecimals or txtIntegers is 13, one beyond 16 bits 6; cboSigned without a selected entry
    // (typed text) is Invalid property array index (381).
    void ApplyChanges(std::span<Ostrel* const> selection, const Locale& locale);
    // The same, each write going to `writer`.
    void ApplyChanges(std::span<Ostrel* const> selection, const Locale& locale,
                      PropertyWriter& writer);

    // The page's changed flag, which enables applying.
    [[nodiscard]] bool IsChanged() const { return m_changed; }

    // ---- The user -----------------------------------------------------------------------------

    // Replaces the text of a text box or of a combo that takes typing; a combo then has the
    // entry equal to the new text selected, or none. The whole text is replaced: the typing limit
    // of txtIntegers and txtDecimals is for a view to keep (see `AcceptsTyping`).
    // The control must be enabled.
    void ReplaceText(PageControl id, TextView text);
    // Picks the entry at `position` (from 0) of a list. The control must be enabled.
    void ClickEntry(PageControl id, std::int16_t position);

    // True when a user's edit that turns `before` into `after` keeps within the typing limit of
    // the text box `id`: an edit may shorten any text, and lengthen it up to the limit.
    [[nodiscard]] static bool AcceptsTyping(PageControl id, TextView before, TextView after);

    // ---- What the page shows ------------------------------------------------------------------

    // A box's or combo's text, a list's selected entry, a label's or frame's caption, the
    // preview.
    [[nodiscard]] const Text& GetText(PageControl id) const { return At(id).text; }
    // The selected position of a list; -1 for none (and for controls that are no list).
    [[nodiscard]] std::int16_t GetListIndex(PageControl id) const { return At(id).listIndex; }
    // False for a disabled frame and for every control inside it.
    [[nodiscard]] bool IsEnabled(PageControl id) const;

private:
    struct ControlState {
        Text text;
        std::int16_t listIndex = -1;
        bool enabled = true;
    };

    [[nodiscard]] const ControlState& At(PageControl id) const {
        return m_controls[static_cast<std::size_t>(id)];
    }
    [[nodiscard]] ControlState& At(PageControl id) {
        return m_controls[static_cast<std::size_t>(id)];
    }

    void Load(Ostrel& control, const Locale& locale);
    void Apply(Ostrel& control, const Locale& locale, PropertyWriter& writer) const;

    // Writes a control's text, raising its text-changed notification when the text changes.
    void WriteText(PageControl id, Text text);
    // Selects the entry at `position` (-1: none) of a list, as a program does, and runs its
    // entry-clicked handling. Invalid property value (380) outside -1 to the last position.
    void SelectEntry(PageControl id, std::int32_t position);
    // The item data of the selected entry; Invalid property array index (381) when there is none.
    [[nodiscard]] std::int32_t SelectedItemData(PageControl id) const;

    // The page's handlers of its controls' notifications.
    void OnTextChanged(PageControl id);
    void OnEntryClicked(PageControl id);
    // Enables the one frame of the kind of entry at `position` of cboInputType.
    void EnableFrameOfKind(std::int16_t position);

    std::array<ControlState, kPageControlCount> m_controls;
    bool m_changed = false;
};

}  // namespace design
}  // namespace vornel
