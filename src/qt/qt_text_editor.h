// QtTextEditor: one of the control's editors on Qt, a QLineEdit (Text1(0), Text2) or a
// QPlainTextEdit (Text1(1)) that is created the first time the editor is shown.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "control/key_delivery.h"
#include "control/undo_history.h"
#include "platform/text_editor.h"
#include "qt/units.h"

class QContextMenuEvent;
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

class QtTextEditor;

// What an editor needs of the control's widget it lives in.
class EditorHost {
public:
    // The parent of the editors' widgets.
    [[nodiscard]] virtual QWidget& GetSurface() = 0;
    [[nodiscard]] virtual Ostrel& GetControl() = 0;
    [[nodiscard]] virtual Units GetUnits() const = 0;
    // The editor's visibility (as the control sets it) or its focus changed: the widget decides
    // which editor widget to show on top.
    virtual void OnEditorVisibilityChanged() = 0;
    // A runtime error raised while the control handled a notification that has no caller to
    // take it (a key, a focus change): the host of the widget is told, nothing is thrown.
    virtual void ReportError(const RuntimeError& error) = 0;
    // Cut, copy or paste chosen from an editor's context menu.
    virtual void RunClipboardCommand(ClipboardCommand command) = 0;
    // Undo or redo chosen from an editor's context menu.
    virtual void RunHistoryCommand(HistoryCommand command) = 0;
    // The control has handled a notification of an editor: values it announces only as they
    // change (the converted amount) are compared now.
    virtual void AfterNotification() = 0;

protected:
    ~EditorHost() = default;
};

// The editor keeps every value the control stores in it (text, selection, colours, ...) as the
// headless editor does, and shows them in its widget while it has one. The text is the editor's
// own, exactly as written; the widget only shows it and never edits it by itself: every key
// goes to the control's key deliverer, the widget's clipboard shortcuts, undo, drops and
// middle-button paste are switched off, and its context menu's undo, redo, cut, copy and paste
// are the control's. The selection is the widget's while it has one, so that the user's clicks
// and arrow keys move it.
class QtTextEditor final : public TextEditor {
public:
    QtTextEditor(EditorId id, const EditorDesign& design, EditorListener& listener,
                 EditorHost& host, std::shared_ptr<Font> font);
    ~QtTextEditor() override;
    QtTextEditor(const QtTextEditor&) = delete;
    QtTextEditor& operator=(const QtTextEditor&) = delete;

    [[nodiscard]] EditorId GetId() const { return m_id; }
    [[nodiscard]] EditorListener& GetListener() const { return m_listener; }

    // ---- The widget -----------------------------------------------------------------------

    // The editor's widget, or null while it has none.
    [[nodiscard]] QWidget* GetWidget() const { return m_widget; }
    // Creates the widget when there is none, showing every value the editor holds.
    QWidget& EnsureWidget();
    // Shows the widget on top of the others, or behind them (`onTop` false: an editor the
    // control hides keeps showing while it has the focus, under the shown one, so that it can
    // lose the focus as the user expects), or hides it.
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
    // The accessible name and description of the widget (see qt/accessibility.h), kept while
    // there is none.
    void SetAccessibleTexts(const QString& name, const QString& description);

    // ---- Notifications from the widget (editor_widget.h) ----------------------------------

    // Hands the key to the control; returns true when the widget's own handling should run
    // too (a key that types nothing and only moves the caret or the selection).
    bool HandleKeyPress(const QKeyEvent& event);
    void HandleKeyRelease(const QKeyEvent& event);
    void HandleFocusIn(const QFocusEvent& event);
    void HandleFocusOut(const QFocusEvent& event);
    // Raises the control's MouseDown, MouseMove or MouseUp for `event` (positions in the
    // editor's pixels), and nothing else: no click, no focus, no caret.
    enum class Mouse : std::uint8_t { kDown, kMove, kUp };
    void NotifyMouse(Mouse kind, const QMouseEvent& event);
    // The widget's mouse events: the notifications above, and a click after a left press and
    // release inside the widget. The widget's own handling (caret, focus) follows.
    void HandleMousePress(const QMouseEvent& event);
    void HandleMouseMove(const QMouseEvent& event);
    void HandleMouseRelease(const QMouseEvent& event);
    void HandleDoubleClick();
    void HandleClick();
    // The editor's own context menu: the control's undo, redo, cut, copy and paste.
    void HandleContextMenu(const QContextMenuEvent& event);
    // An input method composes or commits text. The composition shows in the widget (through
    // `show`, the widget's own handling) and is no part of the text: the selection it is typed
    // over stays until the commit, which is typed character by character as keys would type
    // it, after selecting what the input method replaces; a cancelled composition leaves the
    // selection as it was.
    void HandleInputMethod(const QInputMethodEvent& event,
                           const std::function<void(QInputMethodEvent&)>& show);
    // The user selects text (a script's `select`): clamped to the text, no notification.
    void UserSelect(std::int32_t start, std::int32_t length);
    // The widget's text was changed by a path of its own (a drag moving text out of it): the
    // editor's text is shown again.
    void HandleUnexpectedEdit();

    // ---- TextEditor ------------------------------------------------------------------------

    [[nodiscard]] const Text& GetText() const override { return m_text; }
    void SetText(TextView text) override;
    [[nodiscard]] Selection GetSelection() const override;
    void SetSelStart(std::int32_t start) override;
    void SetSelLength(std::int32_t length) override;
    [[nodiscard]] Text GetSelText() const override;
    void SetSelText(TextView text) override;
    [[nodiscard]] bool IsVisible() const override { return m_visible; }
    void SetVisible(bool visible) override;
    [[nodiscard]] Rect GetGeometry() const override { return m_geometry; }
    void Move(const Rect& rect) override;
    void Refresh() override;
    [[nodiscard]] Text GetToolTipText() const override { return m_toolTipText; }
    void SetToolTipText(TextView text) override;
    [[nodiscard]] OleColor GetBackColor() const override { return m_backColor; }
    void SetBackColor(OleColor color) override;
    [[nodiscard]] OleColor GetForeColor() const override { return m_foreColor; }
    void SetForeColor(OleColor color) override;
    [[nodiscard]] bool IsEnabled() const override { return m_enabled; }
    void SetEnabled(bool enabled) override;
    [[nodiscard]] std::shared_ptr<Font> GetFont() const override { return m_font; }
    void SetFont(std::shared_ptr<Font> font) override;
    [[nodiscard]] std::int32_t GetWhatsThisHelpID() const override { return m_whatsThisHelpId; }
    void SetWhatsThisHelpID(std::int32_t id) override { m_whatsThisHelpId = id; }
    [[nodiscard]] bool IsRightToLeft() const override { return m_rightToLeft; }
    void SetRightToLeft(bool rightToLeft) override;
    [[nodiscard]] Text GetPasswordChar() const override;
    void SetPasswordChar(TextView passwordChar) override;
    [[nodiscard]] std::int16_t GetMousePointer() const override { return m_mousePointer; }
    void SetMousePointer(std::int16_t pointer) override;
    [[nodiscard]] std::shared_ptr<Picture> GetMouseIcon() const override { return m_mouseIcon; }
    void SetMouseIcon(std::shared_ptr<Picture> icon) override;
    [[nodiscard]] std::int32_t GetMaxLength() const override { return m_maxLength; }
    void SetMaxLength(std::int32_t maxLength) override;
    [[nodiscard]] bool IsLocked() const override { return m_locked; }
    void SetLocked(bool locked) override { m_locked = locked; }

private:
    // The text as the widget shows it, and positions between the two: a QPlainTextEdit keeps
    // a carriage return and line feed pair as one line break.
    [[nodiscard]] QString DisplayText() const;
    [[nodiscard]] std::int32_t ToDisplay(std::int32_t position) const;
    [[nodiscard]] std::int32_t FromDisplay(std::int32_t position) const;

    // Replaces `length` characters at `start` with `with`, leaves `selection`, shows it and
    // raises the change notification.
    void Replace(std::int32_t start, std::int32_t length, TextView with, Selection selection);
    // Types an input method's commit, each character as its key would (an empty one: a
    // backspace).
    void TypeCommitted(const QString& text);
    // Shows the editor's text and selection in the widget.
    void ShowText();
    void ShowSelection(Selection selection);
    void ShowReplacement(std::int32_t start, std::int32_t length, TextView with);
    void ApplyCursor();
    void ApplyPasswordChar();

    EditorListener& m_listener;
    EditorHost& m_host;
    Text m_text;
    Text m_toolTipText;
    QString m_accessibleName;
    QString m_accessibleDescription;
    std::shared_ptr<Font> m_font;
    std::shared_ptr<Picture> m_mouseIcon;
    // Where a QPlainTextEdit shows one break for two characters: the model positions of each
    // carriage return that a line feed follows. Empty for every other text.
    std::vector<std::int32_t> m_collapsedBreaks;
    QWidget* m_widget = nullptr;  // a child of the surface, deleted with the editor
    EditorDesign m_design;
    Rect m_geometry;
    Selection m_selection;                                      // while there is no widget
    OleColor m_backColor = static_cast<OleColor>(0x80000005u);  // window
    OleColor m_foreColor = static_cast<OleColor>(0x80000008u);  // window text
    std::int32_t m_whatsThisHelpId = 0;
    std::int32_t m_maxLength = 0;
    // The key that went down last, for its key-up.
    int m_downQtKey = 0;
    std::int16_t m_downCode = 0;
    std::int16_t m_downShift = 0;
    std::int16_t m_mousePointer = 0;
    char16_t m_passwordChar = u'\0';  // none
    EditorId m_id;
    bool m_visible;
    bool m_enabled = true;
    bool m_rightToLeft = false;
    bool m_locked = false;
    bool m_hasFocus = false;
    // True while the editor itself writes into the widget.
    bool m_showing = false;
    // A left-button press started in the widget: its release is a click.
    bool m_pressed = false;
    // While an input method composes: the selection the composition is typed over.
    std::optional<Selection> m_composition;
};

}  // namespace vornel::qt
