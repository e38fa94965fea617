// Delegated properties and forwarded events: the text-box appearance and selection properties
// live in the editors, and the editors' mouse and key events reach the host as the control's own.
// Each assignment writes the editors in a fixed order and then notifies; a value an editor refuses
// (380) ends the assignment there, the editors written before keeping the new value, and nothing
// is notified.
#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "control/ostrel.h"
#include "platform/text_editing.h"

namespace vornel {
namespace {

// Selection writes never stop inside a character (a surrogate pair): a start there moves before
// the pair, an end there past it. Negative values go to the editor as they are, which refuses
// them (380).
void WriteSelStart(TextEditor& editor, std::int32_t start) {
    editor.SetSelStart(start > 0 ? editing::CharacterStart(editor.GetText(), start) : start);
}

// SelText goes in as the user's paste would: cut to what still fits the editor's MaxLength.
void WriteSelText(TextEditor& editor, TextView selText) {
    editor.SetSelText(editing::FitToMaxLength(editing::Snapshot(editor), selText));
}

void WriteSelLength(TextEditor& editor, std::int32_t length) {
    if (length > 0) {
        const TextView text = editor.GetText();
        const std::int32_t start = editor.GetSelection().start;
        const auto end = static_cast<std::int32_t>(
            std::min<std::int64_t>(std::int64_t{start} + length, std::ssize(text)));
        length = editing::CharacterEnd(text, end) - start;
    }
    editor.SetSelLength(length);
}

}  // namespace

// ---- Read from Text1(0), written to all three -------------------------------------------------

OleColor Ostrel::GetBackColor() const {
    return Text1(0).GetBackColor();
}

void Ostrel::SetBackColor(OleColor New_BackColor) {
    for (const auto& editor : m_editors) {
        editor->SetBackColor(New_BackColor);
    }
    Notify(MemberId::BackColor);
}

OleColor Ostrel::GetForeColor() const {
    return Text1(0).GetForeColor();
}

void Ostrel::SetForeColor(OleColor New_ForeColor) {
    for (const auto& editor : m_editors) {
        editor->SetForeColor(New_ForeColor);
    }
    Notify(MemberId::ForeColor);
}

bool Ostrel::GetEnabled() const {
    return Text1(0).IsEnabled();
}

void Ostrel::SetEnabled(bool New_Enabled) {
    for (const auto& editor : m_editors) {
        editor->SetEnabled(New_Enabled);
    }
    Notify(MemberId::Enabled);
}

std::shared_ptr<Font> Ostrel::GetFont() const {
    return Text1(0).GetFont();
}

void Ostrel::SetFont(std::shared_ptr<Font> New_Font) {
    // Each editor is given the same font object.
    Text1(0).SetFont(New_Font);
    Text1(1).SetFont(New_Font);
    Text2().SetFont(std::move(New_Font));
    Notify(MemberId::Font);
}

std::int32_t Ostrel::GetWhatsThisHelpID() const {
    return Text1(0).GetWhatsThisHelpID();
}

void Ostrel::SetWhatsThisHelpID(std::int32_t New_WhatsThisHelpID) {
    for (const auto& editor : m_editors) {
        editor->SetWhatsThisHelpID(New_WhatsThisHelpID);
    }
    Notify(MemberId::WhatsThisHelpID);
}

Text Ostrel::GetToolTipText() const {
    return Text1(0).GetToolTipText();
}

void Ostrel::SetToolTipText(TextView New_ToolTipText) {
    Text1(0).SetToolTipText(New_ToolTipText);
    Text1(1).SetToolTipText(New_ToolTipText);
    // In Currency mode the tooltip of Text2 shows the last conversion.
    if (m_state.Behaviour().toolTip == ToolTipOwner::kHost) {
        Text2().SetToolTipText(New_ToolTipText);
    }
    Notify(MemberId::ToolTipText);
}

// ---- Selection: read from the editor of the kind, written to the active Text1, then Text2 ------

Text Ostrel::GetSelText() const {
    return ValueEditorOfKind().GetSelText();
}

void Ostrel::SetSelText(TextView New_SelText) {
    // A copy: the first write's change handling may rewrite what the view points into.
    const Text selText(New_SelText);
    if (!m_state.Editing || !m_focusedEditor) {
        WriteSelText(ActiveText1(), selText);
        WriteSelText(Text2(), selText);
        Notify(MemberId::SelText);
        return;
    }
    // While the user edits, the write goes into the editor the user works in and is that one
    // change of input, and one step of the edit history; the other editor it would reach is
    // brought in line from RawText rather than taken as input too, which would leave RawText
    // holding that editor's text instead of the user's.
    const EditorId editedId = *m_focusedEditor;
    TextEditor& edited = GetEditor(editedId);
    const editing::EditorSnapshot before = editing::Snapshot(edited);
    const TextView fitted = editing::FitToMaxLength(before, selText);
    ApplyUserEdit(editedId, before,
                  editing::Edit{before.selection.start, before.selection.length, fitted},
                  UserEdit::kSelText);
    for (TextEditor* other : {&ActiveText1(), &Text2()}) {
        if (other != &edited) {
            BringInLine(*other);
        }
    }
    Notify(MemberId::SelText);
}

void Ostrel::BringInLine(TextEditor& editor) {
    m_bringingInLine = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m_bringingInLine};
    if (m_rawTextOf && &GetEditor(*m_rawTextOf) == &editor) {
        DetachRawText();  // the write would change RawText with the editor
    }
    editor.SetText(RawText());
}

std::int32_t Ostrel::GetSelStart() const {
    return ValueEditorOfKind().GetSelection().start;
}

void Ostrel::SetSelStart(std::int32_t New_SelStart) {
    WriteSelStart(ActiveText1(), New_SelStart);
    WriteSelStart(Text2(), New_SelStart);
    Notify(MemberId::SelStart);
}

std::int32_t Ostrel::GetSelLength() const {
    return ValueEditorOfKind().GetSelection().length;
}

void Ostrel::SetSelLength(std::int32_t New_SelLength) {
    WriteSelLength(ActiveText1(), New_SelLength);
    WriteSelLength(Text2(), New_SelLength);
    Notify(MemberId::SelLength);
}

// ---- Read from the active Text1, written to all three (MaxLength: the Text1 editors) -----------

bool Ostrel::GetRightToLeft() const {
    return ActiveText1().IsRightToLeft();
}

void Ostrel::SetRightToLeft(bool New_RightToLeft) {
    for (const auto& editor : m_editors) {
        editor->SetRightToLeft(New_RightToLeft);
    }
    Notify(MemberId::RightToLeft);
}

Text Ostrel::GetPasswordChar() const {
    return ActiveText1().GetPasswordChar();
}

void Ostrel::SetPasswordChar(TextView New_PasswordChar) {
    for (const auto& editor : m_editors) {
        editor->SetPasswordChar(New_PasswordChar);
    }
    Notify(MemberId::PasswordChar);
}

std::int16_t Ostrel::GetMousePointer() const {
    return ActiveText1().GetMousePointer();
}

void Ostrel::SetMousePointer(std::int16_t New_MousePointer) {
    for (const auto& editor : m_editors) {
        editor->SetMousePointer(New_MousePointer);
    }
    Notify(MemberId::MousePointer);
}

std::shared_ptr<Picture> Ostrel::GetMouseIcon() const {
    return ActiveText1().GetMouseIcon();
}

void Ostrel::SetMouseIcon(std::shared_ptr<Picture> New_MouseIcon) {
    Text1(0).SetMouseIcon(New_MouseIcon);
    Text1(1).SetMouseIcon(New_MouseIcon);
    Text2().SetMouseIcon(std::move(New_MouseIcon));
    Notify(MemberId::MouseIcon);
}

std::int32_t Ostrel::GetMaxLength() const {
    return ActiveText1().GetMaxLength();
}

void Ostrel::SetMaxLength(std::int32_t New_MaxLength) {
    // Text2 keeps no length limit.
    Text1(0).SetMaxLength(New_MaxLength);
    Text1(1).SetMaxLength(New_MaxLength);
    Notify(MemberId::MaxLength);
}

bool Ostrel::GetLocked() const {
    return ActiveText1().IsLocked();
}

void Ostrel::SetLocked(bool New_Locked) {
    for (const auto& editor : m_editors) {
        editor->SetLocked(New_Locked);
    }
    Notify(MemberId::Locked);
}

// ---- Forwarded events -------------------------------------------------------------------------
// Arguments go by reference: what the host writes back is written into the editor's own argument.
// (ForwardKeyEvent is in key_delivery.cpp, beside the usual key that forwards two at a time.)

void Ostrel::OnClick(EditorId) {
    Raise(EventId::Click);
}

void Ostrel::OnDblClick(EditorId) {
    Raise(EventId::DblClick);
}

void Ostrel::OnKeyDown(EditorId, std::int16_t& keyCode, std::int16_t& shift) {
    ForwardKeyEvent(EventId::KeyDown, keyCode, shift);
}

void Ostrel::OnKeyUp(EditorId, std::int16_t& keyCode, std::int16_t& shift) {
    ForwardKeyEvent(EventId::KeyUp, keyCode, shift);
}

void Ostrel::OnMouseDown(EditorId, std::int16_t& button, std::int16_t& shift, float& x, float& y) {
    ForwardMouseEvent(EventId::MouseDown, button, shift, x, y);
}

void Ostrel::OnMouseMove(EditorId id, std::int16_t& button, std::int16_t& shift, float& x,
                         float& y) {
    ForwardMouseEvent(EventId::MouseMove, button, shift, x, y);
    // Over a Text1 editor the container's tooltip is copied in after the event; Text2 keeps the
    // conversion's tooltip.
    if (id != EditorId::kText2) {
        GetEditor(id).SetToolTipText(m_container.GetExtenderToolTipText());
    }
}

void Ostrel::OnMouseUp(EditorId, std::int16_t& button, std::int16_t& shift, float& x, float& y) {
    ForwardMouseEvent(EventId::MouseUp, button, shift, x, y);
}

void Ostrel::ForwardMouseEvent(EventId id, std::int16_t& button, std::int16_t& shift, float& x,
                               float& y) {
    std::array<Variant, 4> args{Variant{button}, Variant{shift}, Variant{x}, Variant{y}};
    Raise(id, args);
    const Locale locale = m_container.GetLocale();
    button = ReadBackInteger(args[0], locale);
    shift = ReadBackInteger(args[1], locale);
    x = args[2].ToSingle(locale);
    y = args[3].ToSingle(locale);
}

}  // namespace vornel
