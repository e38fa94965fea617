#include "qt/qt_text_editor.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <utility>

#include "control/input_kind.h"
#include "control/ostrel.h"
#include "platform/key_codes.h"
#include "platform/text_editing.h"
#include "qt/colors.h"
#include "qt/cursors.h"
#include "qt/editor_view.h"
#include "qt/keys.h"
#include "qt/qt_objects.h"
#include "qt/qt_text.h"
#include "runtime/runtime_error.h"

namespace vornel::qt {
namespace {

// Calls `step`; a runtime error it raises goes to the host as a report.
template <class Step>
void Guarded(EditorHost& host, Step&& step) {
    // A notification from the widget has no caller to take the control's error: this is the
    // boundary where it is reported instead.
    host.BeforeNotification();
    try {
        step();
    } catch (const RuntimeError& error) {
        host.ReportError(error);
    }
    host.AfterNotification();
}

}  // namespace

QtTextEditor::QtTextEditor(EditorId id, const EditorDesign& design, EditorHost& host)
    : TextEditor(id, design), m_visible(design.visible), m_host(host) {}

Rect QtTextEditor::GetGeometry() const {
    if (m_extras && m_extras->geometry) {
        return *m_extras->geometry;
    }
    const Size inner = m_host.GetInnerSize();
    return Rect{0, 0, inner.width, inner.height};
}

std::shared_ptr<Font> QtTextEditor::GetFont() const {
    return m_extras && m_extras->fontSet ? m_extras->font : m_host.GetNewEditorFont();
}

const QtTextEditor::Extras& QtTextEditor::GetExtras() const {
    static const Extras kNewEditor;
    return m_extras ? *m_extras : kNewEditor;
}

template <class T>
bool QtTextEditor::Store(T Extras::*field, const T& value) {
    if (GetExtras().*field == value) {
        return false;
    }
    if (!m_extras) {
        m_extras = std::make_unique<Extras>();
    }
    (*m_extras).*field = value;
    return true;
}

std::unique_ptr<QtTextEditor> QtTextEditor::MakeIn(void* place, EditorId id,
                                                   const EditorDesign& design, EditorHost& host) {
    auto* editor = ::new (place) QtTextEditor(id, design, host);
    editor->m_inPlace = true;
    return std::unique_ptr<QtTextEditor>(editor);
}

void QtTextEditor::operator delete(QtTextEditor* editor, std::destroying_delete_t) {
    const bool inPlace = editor->m_inPlace;
    editor->~QtTextEditor();
    if (!inPlace) {
        ::operator delete(editor);
    }
}

QtTextEditor::~QtTextEditor() {
    // The widget goes with its editor, before the surface deletes its children.
    delete m_widget;
}
// ---- The widget -----------------------------------------------------------------------------

QWidget* QtTextEditor::GetWidget() const {
    return m_widget;
}

EditorView& QtTextEditor::EnsureWidget() {
    if (m_widget != nullptr) {
        return *m_widget;
    }
    m_widget = new EditorView(*this, &m_host.GetSurface());
    m_host.PlaceInTabOrder(*m_widget);
    // Only what differs from a new widget is set: a widget that inherits its font, palette and
    // state from the control costs nothing more.
    if (!GetExtras().toolTipText.empty()) {
        m_widget->setToolTip(ToQString(GetExtras().toolTipText));
    }
    if (!m_enabled) {
        m_widget->setEnabled(false);
    }
    if (GetExtras().rightToLeft) {
        m_widget->setLayoutDirection(Qt::RightToLeft);
    }
    ApplyColors();
    ApplyFont();
    ApplyCursor();
    ApplyGeometry();
    m_host.DescribeWidget(*m_widget);
    return *m_widget;
}

void QtTextEditor::Place(Placement placement) {
    if (placement == Placement::kHidden) {
        if (m_widget != nullptr) {
            delete std::exchange(m_widget, nullptr);
        }
        return;
    }
    QWidget& widget = EnsureWidget();
    if (placement == Placement::kOnTop) {
        widget.raise();
    } else {
        widget.lower();
    }
    if (widget.isHidden()) {
        widget.show();
    }
}

void QtTextEditor::ApplyGeometry() {
    if (m_widget != nullptr) {
        m_widget->setGeometry(m_host.GetUnits().ToPixels(GetGeometry()));
    }
}

void QtTextEditor::ApplyColors() {
    if (m_widget == nullptr) {
        return;
    }
    // The editor's own colours as the window colours are left to the palette the widget
    // inherits, so that styles and style sheets keep painting it.
    const QPalette inherited = m_host.GetSurface().palette();
    QPalette palette = inherited;
    const Extras& extras = GetExtras();
    if (extras.backColor != kWindowColor) {
        palette.setColor(QPalette::Base, ResolveColor(extras.backColor, inherited));
    }
    if (extras.foreColor != kWindowTextColor) {
        palette.setColor(QPalette::Text, ResolveColor(extras.foreColor, inherited));
    }
    if (extras.backColor == kWindowColor && extras.foreColor == kWindowTextColor) {
        if (m_widget->testAttribute(Qt::WA_SetPalette)) {
            m_widget->setPalette(QPalette());
            m_widget->setAttribute(Qt::WA_SetPalette, false);
        }
    } else {
        m_widget->setPalette(palette);
    }
}

void QtTextEditor::ApplyFont() {
    if (m_widget == nullptr) {
        return;
    }
    // The control's own font is the widget's by inheritance.
    const QFont font = ToQFont(GetFont().get(), m_host.GetSurface().font());
    if (font == m_host.GetSurface().font()) {
        if (m_widget->testAttribute(Qt::WA_SetFont)) {
            m_widget->setFont(QFont());
            m_widget->setAttribute(Qt::WA_SetFont, false);
        }
        return;
    }
    m_widget->setFont(font);
}

void QtTextEditor::ApplyCursor() {
    if (m_widget == nullptr) {
        return;
    }
    const std::optional<QCursor> cursor =
        CursorOf(GetExtras().mousePointer, GetExtras().mouseIcon.get());
    QWidget* target = m_widget;
    if (cursor) {
        target->setCursor(*cursor);
    } else if (target->cursor().shape() != Qt::IBeamCursor) {
        target->setCursor(Qt::IBeamCursor);  // what a text editor shows by default
    }
}

// ---- The model's changes ----------------------------------------------------------------------

void QtTextEditor::OnTextReplaced(std::int32_t start, std::int32_t removed, std::int32_t inserted) {
    if (m_widget != nullptr) {
        m_widget->TextChanged(start, removed, inserted);
    }
}

void QtTextEditor::OnSelectionChanged() {
    if (m_widget != nullptr) {
        m_widget->SelectionChanged();
    }
}

void QtTextEditor::OnPasswordCharChanged() {
    if (m_widget != nullptr) {
        const auto length = static_cast<std::int32_t>(ModelText().size());
        m_widget->TextChanged(0, length, length);
    }
}

void QtTextEditor::UserSelect(std::int32_t start, std::int32_t length) {
    GetModel().Select(start, start + length);
}

// ---- TextEditor: appearance -----------------------------------------------------------------

void QtTextEditor::SetVisible(bool visible) {
    if (m_visible == visible) {
        return;
    }
    m_visible = visible;
    m_host.OnEditorVisibilityChanged();
}

void QtTextEditor::Move(const Rect& rect) {
    // The control lays every editor over its whole surface: that place costs nothing to keep.
    const Size inner = m_host.GetInnerSize();
    const bool whole = rect == Rect{0, 0, inner.width, inner.height};
    if (!whole || (m_extras && m_extras->geometry)) {
        (void)Store(&Extras::geometry, whole ? std::nullopt : std::optional<Rect>(rect));
    }
    ApplyGeometry();
}

void QtTextEditor::Refresh() {
    if (m_widget != nullptr) {
        m_widget->update();
    }
}

void QtTextEditor::SetToolTipText(TextView text) {
    // A tooltip that does not change is not written again: the one shown stays as it is.
    if (Store(&Extras::toolTipText, Text(text)) && m_widget != nullptr) {
        m_widget->setToolTip(ToQString(text));
    }
}

void QtTextEditor::SetBackColor(OleColor color) {
    if (Store(&Extras::backColor, color)) {
        ApplyColors();
    }
}

void QtTextEditor::SetForeColor(OleColor color) {
    if (Store(&Extras::foreColor, color)) {
        ApplyColors();
    }
}

void QtTextEditor::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_widget != nullptr) {
        m_widget->setEnabled(enabled);
    }
}

void QtTextEditor::SetFont(std::shared_ptr<Font> font) {
    if (!m_extras) {
        m_extras = std::make_unique<Extras>();
    }
    m_extras->font = std::move(font);
    m_extras->fontSet = true;
    ApplyFont();
}

void QtTextEditor::SetRightToLeft(bool rightToLeft) {
    if (Store(&Extras::rightToLeft, rightToLeft) && m_widget != nullptr) {
        m_widget->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

void QtTextEditor::SetMousePointer(std::int16_t pointer) {
    if (Store(&Extras::mousePointer, pointer)) {
        ApplyCursor();
    }
}

void QtTextEditor::SetMouseIcon(std::shared_ptr<Picture> icon) {
    if (Store(&Extras::mouseIcon, icon)) {
        ApplyCursor();
    }
}

// ---- Notifications from the widget ----------------------------------------------------------

void QtTextEditor::Deliver(const Keystroke& key) {
    Guarded(m_host, [&] { m_host.GetControl().DeliverKey(GetId(), key); });
}

namespace {

// A drag of the selection, from the press that may start it to its drop: there is one mouse, so
// one at a time, whichever editor took it.
struct SelectionDrag {
    // The editor pressed in its selection, until the press becomes a drag or a click.
    const QtTextEditor* mayDrag = nullptr;
    QPoint pressPoint;
    // The drag was dropped into the editor it came from, which moved the text itself.
    bool droppedInside = false;
};

SelectionDrag& DragState() {
    static SelectionDrag drag;
    return drag;
}

// Whether Enter goes to a default button of the window (a dialog's), which Qt presses when the
// editor leaves the key to it.
bool EnterPressesDefaultButton(const QWidget& widget, const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if ((key != Qt::Key_Return && key != Qt::Key_Enter) ||
        (modifiers != Qt::NoModifier && modifiers != Qt::KeypadModifier)) {
        return false;
    }
    const auto* dialog = qobject_cast<const QDialog*>(widget.window());
    if (dialog == nullptr) {
        return false;
    }
    const QList<QPushButton*> buttons = dialog->findChildren<QPushButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [](const QPushButton* button) {
        return button->isDefault() && button->isVisible();
    });
}

}  // namespace

bool QtTextEditor::HandleKeyPress(const QKeyEvent& event) {
    // A form takes Enter for its default button before any control sees it.
    if (m_widget != nullptr && EnterPressesDefaultButton(*m_widget, event)) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const QString text = event.text();
    const Text typed = ToText(text);
    Deliver(Keystroke{KeyCodeOf(event.key(), modifiers, text), ShiftOf(modifiers), typed, {}});
    return true;
}

void QtTextEditor::HandleInputMethod(const QInputMethodEvent& event,
                                     const std::function<void(QInputMethodEvent&)>& show) {
    const QString& commit = event.commitString();
    const QString& preedit = event.preeditString();
    const bool commits = !commit.isEmpty() || event.replacementLength() > 0;
    const std::optional<Selection> composition = GetExtras().composition;
    if (composition && (preedit.isEmpty() || commits)) {
        // The composition ends: the widget stops showing it, and the selection it was typed
        // over is the user's again.
        QInputMethodEvent none;
        show(none);
        (void)Store(&Extras::composition, std::optional<Selection>{});
        UserSelect(composition->start, composition->length);
    }
    if (commits) {
        if (event.replacementLength() > 0) {
            // A correction of the text around the caret: typed over like a selection.
            const Selection now = GetSelection();
            UserSelect(now.start + now.length + event.replacementStart(),
                       event.replacementLength());
        }
        TypeCommitted(commit);
    }
    if (preedit.isEmpty()) {
        return;
    }
    if (!GetExtras().composition) {
        // The composition shows at the selection's start, the text staying as it is.
        (void)Store(&Extras::composition, std::optional<Selection>{GetSelection()});
    }
    QInputMethodEvent composing(preedit, event.attributes());
    show(composing);
}

void QtTextEditor::TypeCommitted(const QString& text) {
    if (text.isEmpty()) {
        // Only a replacement: what it selected goes as a backspace would take it.
        Deliver(KeystrokeForCharacter(keys::kBackspaceKey, 0, u"\b"));
        return;
    }
    // The commit is one key that types its characters; one character comes as its own key.
    const Text typed = ToText(text);
    std::int16_t keyCode = 0;
    std::int16_t shift = 0;
    if (editing::IsWholeCharacter(typed)) {
        const QtKey key = QtKeyTyping(text);
        keyCode = KeyCodeOf(key.key, key.modifiers, key.text);
        shift = ShiftOf(key.modifiers);
    }
    Deliver(Keystroke{keyCode, shift, typed, {}});
}

void QtTextEditor::HandleFocusIn(const QFocusEvent&) {
    if (m_hasFocus) {
        return;  // back from a popup: the editor had it all along
    }
    m_hasFocus = true;
    Guarded(m_host, [&] { GetListener().OnGotFocus(GetId()); });
}

void QtTextEditor::HandleFocusOut(const QFocusEvent& event) {
    // A popup (the context menu) takes the keyboard for a while, and another window (another
    // application) takes it until the user comes back: neither leaves the field, as switching
    // windows does not in a form.
    const Qt::FocusReason reason = event.reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || !m_hasFocus) {
        return;
    }
    m_hasFocus = false;
    Guarded(m_host, [&] { GetListener().OnLostFocus(GetId()); });
    m_host.OnEditorVisibilityChanged();
}

namespace {

struct MouseArguments {
    std::int16_t button;
    std::int16_t shift;
    float x;
    float y;
};

MouseArguments ArgumentsOf(const QMouseEvent& event, Qt::MouseButtons buttons, const Units& units) {
    return MouseArguments{ButtonsOf(buttons), ShiftOf(event.modifiers()),
                          static_cast<float>(units.ToTwipsX(event.position().x())),
                          static_cast<float>(units.ToTwipsY(event.position().y()))};
}

}  // namespace

void QtTextEditor::NotifyMouse(Mouse kind, const QMouseEvent& event) {
    // A move reports the buttons held; a press or release the button that made it.
    MouseArguments a = ArgumentsOf(event, kind == Mouse::kMove ? event.buttons() : event.button(),
                                   m_host.GetUnits());
    Guarded(m_host, [&] {
        switch (kind) {
            case Mouse::kDown:
                GetListener().OnMouseDown(GetId(), a.button, a.shift, a.x, a.y);
                break;
            case Mouse::kMove:
                GetListener().OnMouseMove(GetId(), a.button, a.shift, a.x, a.y);
                break;
            case Mouse::kUp:
                GetListener().OnMouseUp(GetId(), a.button, a.shift, a.x, a.y);
                break;
        }
    });
}

std::int32_t QtTextEditor::PositionAt(const QPoint& point) const {
    return m_widget != nullptr ? m_widget->PositionAt(point) : 0;
}

bool QtTextEditor::HandleMousePress(const QMouseEvent& event) {
    m_pressed = event.button() == Qt::LeftButton;
    DragState().mayDrag = nullptr;
    NotifyMouse(Mouse::kDown, event);
    if (event.button() == Qt::MiddleButton) {
        return false;
    }
    const Selection selection = GetSelection();
    if (m_pressed && m_widget != nullptr && selection.length > 0 &&
        GetModel().PasswordCharacter() == u'\0') {
        const std::int32_t at = PositionAt(event.position().toPoint());
        if (at >= selection.start && at < selection.start + selection.length) {
            DragState().mayDrag = this;
            DragState().pressPoint = event.position().toPoint();
            return false;
        }
    }
    return true;
}

bool QtTextEditor::HandleMouseMove(const QMouseEvent& event) {
    NotifyMouse(Mouse::kMove, event);
    if (DragState().mayDrag != this) {
        return true;
    }
    if ((event.position().toPoint() - DragState().pressPoint).manhattanLength() >=
        QApplication::startDragDistance()) {
        DragState().mayDrag = nullptr;
        m_pressed = false;  // a drag is no click
        DragSelection();
    }
    return false;
}

bool QtTextEditor::TakeMouseRelease(const QMouseEvent& event) {
    if (event.button() == Qt::MiddleButton) {
        // The X11 selection goes in where the user clicks, as Ctrl+V would paste it.
        const QClipboard* clipboard = QGuiApplication::clipboard();
        if (m_widget != nullptr && clipboard->supportsSelection() &&
            m_widget->rect().contains(event.position().toPoint())) {
            const QString text = clipboard->text(QClipboard::Selection);
            if (!text.isEmpty()) {
                const std::int32_t at = PositionAt(event.position().toPoint());
                GetModel().Select(at, at);
                m_host.PasteText(ToText(text));
            }
        }
        return true;
    }
    if (DragState().mayDrag == this) {
        // A click in the selection that dragged nothing puts the caret there.
        DragState().mayDrag = nullptr;
        const std::int32_t at = PositionAt(event.position().toPoint());
        GetModel().Select(at, at);
        return true;
    }
    return false;
}

void QtTextEditor::HandleMouseRelease(const QMouseEvent& event) {
    const bool click = m_pressed && event.button() == Qt::LeftButton && m_widget != nullptr &&
                       m_widget->rect().contains(event.position().toPoint());
    m_pressed = false;
    NotifyMouse(Mouse::kUp, event);
    if (click) {
        HandleClick();
    }
}

void QtTextEditor::DragSelection() {
    const Selection selection = GetSelection();
    auto* data = new QMimeData;
    data->setText(ToQString(GetSelText()));
    // The widget may go while the drag runs (the control hides it): the drag belongs to it.
    const QPointer<QWidget> widget = m_widget;
    auto* drag = new QDrag(m_widget);
    drag->setMimeData(data);
    // As a line edit's drag: the text moves where a cut could take it (Ctrl copies), else it
    // is copied.
    const bool movable = !GetModel().IsLocked();
    DragState().droppedInside = false;
    const Qt::DropAction done = movable
                                    ? drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction)
                                    : drag->exec(Qt::CopyAction, Qt::CopyAction);
    if (widget.isNull() || done != Qt::MoveAction || DragState().droppedInside) {
        return;
    }
    // Moved into another field or application: the text leaves this one, as a cut takes it.
    if (GetSelection() == selection) {
        m_host.RunEditCommand(EditCommand::kDelete);
    }
}

bool QtTextEditor::AcceptsDrop(const QMimeData* data) const {
    return data != nullptr && data->hasText() && m_enabled && !GetModel().IsLocked();
}

void QtTextEditor::HandleDrop(QDropEvent& event) {
    if (!AcceptsDrop(event.mimeData()) || m_widget == nullptr) {
        event.ignore();
        return;
    }
    if (!m_hasFocus) {
        m_widget->setFocus(Qt::MouseFocusReason);
    }
    const Text text = ToText(event.mimeData()->text());
    const std::int32_t at = PositionAt(event.position().toPoint());
    const Selection dragged = GetSelection();
    const bool inside = event.source() == m_widget;
    if (inside && at >= dragged.start && at <= dragged.start + dragged.length) {
        event.setDropAction(Qt::CopyAction);
        event.accept();
        DragState().droppedInside = true;
        return;  // dropped onto itself: nothing moves
    }
    GetModel().Select(at, at);
    const std::size_t before = ModelText().size();
    m_host.PasteText(text);
    const bool pasted = ModelText().size() != before;
    if (inside && pasted && event.dropAction() == Qt::MoveAction) {
        // A move within the field: the dragged text leaves where it was.
        const std::int32_t shift = at <= dragged.start ? static_cast<std::int32_t>(text.size()) : 0;
        GetModel().SelectRange(Selection{dragged.start + shift, dragged.length});
        m_host.RunEditCommand(EditCommand::kDelete);
    }
    DragState().droppedInside = inside;
    // The source keeps its text unless the drop took it: a refused text is never lost.
    event.setDropAction(pasted && !inside ? event.dropAction() : Qt::CopyAction);
    event.accept();
}

void QtTextEditor::HandleClick() {
    Guarded(m_host, [&] { GetListener().OnClick(GetId()); });
}

void QtTextEditor::HandleDoubleClick() {
    // The second press of a double click is no click of its own.
    m_pressed = false;
    Guarded(m_host, [&] { GetListener().OnDblClick(GetId()); });
}

void QtTextEditor::HandleContextMenu(const QContextMenuEvent& event) {
    QMenu menu(m_widget);
    // Each entry is the control's, enabled by the rules that decide its key, and shows its key.
    const Ostrel& control = m_host.GetControl();
    const auto add = [&](const char* text, EditCommand command, QKeySequence::StandardKey key) {
        QAction* action = menu.addAction(QCoreApplication::translate("QLineEdit", text));
        action->setShortcut(QKeySequence(key));
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setEnabled(control.CanRunEditCommand(command));
        QObject::connect(action, &QAction::triggered, &menu,
                         [this, command] { m_host.RunEditCommand(command); });
    };
    add("&Undo", EditCommand::kUndo, QKeySequence::Undo);
    add("&Redo", EditCommand::kRedo, QKeySequence::Redo);
    menu.addSeparator();
    add("Cu&t", EditCommand::kCut, QKeySequence::Cut);
    add("&Copy", EditCommand::kCopy, QKeySequence::Copy);
    add("&Paste", EditCommand::kPaste, QKeySequence::Paste);
    add("Delete", EditCommand::kDelete, QKeySequence::Delete);
    menu.addSeparator();
    add("Select All", EditCommand::kSelectAll, QKeySequence::SelectAll);
    menu.exec(event.globalPos());
}

}  // namespace vornel::qt
