// The editing cycle: the editors' focus and change notifications keep RawText and DisplayText in
// step with the editor the user works in. Editing is set at the very end of a focus gain and
// cleared at the very start of a focus loss, so the control's own writes into an editor (which
// raise its change notification re-entrantly) are never taken as input.
#include <utility>

#include "control/ostrel.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace vornel {
namespace {

[[nodiscard]] std::int16_t Text1Index(EditorId id) {
    return id == EditorId::kText1Multi ? 1 : 0;
}

}  // namespace

void Ostrel::OnChange(EditorId id) {
    m_undo.NoteWrite(id);
    HandleChange(id);
}

void Ostrel::OnGotFocus(EditorId id) {
    m_focusedEditor = id;
    if (id == EditorId::kText2) {
        HandleText2GotFocus();
        return;
    }
    HandleText1GotFocus(Text1Index(id));
}

void Ostrel::OnLostFocus(EditorId id) {
    m_focusedEditor.reset();
    if (id == EditorId::kText2) {
        HandleText2LostFocus();
        return;
    }
    HandleText1LostFocus(Text1Index(id));
}

void Ostrel::SettleRawText() const {
    if (m_rawTextOf) {
        const Text& text = GetEditor(*m_rawTextOf).GetText();
        if (!SameText(text, m_state.RawText)) {
            m_state.RawText = text;
        }
    }
}

void Ostrel::DetachRawText() {
    SettleRawText();
    m_rawTextOf.reset();
}

void Ostrel::HandleText1GotFocus(std::int16_t index) {
    TextEditor& editor = Text1(index);
    const Text shown(rt::RTrim(RawText()));
    editor.SetText(ShowsDateInputMask() ? kDateInputMask : TextView(shown));
    editor.SetSelStart(0);
    editor.SetSelLength(static_cast<std::int32_t>(shown.size()));
    m_state.Editing = true;
}

void Ostrel::HandleText1LostFocus(std::int16_t index) {
    m_state.Editing = false;
    DetachRawText();
    SettleDisplayText();
    if (m_state.Behaviour().onLeave == LeaveRule::kSlashDate) {
        // DisplayText is not recomputed: the slashed RawText shows at the next focus gain and
        // through Text.
        BringDateRawTextToSlashedForm();
    }
    Text1(index).SetText(Text(rt::RTrim(m_state.DisplayText)));
}

void Ostrel::HandleText2GotFocus() {
    TextEditor& editor = Text2();
    editor.SetText(FormatForDisplay(RawText()));
    editor.SetSelStart(0);
    editor.SetSelLength(static_cast<std::int32_t>(editor.GetText().size()));
    m_state.Editing = true;
}

void Ostrel::HandleText2LostFocus() {
    m_state.Editing = false;
    DetachRawText();
    Text2().SetText(FormatForDisplay(RawText()));
    if (m_state.Behaviour().onLeave != LeaveRule::kConvert) {
        return;
    }
    try {
        ConvertShownAmount();
    } catch (const RuntimeError& error) {
        // A focus notification has no caller that could receive the error: the focus change
        // completes, the last conversion's result and tooltip stay, and the host learns why
        // through ValidateError ("Overflow", "Subscript out of range").
        RaiseValidateError(Utf8ToText(error.what()));
    }
}

}  // namespace vornel
