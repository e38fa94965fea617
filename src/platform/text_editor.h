// One text-editor widget of the container, and the listener that receives its notifications.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/object.h"
#include "runtime/text.h"

namespace vornel {

// The three constituent editors of a control.
enum class EditorId : std::uint8_t {
    kText1Single = 0,  // Text1(0): single-line
    kText1Multi = 1,   // Text1(1): multi-line
    kText2 = 2,        // Text2: right-aligned, for numbers and amounts
};

// Positions count characters (UTF-16 units) from 0.
struct Selection {
    std::int32_t start = 0;
    std::int32_t length = 0;

    friend bool operator==(const Selection&, const Selection&) = default;
};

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

// Receives an editor's notifications. Implemented by the control; every call is synchronous and
// runs to completion before the editor goes on. Arguments passed by reference may be changed:
// the editor uses what the listener leaves (a key-press code of 0 drops the key).
class EditorListener {
public:
    // The editor's text was written, by the user or by program (also by the control itself,
    // re-entrantly, from inside its own handlers), even when the text did not change.
    virtual void OnChange(EditorId id) = 0;
    virtual void OnGotFocus(EditorId id) = 0;
    virtual void OnLostFocus(EditorId id) = 0;
    virtual void OnClick(EditorId id) = 0;
    virtual void OnDblClick(EditorId id) = 0;
    // The three key notifications. Containers do not call them one by one: Ostrel::DeliverKey
    // runs them in their order, with the control's own key handling between them.
    virtual void OnKeyDown(EditorId id, std::int16_t& keyCode, std::int16_t& shift) = 0;
    // Before the character is inserted: the code is in the 8-bit character set.
    virtual void OnKeyPress(EditorId id, std::int16_t& keyAscii) = 0;
    virtual void OnKeyUp(EditorId id, std::int16_t& keyCode, std::int16_t& shift) = 0;
    virtual void OnMouseDown(EditorId id, std::int16_t& button, std::int16_t& shift, float& x,
                             float& y) = 0;
    virtual void OnMouseMove(EditorId id, std::int16_t& button, std::int16_t& shift, float& x,
                             float& y) = 0;
    virtual void OnMouseUp(EditorId id, std::int16_t& button, std::int16_t& shift, float& x,
                           float& y) = 0;

protected:
    ~EditorListener() = default;
};

// What the control needs of one editor widget. A value the editor refuses raises a
// RuntimeError (Invalid property value, 380) and leaves the editor unchanged.
//
// The editor edits by no rules of its own: what typing, cut, copy and paste do is decided by the
// control with the editing rules (text_editing.h) and reaches the text through SetText and
// SetSelText. A container that wraps a real widget therefore:
// - hands every key to the control (Ostrel::DeliverKey, or its three steps) and does not let the
//   widget insert the key's character itself; the control inserts it through SetSelText.
//   Keys that type nothing (caret movement) may be left to the widget;
// - switches off every way the widget has of its own to change the text past the control: its
//   clipboard shortcuts (Ctrl+X, Ctrl+C, Ctrl+V, Shift+Delete, Ctrl+Insert, Shift+Insert), its
//   context menu's cut, paste and delete, middle-button paste, drops, and its undo and redo. The
//   control performs Ctrl+X, Ctrl+C and Ctrl+V in its key preview; a widget that also acts on
//   them pastes a second time and lets in what the field's rules refuse;
// - stores MaxLength and Locked and applies neither to writes by program: SetText and SetSelText
//   write exactly the text given (the control cuts what it inserts to MaxLength itself), and a
//   locked widget may look read-only but still takes them;
// - reports OnChange once for every write of the text, by program (SetText, SetSelText) or by an
//   edit left to the widget, before the write returns, also when the text stays the same; a
//   change of the selection alone is not reported.
class TextEditor {
public:
    virtual ~TextEditor() = default;

    // The current text; the reference stays valid until the next write.
    [[nodiscard]] virtual const Text& GetText() const = 0;
    // Replaces the text; the caret goes to 0 with nothing selected.
    virtual void SetText(TextView text) = 0;

    [[nodiscard]] virtual Selection GetSelection() const = 0;
    // Below 0 raises 380; beyond the text puts the caret at the end. Leaves nothing selected
    // (set the length afterwards).
    virtual void SetSelStart(std::int32_t start) = 0;
    // Below 0 raises 380; beyond the end selects to the end.
    virtual void SetSelLength(std::int32_t length) = 0;
    [[nodiscard]] virtual Text GetSelText() const = 0;
    // Replaces the selection with exactly `text` (one write, one OnChange); the caret goes after
    // the inserted text with nothing selected.
    virtual void SetSelText(TextView text) = 0;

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
    // Empty for none; more than one character raises 380.
    [[nodiscard]] virtual Text GetPasswordChar() const = 0;
    virtual void SetPasswordChar(TextView passwordChar) = 0;
    [[nodiscard]] virtual std::int16_t GetMousePointer() const = 0;
    virtual void SetMousePointer(std::int16_t pointer) = 0;
    [[nodiscard]] virtual std::shared_ptr<Picture> GetMouseIcon() const = 0;
    virtual void SetMouseIcon(std::shared_ptr<Picture> icon) = 0;
    // 0 for no limit; below 0 raises 380. Stored for the editing rules, which limit typing with
    // it; the editor applies it to no write.
    [[nodiscard]] virtual std::int32_t GetMaxLength() const = 0;
    virtual void SetMaxLength(std::int32_t maxLength) = 0;
    // Stored for the editing rules, which let no key change a locked editor's text; the editor
    // still takes writes by program.
    [[nodiscard]] virtual bool IsLocked() const = 0;
    virtual void SetLocked(bool locked) = 0;
};

}  // namespace vornel
