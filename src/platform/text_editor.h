// One text-editor widget of the container, and the listener that receives its notifications.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/editor_basics.h"
#include "platform/editor_model.h"
#include "platform/object.h"
#include "runtime/core_export.h"
#include "runtime/text.h"

namespace vornel {

// In the control's own units (twips).
struct Rect {
    // The top left corner, in the container, and the size.
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const Rect&, const Rect&) = default;
};

// A 32-bit OLE colour; system colours have the high bit set (0x80000005 is the window colour).
using OleColor = std::int32_t;

// What the control needs of one editor widget. A value the editor refuses raises a
// RuntimeError (Invalid property value, 380) and leaves the editor unchanged.
//
// Every editor is a view of its EditorModel, which holds the text, the caret and the selection
// with MaxLength, PasswordChar and Locked, and raises the change notification: a container's
// editor shows the model and keeps no copy of its own (the model is its base). What typing, the
// caret keys, Delete, cut, copy and paste do is decided by the control with the model's keys and
// the editing rules (text_editing.h). A container that wraps a real widget therefore:
// - hands every key to the control (Ostrel::DeliverKey) and lets the widget act on none itself;
// - switches off every way the widget has of its own to change the text or the selection past
//   the model: its shortcuts, its context menu, middle-button paste, drops, and its undo;
// - shows the model's text and selection, told of their changes through EditorModel's
//   OnTextReplaced, OnSelectionChanged and OnPasswordCharChanged, and hands what the user
//   selects with the mouse to the model (EditorModel::Select).
class VORNEL_CORE_EXPORT TextEditor : public EditorModel {
public:
    ~TextEditor() override = default;

    // The text, selection and editing settings are the model's, this editor's base.
    [[nodiscard]] EditorModel& GetModel() { return *this; }
    [[nodiscard]] const EditorModel& GetModel() const { return *this; }

    // Whether it is shown, where it lies in the container (in twips) and its repainting: the
    // control lays out and shows its three editors through these.
    [[nodiscard]] virtual bool IsVisible() const = 0;
    virtual void SetVisible(bool visible) = 0;
    [[nodiscard]] virtual Rect GetGeometry() const = 0;
    virtual void Move(const Rect& rect) = 0;
    virtual void Refresh() = 0;

    // The widget's own settings, which the control's delegated properties (ToolTipText,
    // BackColor, ForeColor, Enabled, Font, WhatsThisHelpID, RightToLeft, MousePointer,
    // MouseIcon) read and write.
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
    // An editor of the control, `id`, with its fixed settings (the container's CreateEditor).
    TextEditor(EditorId id, const EditorDesign& design) : EditorModel(id, design) {}
};

namespace editing {

// The snapshot of `editor` as it is now; it views the editor's text, so it is valid until the
// editor's next write.
[[nodiscard]] inline EditorSnapshot Snapshot(const TextEditor& editor) {
    return editor.GetModel().Snapshot();
}

}  // namespace editing

}  // namespace vornel
