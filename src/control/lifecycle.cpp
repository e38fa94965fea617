// The control's creation, the defaults of a new instance and the helpers every concern shares.
#include <span>

#include "control/ostrel.h"
#include "currency/currency_table.h"
#include "runtime/runtime.h"

namespace vornel {
namespace {

// The fixed settings of the three editors, in the order of EditorId.
constexpr EditorDesign kText1SingleDesign{
    .multiLine = false,
    .scrollBars = ScrollBars::kNone,
    .alignment = Alignment::kLeft,
    .border = false,
    .visible = true,
    .initialText = u"Text1(0)",
};
constexpr EditorDesign kText1MultiDesign{
    .multiLine = true,
    .scrollBars = ScrollBars::kVertical,
    .alignment = Alignment::kLeft,
    .border = false,
    .visible = true,
    .initialText = u"Text1(1)",
};
constexpr EditorDesign kText2Design{
    .multiLine = false,
    .scrollBars = ScrollBars::kNone,
    .alignment = Alignment::kRight,
    .border = false,
    .visible = false,
    .initialText = u"0.00",
};

// The default of a new instance, as the property table gives it.
[[nodiscard]] std::int32_t NewNumber(MemberId id) {
    return GetMember(id).newInstance.number;
}
[[nodiscard]] std::int16_t NewInteger(MemberId id) {
    return static_cast<std::int16_t>(NewNumber(id));
}
[[nodiscard]] TextView NewText(MemberId id) {
    return GetMember(id).newInstance.text;
}

}  // namespace

Ostrel::Ostrel(Container& container) : m_container(container) {
    m_editors[0] = m_container.CreateEditor(EditorId::kText1Single, kText1SingleDesign, *this);
    m_editors[1] = m_container.CreateEditor(EditorId::kText1Multi, kText1MultiDesign, *this);
    m_editors[2] = m_container.CreateEditor(EditorId::kText2, kText2Design, *this);
}

Ostrel::~Ostrel() = default;

void Ostrel::Initialize() {
    LayOutEditors();
}

void Ostrel::InitProperties() {
    SettleDisplayText();
    // Editing is false here, so the editors' change notifications leave RawText alone.
    // A container that names no instance gives an empty text: the editors and RawText then
    // start empty.
    const std::optional<Text> extenderName = m_container.GetExtenderName();
    const TextView name = extenderName ? rt::Trim(*extenderName) : TextView();
    Text1(0).SetText(name);
    Text1(1).SetText(name);
    m_state.RawText = ActiveText1().GetText();
    m_rawTextOf.reset();
    m_state.InputType = KindFromPublished(NewNumber(MemberId::InputType));

    // Both Text1 editors stay visible until the first InputType or Multiligne assignment;
    // Text1(1) is created after Text1(0) and so lies above it.
    Text1(0).SetVisible(true);
    Text1(1).SetVisible(true);
    Text2().SetVisible(false);

    m_state.Signed = NewNumber(MemberId::Signed) != 0;
    m_state.Integers = NewInteger(MemberId::Integers);
    m_state.Decimals = NewInteger(MemberId::Decimals);
    // Made to their length: assigning into the empty texts would give them spare room.
    m_state.AuthorizedChars = Text(NewText(MemberId::AuthorizedChars));
    m_state.OutputFormat = Text(NewText(MemberId::OutputFormat));
    m_state.EditorIndex = NewNumber(MemberId::Multiligne) != 0 ? 1 : 0;
    m_state.MoneyRef = NewInteger(MemberId::MoneyRef);
    m_state.MoneyTarget = NewInteger(MemberId::MoneyTarget);

    LoadCurrencyTable(m_state.CurrencyCodes, m_state.Rates, m_container.GetSettingsStore(),
                      m_container.GetLocale());
}

void Ostrel::RaiseValidateError(TextView message) {
    Variant errText{Text(message)};
    Raise(EventId::ValidateError, std::span<Variant>(&errText, 1));
}

TextEditor& Ostrel::Text1(std::int16_t index) const {
    return GetEditor(index == 1 ? EditorId::kText1Multi : EditorId::kText1Single);
}

EditorId Ostrel::ShownEditorId() const {
    if (Text2().IsVisible()) {
        return EditorId::kText2;
    }
    return m_state.EditorIndex == 1 ? EditorId::kText1Multi : EditorId::kText1Single;
}

TextEditor& Ostrel::ShownEditor() const {
    return GetEditor(ShownEditorId());
}

}  // namespace vornel
