// QuickTextEditor: one of the control's editors on Qt Quick, shown through a TextField
// (Text1(0), Text2) or a TextArea (Text1(1)) of Qt Quick Controls made as the editor shows.
#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>

#include "control/key_delivery.h"
#include "platform/text_editor.h"
#include "qt/units.h"

class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QQmlEngine;

namespace vornel {
class Ostrel;
class RuntimeError;
}  // namespace vornel

namespace vornel::quick {

class QuickTextEditor;

// What an editor needs of the field it lives in.
class EditorHost {
public:
    // The item the editors' items are children of, and the engine they are made in.
    [[nodiscard]] virtual QQuickItem& GetSurface() = 0;
    [[nodiscard]] virtual QQmlEngine* GetEngine() = 0;
    [[nodiscard]] virtual Ostrel& GetControl() = 0;
    [[nodiscard]] virtual EditorListener& GetListener() = 0;
    [[nodiscard]] virtual std::shared_ptr<Font> GetNewEditorFont() = 0;
    [[nodiscard]] virtual qt::Units GetUnits() const = 0;
    [[nodiscard]] virtual Size GetInnerSize() const = 0;
    // The editor's visibility or focus changed: the field decides which editor item shows.
    virtual void OnEditorVisibilityChanged() = 0;
    // Gives the editor's item the accessible name and description of the control's editors
    // (editor.ShowAccessibleTexts).
    virtual void DescribeItem(QuickTextEditor& editor) = 0;
    // A runtime error while the control handled a notification that has no caller.
    virtual void ReportError(const RuntimeError& error) = 0;
    // Around the control's handling of a notification of an editor (the user's input).
    virtual void BeforeNotification() = 0;
    virtual void AfterNotification() = 0;
    // The editor's item lost the focus to something else than a popup or another window.
    virtual void OnEditorLeft() = 0;
    // The implicit size of the editor's item changed (or it was made).
    virtual void OnEditorImplicitSize(QQuickItem& item) = 0;

protected:
    ~EditorHost() = default;
};

// Sees the editor item's events before the item does, and its selection as the user moves it.
class EditorItemFilter final : public QObject {
    Q_OBJECT
public:
    explicit EditorItemFilter(QuickTextEditor& editor) : m_editor(editor) {}
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Sends `event` to the item past the filter (what the item shows of a composition).
    void Forward(QObject* item, QEvent& event);

public Q_SLOTS:
    void OnSelectionMoved();
    void OnHoveredChanged();

private:
    QuickTextEditor& m_editor;
    bool m_forwarding = false;
};

// A view of the editor's model (text, caret, selection, PasswordChar) in its item while it has
// one, keeping the editor's other values (colours, font, geometry, ...) itself. The item never
// edits the text or moves the caret by itself: every key goes to the control's key deliverer,
// and the item shows what the model then holds. What the user selects with the mouse goes to
// the model.
class QuickTextEditor final : public TextEditor {
public:
    QuickTextEditor(EditorId id, const EditorDesign& design, EditorListener& listener,
                    EditorHost& host);
    ~QuickTextEditor() override;
    QuickTextEditor(const QuickTextEditor&) = delete;
    QuickTextEditor& operator=(const QuickTextEditor&) = delete;

    [[nodiscard]] EditorListener& GetListener() const override { return m_listener; }

    // ---- The item -----------------------------------------------------------------------------

    // The editor's item (a TextField or TextArea), or null while it has none.
    [[nodiscard]] QQuickItem* GetItem() const { return m_item.data(); }
    // Makes the item when there is none, showing every value the editor holds; null when the
    // field has no QML engine to make it in.
    QQuickItem* EnsureItem();
    // Shows the item on top of the others, behind them (an editor the control hides keeps
    // showing while it has the focus), or lets it go: a hidden editor holds no item.
    enum class Placement : std::uint8_t { kHidden, kBehind, kOnTop };
    void Place(Placement placement);
    // Lets the item go (the field goes, or the editor hides).
    void DropItem();
    [[nodiscard]] bool HasFocus() const { return m_hasFocus; }
    // Lays the item out again and gives it the editor's font and colours afresh.
    void ApplyGeometry();
    void ApplyFont();
    void ApplyMirroring(bool mirrored);
    // What the item shows of the text (line breaks as the text input keeps them).
    [[nodiscard]] QString DisplayText() const;
    // The item's accessible name and description (its Accessible attached properties).
    void ShowAccessibleTexts(const QString& name, const QString& description);
    // The text of the item's ToolTip, empty while it has none.
    [[nodiscard]] QString ShownToolTip() const;

    // ---- Notifications from the item ----------------------------------------------------------

    // Hands the key to the control; true when the item's own handling should run instead (Tab
    // and Shift+Tab move the focus).
    bool HandleKeyPress(const QKeyEvent& event);
    void HandleFocusIn();
    void HandleFocusOut(const QFocusEvent& event);
    enum class Mouse : std::uint8_t { kDown, kMove, kUp };
    // Raises MouseDown, MouseMove or MouseUp (positions in the item's pixels), and nothing else.
    void NotifyMouse(Mouse kind, const QMouseEvent& event);
    void HandleMousePress(const QMouseEvent& event);
    void HandleMouseRelease(const QMouseEvent& event);
    void HandleClick();
    void HandleDoubleClick();
    // An input method's commit is typed character by character as keys would type it, after
    // selecting what it replaces; the composition shows in the item only (returns true to let
    // the item show `event` itself).
    bool HandleInputMethod(const QInputMethodEvent& event);
    // The user selects text (a script's `select`): the model's selection, no notification.
    void UserSelect(std::int32_t start, std::int32_t length);
    // The item's selection moved by the user's mouse: the model takes it.
    void TakeItemSelection();
    // The pointer came over the item or left it: the tooltip shows while it is over the item.
    void ShowToolTip();

    // ---- TextEditor ---------------------------------------------------------------------------

    [[nodiscard]] bool IsVisible() const override { return m_visible; }
    void SetVisible(bool visible) override;
    [[nodiscard]] Rect GetGeometry() const override;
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
    [[nodiscard]] std::shared_ptr<Font> GetFont() const override;
    void SetFont(std::shared_ptr<Font> font) override;
    [[nodiscard]] std::int32_t GetWhatsThisHelpID() const override { return m_whatsThisHelpId; }
    void SetWhatsThisHelpID(std::int32_t id) override { m_whatsThisHelpId = id; }
    [[nodiscard]] bool IsRightToLeft() const override { return m_rightToLeft; }
    void SetRightToLeft(bool rightToLeft) override;
    [[nodiscard]] std::int16_t GetMousePointer() const override { return m_mousePointer; }
    void SetMousePointer(std::int16_t pointer) override;
    [[nodiscard]] std::shared_ptr<Picture> GetMouseIcon() const override { return m_mouseIcon; }
    void SetMouseIcon(std::shared_ptr<Picture> icon) override;

private:
    [[nodiscard]] std::int32_t ToDisplay(std::int32_t position) const;
    [[nodiscard]] std::int32_t FromDisplay(std::int32_t position) const;
    // EditorModel: the model changed; the item shows it.
    void OnTextReplaced(std::int32_t start, std::int32_t removed, std::int32_t inserted) override;
    void OnSelectionChanged() override { ShowSelection(); }
    void OnPasswordCharChanged() override { ApplyPasswordChar(); }

    void Deliver(const Keystroke& key);
    void ShowText();
    void ShowSelection();
    void ApplyColors();
    void ApplyCursor();
    void ApplyToolTip();
    void ApplyPasswordChar();
    void TypeCommitted(const QString& text);

    EditorListener& m_listener;
    EditorHost& m_host;
    EditorItemFilter m_filter;
    QPointer<QQuickItem> m_item;
    // The item's attached Accessible and ToolTip objects (the ToolTip's made with the first
    // tooltip text); both go with the item.
    QPointer<QObject> m_accessible;
    QPointer<QObject> m_toolTip;
    std::optional<Rect> m_geometry;  // where the editor was moved, when not over the control
    Text m_toolTipText;
    std::shared_ptr<Font> m_font;  // null: the container's
    std::shared_ptr<Picture> m_mouseIcon;
    OleColor m_backColor = static_cast<OleColor>(0x80000005u);  // window
    OleColor m_foreColor = static_cast<OleColor>(0x80000008u);  // window text
    std::int32_t m_whatsThisHelpId = 0;
    std::int16_t m_mousePointer = 0;
    // While an input method composes: the selection the composition is typed over.
    std::optional<Selection> m_composition;
    Alignment m_alignment;
    bool m_visible;
    bool m_enabled = true;
    bool m_rightToLeft = false;
    bool m_hasFocus = false;
    bool m_showing = false;  // the editor itself writes into the item
    bool m_pressed = false;  // a left press started in the item: its release is a click
};

}  // namespace vornel::quick
