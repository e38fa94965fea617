// One text-editor widget of the container, and the listener that receives its notifications.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/editor_basics.h"
#include "platform/editor_model.h"
#include "platform/object.h"
#include "runtime/text.h"

namespace vornel {

// In the control's own units (twips).
struct Rect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

enum class ScrollBars : std::uint8_t { kNone = 0, kHorizontal = 1, kVertical = 2, kBoth = 3 };
enum class Alignment : std::uint8_t { kLeft = 0, kRight = 1, kCenter = 2 };

// The fixed settings the control gives an editor when it is created.
struct EditorDesign {
    bool multiLine = false;
    ScrollBars scrollBars = ScrollBars::kNone;
    Alignment alignment = Alignment::kLeft;
    bool border = false;
    bool visible = true;
    TextView initialText;
};

// A 32-bit OLE colour; system colours have the high bit set (0x80000005 is the window colour).
using OleColor = std::int32_t;

// What the control needs of one editor widget. A value the editor refuses raises a
// RuntimeError (Invalid property value, 380) and leaves the editor unchanged.
//
// Every editor is a view of its EditorModel, which holds the text, the caret and the selection
// with MaxLength, PasswordChar and Locked, and raises the change notification: a container's
// editor shows the model and keeps no copy of its own. What typing, the caret keys, Delete, cut,
// copy and paste do is decided by the control with the model's keys and the editing rules
// (text_editing.h). A container that wraps a real widget therefore:
// - hands every key to the control (Ostrel::DeliverKey) and lets the widget act on none itself;
// - switches off every way the widget has of its own to change the text or the selection past
//   the model: its shortcuts, its context menu, middle-button paste, drops, and its undo;
// - shows the model's text and selection, told of their changes through EditorModel::View, and
//   hands what the user selects with the mouse to the model (EditorModel::Select).
class TextEditor {
public:
    virtual ~TextEditor() = default;
    TextEditor(const TextEditor&) = delete;
    TextEditor& operator=(const TextEditor&) = delete;

    [[nodiscard]] EditorModel& GetModel() { return m_model; }
    [[nodiscard]] const EditorModel& GetModel() const { return m_model; }

    // The text, selection and editing settings are the model's (see EditorModel).
    [[nodiscard]] const Text& GetText() const { return m_model.GetText(); }
    void SetText(TextView text) { m_model.SetText(text); }
    [[nodiscard]] Selection GetSelection() const { return m_model.GetSelection(); }
    void SetSelStart(std::int32_t start) { m_model.SetSelStart(start); }
    void SetSelLength(std::int32_t length) { m_model.SetSelLength(length); }
    [[nodiscard]] Text GetSelText() const { return m_model.GetSelText(); }
    void SetSelText(TextView text) { m_model.SetSelText(text); }
    [[nodiscard]] Text GetPasswordChar() const { return m_model.GetPasswordChar(); }
    void SetPasswordChar(TextView passwordChar) { m_model.SetPasswordChar(passwordChar); }
    [[nodiscard]] std::int32_t GetMaxLength() const { return m_model.GetMaxLength(); }
    void SetMaxLength(std::int32_t maxLength) { m_model.SetMaxLength(maxLength); }
    [[nodiscard]] bool IsLocked() const { return m_model.IsLocked(); }
    void SetLocked(bool locked) { m_model.SetLocked(locked); }

    [[nodiscard]] virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    [[nodiscard]] virtual Rect GetGeometry() const = 0;
    virtual void Move(const Rect& rect) = 0;
    virtual void Refresh() = 0;

    [[nodiscard]] virtual Text GetToolTipText() const = 0;
    virtual void SetToolTipText(TextView text) = 0;
    [[nodiscard]] virtual OleColor GetBackColor() const = 0;
    virtual void SetBackColor(OleColor color) = 0;
    [[nodiscard]] virtual OleColor GetForeColor() const = 0;
    virtual void SetForeColor(OleColor color) = 0;
    [[nodiscard]] virtual bool IsEnabled() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    [[nodiscard]] virtual std::shared_ptr<Font> GetFont() const = 0;
    virtual void SetFont(std::shared_ptr<Font> font) = 0;
    [[nodiscard]] virtual std::int32_t GetWhatsThisHelpID() const = 0;
    virtual void SetWhatsThisHelpID(std::int32_t id) = 0;
    [[nodiscard]] virtual bool IsRightToLeft() const = 0;
    virtual void SetRightToLeft(bool rightToLeft) = 0;
    [[nodiscard]] virtual std::int16_t GetMousePointer() const = 0;
    virtual void SetMousePointer(std::int16_t pointer) = 0;
    [[nodiscard]] virtual std::shared_ptr<Picture> GetMouseIcon() const = 0;
    virtual void SetMouseIcon(std::shared_ptr<Picture> icon) = 0;

protected:
    TextEditor(EditorId id, bool multiLine, TextView text, EditorListener& listener)
        : m_model(id, multiLine, text, listener) {}

private:
    EditorModel m_model;
};

namespace editing {

// The snapshot of `editor` as it is now; it views the editor's text, so it is valid until the
// editor's next write.
[[nodiscard]] inline EditorSnapshot Snapshot(const TextEditor& editor) {
    return editor.GetModel().Snapshot();
}

}  // namespace editing

}  // namespace vornel
