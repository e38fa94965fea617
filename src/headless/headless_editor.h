// HeadlessTextEditor: a plain text box held in memory, exact and deterministic.
#pragma once

#include <cstdint>
#include <memory>
#include <new>

#include "headless/headless_export.h"
#include "platform/text_editor.h"

namespace vornel {

// A plain text box held in memory: its text, caret and selection are its model's (EditorModel),
// which the control edits as the keys say (Ostrel::DeliverKey); the editor keeps the rest of
// what the control stores in it.
class VORNEL_HEADLESS_EXPORT HeadlessTextEditor final : public TextEditor {
public:
    HeadlessTextEditor(EditorId id, const EditorDesign& design, EditorListener& listener,
                       const std::shared_ptr<Font>& font);
    // An editor made in storage of its container's (`place`, sizeof(HeadlessTextEditor) bytes
    // aligned for it), which outlives it: deleting it ends it and frees nothing, so that a
    // control's three editors take one allocation.
    [[nodiscard]] static std::unique_ptr<HeadlessTextEditor> MakeIn(
        void* place, EditorId id, const EditorDesign& design, EditorListener& listener,
        const std::shared_ptr<Font>& font) {
        auto* editor = ::new (place) HeadlessTextEditor(id, design, listener, font);
        editor->m_inPlace = true;
        return std::unique_ptr<HeadlessTextEditor>(editor);
    }
    static void operator delete(HeadlessTextEditor* editor, std::destroying_delete_t);

    [[nodiscard]] EditorListener& GetListener() const override { return m_listener; }
    // The fixed design the editor was made with (its initial text aside: the text is the
    // model's).
    [[nodiscard]] EditorDesign GetDesign() const {
        return EditorDesign{.multiLine = IsMultiLine(),
                            .scrollBars = GetScrollBars(),
                            .alignment = GetAlignment(),
                            .border = m_border,
                            .visible = m_designVisible,
                            .initialText = {}};
    }

    // The user selects text: no notification. Clamped to the text, on whole characters
    // (editing::WholeCharacters).
    void UserSelect(std::int32_t start, std::int32_t length) {
        GetModel().Select(start, start + length);
    }

    // TextEditor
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
    [[nodiscard]] std::int16_t GetMousePointer() const override { return m_mousePointer; }
    void SetMousePointer(std::int16_t pointer) override { m_mousePointer = pointer; }
    [[nodiscard]] std::shared_ptr<Picture> GetMouseIcon() const override { return m_mouseIcon; }
    void SetMouseIcon(std::shared_ptr<Picture> icon) override { m_mouseIcon = std::move(icon); }

    // How often Refresh was asked for.
    [[nodiscard]] int GetRepaintCount() const { return m_repaints; }

private:
    // Largest first, so that the editor packs into few bytes.
    EditorListener& m_listener;
    Text m_toolTipText;
    std::shared_ptr<Font> m_font;
    std::shared_ptr<Picture> m_mouseIcon;
    Rect m_geometry;
    OleColor m_backColor = static_cast<OleColor>(0x80000005u);  // window
    OleColor m_foreColor = static_cast<OleColor>(0x80000008u);  // window text
    std::int32_t m_whatsThisHelpId = 0;
    int m_repaints = 0;
    std::int16_t m_mousePointer = 0;
    bool m_visible;
    bool m_designVisible;  // the rest of the design is the model's
    bool m_border;
    bool m_enabled = true;
    bool m_rightToLeft = false;
    bool m_inPlace = false;  // made in its container's storage (MakeIn): nothing to free
};

}  // namespace vornel
