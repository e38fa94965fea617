// QtTextEditor: one of the control's editors on Qt, shown by an EditorView (qt/editor_view.h)
// while the control shows it: on one line (Text1(0), Text2) or on several (Text1(1)).
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <new>
#include <optional>

#include "control/key_delivery.h"
#include "control/undo_history.h"
#include "platform/text_editor.h"
#include "qt/units.h"

class QContextMenuEvent;
class QDropEvent;
class QMimeData;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QWidget;

namespace vornel {
class Ostrel;
class RuntimeError;
}  // namespace vornel

namespace vornel::qt {

class EditorView;
class QtTextEditor;

// What an editor needs of the control's widget it lives in.
class EditorHost {
public:
    // The parent of the editors' widgets.
    [[nodiscard]] virtual QWidget& GetSurface() = 0;
    [[nodiscard]] virtual Ostrel& GetControl() = 0;
    // Where the editors' notifications go (the control), and the font a new editor has.
    [[nodiscard]] virtual EditorListener& GetListener() = 0;
    [[nodiscard]] virtual std::shared_ptr<Font> GetNewEditorFont() = 0;
    [[nodiscard]] virtual Units GetUnits() const = 0;
    // The control's inner size: where its editors lie, unless one was moved elsewhere.
    [[nodiscard]] virtual Size GetInnerSize() const = 0;
    // The editor's visibility (as the control sets it) or its focus changed: the widget decides
    // which editor widget to show on top.
    virtual void OnEditorVisibilityChanged() = 0;
    // Puts an editor's new widget in the window's tab order where the control stands.
    virtual void PlaceInTabOrder(QWidget& editorWidget) = 0;
    // Gives an editor's new widget the accessible name and description the control's editors
    // have (see qt/accessibility.h).
    virtual void DescribeWidget(QWidget& editorWidget) = 0;
    // A runtime error raised while the control handled a notification that has no caller to
    // take it (a key, a focus change): the host of the widget is told, nothing is thrown.
    virtual void ReportError(const RuntimeError& error) = 0;
    // A command chosen from an editor's context menu.
    virtual void RunEditCommand(EditCommand command) = 0;
    // A text the user gives an editor otherwise than by keys (a drop, a middle-button paste of
    // the X11 selection): pasted as Ctrl+V pastes.
    virtual void PasteText(const Text& text) = 0;
    // The editor hands the user's input (a key, a click, the focus, an input method) to the
    // control: what the control changes until AfterNotification is the user's doing.
    virtual void BeforeNotification() = 0;
    // The control has handled a notification of an editor: values it announces only as they
    // change (the converted amount, the text) are compared now.
    virtual void AfterNotification() = 0;

protected:
    ~EditorHost() = default;
};

// The editor is a view of its model (EditorModel: the text, caret and selection, with the
// editing settings), and keeps the other values the control stores in it (colours, font, ...);
// its widget, while it has one, paints them. The widget never edits by itself: every key goes
// to the control's key entry (which moves the model's caret too), a drop and a middle-button
// paste are pasted as Ctrl+V pastes, and its context menu is the control's. What the user
// selects with the mouse goes to the model.
class QtTextEditor final : public TextEditor {
public:
    QtTextEditor(EditorId id, const EditorDesign& design, EditorHost& host);
    ~QtTextEditor() override;
    // An editor made in storage of its container's (`place`, sizeof(QtTextEditor) bytes
    // aligned for it), which outlives it: deleting it ends it and frees nothing, so that a
    // control and its editors take one allocation.
    [[nodiscard]] static std::unique_ptr<QtTextEditor> MakeIn(void* place, EditorId id,
                                                              const EditorDesign& design,
                                                              EditorHost& host);
    static void operator delete(QtTextEditor* editor, std::destroying_delete_t);
    QtTextEditor(const QtTextEditor&) = delete;
    QtTextEditor& operator=(const QtTextEditor&) = delete;

    [[nodiscard]] EditorListener& GetListener() const override { return m_host.GetListener(); }

    // ---- The widget -----------------------------------------------------------------------

    // The editor's widget, or null while it has none.
    [[nodiscard]] QWidget* GetWidget() const;
    [[nodiscard]] EditorView* GetView() const { return m_widget; }
    // Creates the widget when there is none, showing every value the editor holds.
    EditorView& EnsureWidget();
    [[nodiscard]] EditorHost& GetHost() const { return m_host; }
    // Shows the widget on top of the others, or behind them (`onTop` false: an editor the
    // control hides keeps showing while it has the focus, under the shown one, so that it can
    // lose the focus as the user expects), or lets it go: a hidden editor holds no widget, its
    // values (the selection too) staying in the editor. Not from inside the widget's own events.
    enum class Placement : std::uint8_t { kHidden, kBehind, kOnTop };
    void Place(Placement placement);
    // Whether the widget has the keyboard focus, in the control's sense: a focus taken away by
    // a popup (the context menu) is still the editor's.
    [[nodiscard]] bool HasFocus() const { return m_hasFocus; }
    // Lays the widget out again and sets its font and colours afresh (the screen's DPI or the
    // surface's palette changed).
    void ApplyGeometry();
    void ApplyColors();
    void ApplyFont();

    // ---- Notifications from the widget (editor_view.h) ------------------------------------

    // Hands the key to the control (the whole key: down, its characters, up); returns false for
    // a key the widget leaves to its window (Enter, in a dialog with a default button).
    bool HandleKeyPress(const QKeyEvent& event);
    void HandleFocusIn(const QFocusEvent& event);
    void HandleFocusOut(const QFocusEvent& event);
    // Raises the control's MouseDown, MouseMove or MouseUp for `event` (positions in the
    // editor's pixels), and nothing else: no click, no focus, no caret.
    enum class Mouse : std::uint8_t { kDown, kMove, kUp };
    void NotifyMouse(Mouse kind, const QMouseEvent& event);
    // The widget's mouse events: the notifications above, and a click after a left press and
    // release inside the widget. The widget's own handling (caret, selection) follows.
    // Press and move return false when the widget's own handling is not to run: a press in the
    // selection may start dragging it out, the middle button pastes the X11 selection.
    bool HandleMousePress(const QMouseEvent& event);
    bool HandleMouseMove(const QMouseEvent& event);
    // Before the widget's own handling of a release: returns false when the editor took it (the
    // middle button's paste, a click in the selection that did not drag).
    bool TakeMouseRelease(const QMouseEvent& event);
    void HandleMouseRelease(const QMouseEvent& event);
    // A text dragged over the editor, and dropped: pasted at the drop as Ctrl+V pastes (judged
    // whole). A selection dragged within the editor moves there.
    [[nodiscard]] bool AcceptsDrop(const QMimeData* data) const;
    void HandleDrop(QDropEvent& event);
    void HandleDoubleClick();
    void HandleClick();
    // The editor's own context menu: the control's undo, redo, cut, copy and paste.
    void HandleContextMenu(const QContextMenuEvent& event);
    // An input method composes or commits text. The composition shows in the widget (through
    // `show`) at the start of the selection and is no part of the text: the selection it is
    // typed over stays until the commit, which is typed character by character as keys would
    // type it, after selecting what the input method replaces; a cancelled composition leaves
    // the selection as it was.
    void HandleInputMethod(const QInputMethodEvent& event,
                           const std::function<void(QInputMethodEvent&)>& show);
    // While an input method composes: the selection the composition is typed over.
    [[nodiscard]] std::optional<Selection> GetComposition() const {
        return GetExtras().composition;
    }
    // The user selects text (a script's `select`): clamped to the text, no notification.
    void UserSelect(std::int32_t start, std::int32_t length);

    // ---- TextEditor ------------------------------------------------------------------------

    [[nodiscard]] bool IsVisible() const override { return m_visible; }
    void SetVisible(bool visible) override;
    [[nodiscard]] Rect GetGeometry() const override;
    void Move(const Rect& rect) override;
    void Refresh() override;
    [[nodiscard]] Text GetToolTipText() const override { return GetExtras().toolTipText; }
    void SetToolTipText(TextView text) override;
    [[nodiscard]] OleColor GetBackColor() const override { return GetExtras().backColor; }
    void SetBackColor(OleColor color) override;
    [[nodiscard]] OleColor GetForeColor() const override { return GetExtras().foreColor; }
    void SetForeColor(OleColor color) override;
    [[nodiscard]] bool IsEnabled() const override { return m_enabled; }
    void SetEnabled(bool enabled) override;
    [[nodiscard]] std::shared_ptr<Font> GetFont() const override;
    void SetFont(std::shared_ptr<Font> font) override;
    [[nodiscard]] std::int32_t GetWhatsThisHelpID() const override {
        return GetExtras().whatsThisHelpId;
    }
    void SetWhatsThisHelpID(std::int32_t id) override { (void)Store(&Extras::whatsThisHelpId, id); }
    [[nodiscard]] bool IsRightToLeft() const override { return GetExtras().rightToLeft; }
    void SetRightToLeft(bool rightToLeft) override;
    [[nodiscard]] std::int16_t GetMousePointer() const override { return GetExtras().mousePointer; }
    void SetMousePointer(std::int16_t pointer) override;
    [[nodiscard]] std::shared_ptr<Picture> GetMouseIcon() const override {
        return GetExtras().mouseIcon;
    }
    void SetMouseIcon(std::shared_ptr<Picture> icon) override;

private:
    // EditorModel: the model changed; the widget shows it.
    void OnTextReplaced(std::int32_t start, std::int32_t removed, std::int32_t inserted) override;
    void OnSelectionChanged() override;
    void OnPasswordCharChanged() override;
    [[nodiscard]] const Text& ModelText() const { return GetModel().GetText(); }

    // The position in the text at `point` (the widget's coordinates).
    [[nodiscard]] std::int32_t PositionAt(const QPoint& point) const;
    // Drags the selection out: a copy, or a move where a cut would be allowed.
    void DragSelection();

    // Types an input method's commit as one key (an empty one: a backspace).
    void TypeCommitted(const QString& text);
    // Hands `key` to the control at the widget's boundary.
    void Deliver(const Keystroke& key);
    void ApplyCursor();

    // What an editor holds once it differs from a new editor (most never do), kept apart so that
    // the three editors of a control cost little.
    struct Extras {
        // The font set on the editor; a new editor has its container's (`fontSet` false).
        std::shared_ptr<Font> font;
        bool fontSet = false;
        // Where the editor was moved, when that is not over the whole control.
        std::optional<Rect> geometry;
        Text toolTipText;
        std::shared_ptr<Picture> mouseIcon;
        OleColor backColor = static_cast<OleColor>(0x80000005u);  // window
        OleColor foreColor = static_cast<OleColor>(0x80000008u);  // window text
        std::int32_t whatsThisHelpId = 0;
        std::int16_t mousePointer = 0;
        bool rightToLeft = false;
        // While an input method composes: the selection the composition is typed over.
        std::optional<Selection> composition;
    };
    [[nodiscard]] const Extras& GetExtras() const;
    // The extras to change; `value` is the new value of `field`: nothing is made for a value
    // a new editor has.
    template <class T>
    [[nodiscard]] bool Store(T Extras::*field, const T& value);

    // The small fields first: they take the room the model leaves at its end.
    bool m_visible : 1;
    bool m_enabled : 1 = true;
    bool m_hasFocus : 1 = false;
    // A left-button press started in the widget: its release is a click.
    bool m_pressed : 1 = false;
    // Made in its container's storage (MakeIn): nothing to free.
    bool m_inPlace : 1 = false;
    EditorHost& m_host;
    std::unique_ptr<Extras> m_extras;
    EditorView* m_widget = nullptr;  // a child of the surface, deleted with the editor
};

}  // namespace vornel::qt
