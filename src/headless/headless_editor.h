// HeadlessTextEditor: a plain text box held in memory, exact and deterministic.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "platform/text_editor.h"

namespace vornel {

// Behaves like a plain text box whose keys the control handles: every write of its text raises
// the change notification before it returns, even when the text does not change; SetText leaves
// the caret at 0 with nothing selected. It does nothing of its own with keys: typing reaches its
// text through the control (Ostrel::DeliverKey), as the editing rules say (text_editing.h).
class HeadlessTextEditor final : public TextEditor {
public:
    HeadlessTextEditor(EditorId id, const EditorDesign& design, EditorListener& listener,
                       std::shared_ptr<Font> font);
    // An editor made in storage of its container's (`place`, sizeof(HeadlessTextEditor) bytes
    // aligned for it), which outlives it: deleting it ends it and frees nothing, so that a
    // control's three editors take one allocation.
    [[nodiscard]] static std::unique_ptr<HeadlessTextEditor> MakeIn(
        void* place, EditorId id, const EditorDesign& design, EditorListener& listener,
        const std::shared_ptr<Font>& font);
    static void operator delete(HeadlessTextEditor* editor, std::destroying_delete_t);

    [[nodiscard]] EditorId GetId() const { return m_id; }
    [[nodiscard]] EditorListener& GetListener() const { return m_listener; }
    [[nodiscard]] const EditorDesign& GetDesign() const { return m_design; }

    // The user selects text: no notification. Clamped to the text, on whole characters
    // (editing::WholeCharacters).
    void UserSelect(std::int32_t start, std::int32_t length);

    // TextEditor
    [[nodiscard]] const Text& GetText() const override { return m_text; }
    void SetText(TextView text) override;
    [[nodiscard]] Selection GetSelection() const override { return m_selection; }
    void SetSelStart(std::int32_t start) override;
    void SetSelLength(std::int32_t length) override;
    [[nodiscard]] Text GetSelText() const override;
    void SetSelText(TextView text) override;
    [[nodiscard]] bool IsVisible() const override { return m_visible; }
    void SetVisible(bool visible) override { m_visible = visible; }
    [[nodiscard]] Rect GetGeometry() const override { return m_geometry; }
    void Move(const Rect& rect) override { m_geometry = rect; }
    void Refresh() override { ++m_repaints; }
    [[nodiscard]] Text GetToolTipText() const override { return m_toolTipText; }
    void SetToolTipText(TextView text) override { m_toolTipText = Text(text); }
    [[nodiscard]] OleColor GetBackColor() const override { return m_backColor; }
    void SetBackColor(OleColor color) override { m_backColor = color; }
    [[nodiscard]] OleColor GetForeColor() const override { return m_foreColor; }
    void SetForeColor(OleColor color) override { m_foreColor = color; }
    [[nodiscard]] bool IsEnabled() const override { return m_enabled; }
    void SetEnabled(bool enabled) override { m_enabled = enabled; }
    [[nodiscard]] std::shared_ptr<Font> GetFont() const override { return m_font; }
    void SetFont(std::shared_ptr<Font> font) override { m_font = std::move(font); }
    [[nodiscard]] std::int32_t GetWhatsThisHelpID() const override { return m_whatsThisHelpId; }
    void SetWhatsThisHelpID(std::int32_t id) override { m_whatsThisHelpId = id; }
    [[nodiscard]] bool IsRightToLeft() const override { return m_rightToLeft; }
    void SetRightToLeft(bool rightToLeft) override { m_rightToLeft = rightToLeft; }
    [[nodiscard]] Text GetPasswordChar() const override {
        return m_passwordChar == u'\0' ? Text() : Text(1, m_passwordChar);
    }
    void SetPasswordChar(TextView passwordChar) override;
    [[nodiscard]] std::int16_t GetMousePointer() const override { return m_mousePointer; }
    void SetMousePointer(std::int16_t pointer) override { m_mousePointer = pointer; }
    [[nodiscard]] std::shared_ptr<Picture> GetMouseIcon() const override { return m_mouseIcon; }
    void SetMouseIcon(std::shared_ptr<Picture> icon) override { m_mouseIcon = std::move(icon); }
    [[nodiscard]] std::int32_t GetMaxLength() const override { return m_maxLength; }
    void SetMaxLength(std::int32_t maxLength) override;
    [[nodiscard]] bool IsLocked() const override { return m_locked; }
    void SetLocked(bool locked) override { m_locked = locked; }

    // How often Refresh was asked for.
    [[nodiscard]] int GetRepaintCount() const { return m_repaints; }

private:
    // Replaces `length` characters at `start` with `with` (which may view the text itself), sets
    // the selection and raises the change notification. The text keeps its capacity.
    void Replace(std::size_t start, std::size_t length, TextView with, Selection selection);

    // Largest first, so that the editor packs into few bytes.
    EditorListener& m_listener;
    Text m_text;
    Text m_toolTipText;
    std::shared_ptr<Font> m_font;
    std::shared_ptr<Picture> m_mouseIcon;
    EditorDesign m_design;
    Rect m_geometry;
    Selection m_selection;
    OleColor m_backColor = static_cast<OleColor>(0x80000005u);  // window
    OleColor m_foreColor = static_cast<OleColor>(0x80000008u);  // window text
    std::int32_t m_whatsThisHelpId = 0;
    std::int32_t m_maxLength = 0;
    int m_repaints = 0;
    std::int16_t m_mousePointer = 0;
    char16_t m_passwordChar = u'\0';  // none
    EditorId m_id;
    bool m_visible;
    bool m_enabled = true;
    bool m_rightToLeft = false;
    bool m_locked = false;
    bool m_inPlace = false;  // made in its container's storage (MakeIn): nothing to free
};

}  // namespace vornel
