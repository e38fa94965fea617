// Mode and layout: which editor is shown, and the editors laid over the whole control.
#include "control/ostrel.h"
#include "runtime/runtime_error.h"

namespace vornel {
std::int16_t Ostrel::GetInputType() const {
    return static_cast<std::int16_t>(ToPublished(m_state.InputType));
}

void Ostrel::SetInputType(std::int16_t New_InputType) {
    SettleDisplayText();
    const EditorId shownBefore = ShownEditorId();
    m_state.InputType = KindFromPublished(New_InputType);
    // Multi-line entry exists only for Alpha.
    if (!m_state.Behaviour().multiLine) {
        m_state.EditorIndex = 0;
    }
    // Numeric and Currency at run time show Text2 and drop multi-line entry once more.
    if (ApplyEditorVisibility()) {
        m_state.EditorIndex = 0;
    }
    FocusShownEditor(shownBefore);
    Notify(MemberId::InputType);
}

bool Ostrel::GetMultiligne() const {
    return m_state.EditorIndex == 1;
}

void Ostrel::SetMultiligne(bool vNewValue) {
    const EditorId shownBefore = ShownEditorId();
    m_state.EditorIndex = vNewValue ? 1 : 0;
    // Asked outside Alpha, multi-line entry is accepted without complaint and has no effect.
    if (vNewValue && !m_state.Behaviour().multiLine) {
        m_state.EditorIndex = 0;
    }
    if (ApplyEditorVisibility()) {
        m_state.EditorIndex = 0;
    }
    FocusShownEditor(shownBefore);
    Notify(MemberId::Multiligne);
}

bool Ostrel::ApplyEditorVisibility() {
    // Read afresh: the same instance shows Text2 at run time only.
    if (m_container.GetUserMode() && m_state.Behaviour().editor == ValueEditor::kText2) {
        Text1(0).SetVisible(false);
        Text1(1).SetVisible(false);
        Text2().SetVisible(true);
        return true;
    }
    Text1(0).SetVisible(false);
    Text1(1).SetVisible(false);
    ActiveText1().SetVisible(true);
    Text2().SetVisible(false);
    return false;
}

void Ostrel::FocusShownEditor(EditorId shownBefore) {
    const EditorId shown = ShownEditorId();
    if (!m_focusedEditor || shown == shownBefore || *m_focusedEditor == shown) {
        return;
    }
    m_container.MoveFocus(shown);
}

void Ostrel::LayOutEditors() {
    for (const auto& editor : m_editors) {
        // The layout boundary: a move that fails is skipped and the next one is still made;
        // nothing is reported.
        try {
            const Size size = m_container.GetInnerSize();
            editor->Move(Rect{0, 0, size.width, size.height});
        } catch (const RuntimeError&) {
        }
    }
}

void Ostrel::Resize() {
    LayOutEditors();
}

void Ostrel::Refresh() {
    Text2().Refresh();
    Text1(0).Refresh();
    Text1(1).Refresh();
}

}  // namespace vornel
