#include "quick/quick_text_editor.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlProperty>
#include <algorithm>
#include <array>
#include <climits>

#include "control/input_kind.h"
#include "control/ostrel.h"
#include "platform/key_codes.h"
#include "platform/text_editing.h"
#include "qt/colors.h"
#include "qt/cursors.h"
#include "qt/keys.h"
#include "qt/qt_objects.h"
#include "qt/qt_text.h"
#include "runtime/runtime_error.h"

namespace vornel::quick {
namespace {

using qt::ToQString;
using qt::ToText;

std::int32_t Length(TextView text) {
    return static_cast<std::int32_t>(text.size());
}

// The editors' items: the text input of Qt Quick Controls in the application's style. Their text
// is the editor's; the keys are the control's. The accessible texts and the tooltip are set on
// the item's attached objects by the editor, so that an item without a tooltip has none.
constexpr char kSingleLine[] =
    "import QtQuick\nimport QtQuick.Controls\nTextField {\n"
    "    maximumLength: 2147483647\n"
    "    selectByMouse: true\n"
    "}\n";
constexpr char kRightAligned[] =
    "import QtQuick\nimport QtQuick.Controls\nTextField {\n"
    "    maximumLength: 2147483647\n"
    "    selectByMouse: true\n"
    "    horizontalAlignment: TextInput.AlignRight\n"
    "}\n";
constexpr char kMultiLine[] =
    "import QtQuick\nimport QtQuick.Controls\nTextArea {\n"
    "    selectByMouse: true\n"
    "    wrapMode: TextEdit.Wrap\n"
    "}\n";

// The object of an attached property of `item` ("Accessible.name", "ToolTip.text"), made as
// needed, through the imports of the item's own component.
QObject* AttachedOf(QQuickItem& item, const QString& property) {
    const QQmlProperty attached(&item, property, qmlContext(&item));
    return attached.isValid() ? attached.object() : nullptr;
}

// One kind of editor item: its component, and what its items share, looked up by name for the
// first one: the signals of a moved selection and the attached Accessible object's type.
struct EditorKind {
    QQmlComponent* component = nullptr;
    const QMetaObject* itemType = nullptr;
    std::array<QMetaMethod, 3> selectionMoved;
    QQmlAttachedPropertiesFunc accessible = nullptr;

    QObject* AccessibleOf(QQuickItem& item) {
        if (accessible != nullptr) {
            return qmlAttachedPropertiesObject(&item, accessible);
        }
        QObject* attached = AttachedOf(item, QStringLiteral("Accessible.name"));
        if (attached != nullptr) {
            accessible = qmlAttachedPropertiesFunction(nullptr, attached->metaObject());
        }
        return attached;
    }

    void Connect(QQuickItem& item, const QObject& receiver, const QMetaMethod& slot) {
        const QMetaObject* type = item.metaObject();
        if (type != itemType) {
            itemType = type;
            const char* names[] = {"cursorPositionChanged()", "selectionStartChanged()",
                                   "selectionEndChanged()"};
            for (std::size_t i = 0; i < selectionMoved.size(); ++i) {
                const int index = type->indexOfSignal(names[i]);
                selectionMoved[i] = index >= 0 ? type->method(index) : QMetaMethod();
            }
        }
        for (const QMetaMethod& signal : selectionMoved) {
            if (signal.isValid()) {
                QObject::connect(&item, signal, &receiver, slot);
            }
        }
    }
};

// The three kinds, compiled once for each engine and kept with it.
class EditorComponents final : public QObject {
public:
    explicit EditorComponents(QQmlEngine& engine) : QObject(&engine) {
        setObjectName(QStringLiteral("vornel-editor-components"));
        // They have no address: an address would have the engine look for imports in its
        // folder, which it may do only as the event loop turns (an address of a scheme of its
        // own is fetched as a remote file), and the first fields would be shown without their
        // editors until then.
        const auto make = [this, &engine](const char* source) {
            auto* component = new QQmlComponent(&engine, this);
            component->setData(QByteArray(source), QUrl());
            return component;
        };
        m_kinds[0].component = make(kSingleLine);
        m_kinds[1].component = make(kMultiLine);
        m_kinds[2].component = make(kRightAligned);
    }
    static EditorKind& Of(QQmlEngine& engine, EditorId id) {
        auto* components = engine.findChild<EditorComponents*>(
            QStringLiteral("vornel-editor-components"), Qt::FindDirectChildrenOnly);
        if (components == nullptr) {
            components = new EditorComponents(engine);
        }
        return components->m_kinds[static_cast<std::size_t>(id)];
    }

private:
    std::array<EditorKind, 3> m_kinds;
};

// Tab and Shift+Tab move the focus, as in every Qt Quick form.
bool IsFocusKey(int key, Qt::KeyboardModifiers modifiers) {
    return (key == Qt::Key_Tab || key == Qt::Key_Backtab) &&
           !modifiers.testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
}

// Calls `step`; a runtime error it raises goes to the host as a report.
template <class Step>
void Guarded(EditorHost& host, Step&& step) {
    // A notification from the item has no caller to take the control's error: this is the
    // boundary where it is reported instead.
    host.BeforeNotification();
    try {
        step();
    } catch (const RuntimeError& error) {
        host.ReportError(error);
    }
    host.AfterNotification();
}

int ToInt(std::int32_t value) {
    return static_cast<int>(value);
}

}  // namespace

// ---- EditorItemFilter -------------------------------------------------------------------------

bool EditorItemFilter::eventFilter(QObject* watched, QEvent* event) {
    if (m_forwarding) {
        return false;
    }
    // A disabled item takes no input, as a disabled control does not (the window delivers it
    // none; an event sent to the item itself is dropped here too).
    const auto* item = static_cast<const QQuickItem*>(watched);
    if (!item->isEnabled() && event->isInputEvent()) {
        return true;
    }
    switch (event->type()) {
        case QEvent::KeyPress:
            return !m_editor.HandleKeyPress(static_cast<QKeyEvent&>(*event));
        case QEvent::KeyRelease:
            // The whole key went to the control as it went down.
            return !IsFocusKey(static_cast<QKeyEvent&>(*event).key(),
                               static_cast<QKeyEvent&>(*event).modifiers());
        case QEvent::ShortcutOverride:
            // The control takes every key with Ctrl (Ctrl+Z, Ctrl+V, ...) before a shortcut
            // of the window could.
            event->accept();
            return true;
        case QEvent::InputMethod:
            return !m_editor.HandleInputMethod(static_cast<QInputMethodEvent&>(*event));
        case QEvent::FocusIn:
            m_editor.HandleFocusIn();
            return false;
        case QEvent::FocusOut:
            m_editor.HandleFocusOut(static_cast<QFocusEvent&>(*event));
            return false;
        case QEvent::MouseButtonPress: {
            const auto& mouse = static_cast<QMouseEvent&>(*event);
            m_editor.HandleMousePress(mouse);
            // The middle button pastes nothing: text goes in through the control only.
            return mouse.button() == Qt::MiddleButton;
        }
        case QEvent::MouseMove:
            m_editor.NotifyMouse(QuickTextEditor::Mouse::kMove, static_cast<QMouseEvent&>(*event));
            return false;
        case QEvent::MouseButtonRelease: {
            const auto& mouse = static_cast<QMouseEvent&>(*event);
            m_editor.HandleMouseRelease(mouse);
            return mouse.button() == Qt::MiddleButton;
        }
        case QEvent::MouseButtonDblClick:
            m_editor.HandleDoubleClick();
            return false;
        default:
            return false;
    }
}

void EditorItemFilter::Forward(QObject* item, QEvent& event) {
    if (item == nullptr) {
        return;
    }
    m_forwarding = true;
    QCoreApplication::sendEvent(item, &event);
    m_forwarding = false;
}

void EditorItemFilter::OnSelectionMoved() {
    m_editor.TakeItemSelection();
}

void EditorItemFilter::OnHoveredChanged() {
    m_editor.ShowToolTip();
}

// ---- QuickTextEditor --------------------------------------------------------------------------

QuickTextEditor::QuickTextEditor(EditorId id, const EditorDesign& design, EditorListener& listener,
                                 EditorHost& host)
    : TextEditor(id, design),
      m_listener(listener),
      m_host(host),
      m_filter(*this),
      m_alignment(design.alignment),
      m_visible(design.visible) {}

QuickTextEditor::~QuickTextEditor() {
    DropItem();
}

void QuickTextEditor::DropItem() {
    // The item's last events (the focus it loses as it goes) are no user's: the editor stops
    // hearing it first.
    QQuickItem* item = m_item.data();
    if (item == nullptr) {
        return;
    }
    m_item = nullptr;
    item->removeEventFilter(&m_filter);
    QObject::disconnect(item, nullptr, &m_filter, nullptr);
    delete item;
}

QQuickItem* QuickTextEditor::EnsureItem() {
    if (m_item) {
        return m_item;
    }
    QQmlEngine* engine = m_host.GetEngine();
    if (engine == nullptr) {
        return nullptr;
    }
    EditorKind& kind = EditorComponents::Of(*engine, GetId());
    QQmlComponent& component = *kind.component;
    if (component.isLoading()) {
        // An engine still loading the form compiles the editors' component later: the field
        // places its editors again once it is ready.
        QObject::connect(
            &component, &QQmlComponent::statusChanged, &m_filter,
            [this] { m_host.OnEditorVisibilityChanged(); }, Qt::SingleShotConnection);
        return nullptr;
    }
    QQuickItem& surface = m_host.GetSurface();
    auto* item = qobject_cast<QQuickItem*>(component.beginCreate(
        qmlContext(&surface) != nullptr ? qmlContext(&surface) : engine->rootContext()));
    if (item == nullptr) {
        qWarning("vornel: the editor item could not be made (%d): %s", int(component.status()),
                 qPrintable(component.errorString()));
        return nullptr;
    }
    item->setParentItem(&surface);
    item->setParent(&surface);
    m_item = item;
    item->installEventFilter(&m_filter);
    // The editor's values go in as the component's own assignments would, before the item
    // completes (none of them is bound by a style), so that it is laid out once with them.
    item->setVisible(false);
    m_showing = true;
    ShowText();
    m_showing = false;
    ApplyGeometry();
    ApplyFont();
    if (GetModel().PasswordCharacter() != u'\0') {
        ApplyPasswordChar();  // a new item echoes its text as it is
    }
    ApplyCursor();
    ApplyMirroring(m_rightToLeft);
    item->setEnabled(m_enabled);
    item->setProperty("readOnly", false);
    component.completeCreate();
    // The colours once the style has bound its own and made the background.
    ApplyColors();
    ApplyToolTip();
    m_accessible = kind.AccessibleOf(*item);
    m_host.DescribeItem(*this);
    m_host.OnEditorImplicitSize(*item);
    QObject::connect(item, &QQuickItem::implicitWidthChanged, &m_filter,
                     [this, item] { m_host.OnEditorImplicitSize(*item); });
    QObject::connect(item, &QQuickItem::implicitHeightChanged, &m_filter,
                     [this, item] { m_host.OnEditorImplicitSize(*item); });
    // The user moves the selection with the mouse and the caret keys; the editor takes it.
    static const QMetaMethod moved = EditorItemFilter::staticMetaObject.method(
        EditorItemFilter::staticMetaObject.indexOfSlot("OnSelectionMoved()"));
    kind.Connect(*item, m_filter, moved);
    return item;
}

void QuickTextEditor::Place(Placement placement) {
    if (placement == Placement::kHidden) {
        if (m_item && !m_hasFocus) {
            DropItem();
        } else if (m_item) {
            m_item->setVisible(false);
        }
        return;
    }
    QQuickItem* item = EnsureItem();
    if (item == nullptr) {
        return;
    }
    item->setZ(placement == Placement::kOnTop ? 1 : 0);
    item->setVisible(true);
    if (placement == Placement::kOnTop) {
        item->setFocus(true);  // the one the field's focus goes to
    }
}

QString QuickTextEditor::DisplayText() const {
    QString text = ToQString(GetText());
    if (GetModel().IsMultiLine()) {
        // A text area keeps a carriage return and line feed pair as one line break.
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    return text;
}

std::int32_t QuickTextEditor::ToDisplay(std::int32_t position) const {
    const Text& text = GetText();
    if (!GetModel().IsMultiLine()) {
        return position;
    }
    std::int32_t pairs = 0;
    for (std::int32_t i = 0; i + 1 < position && i + 1 < Length(text); ++i) {
        if (text[static_cast<std::size_t>(i)] == u'\r' &&
            text[static_cast<std::size_t>(i) + 1] == u'\n') {
            ++pairs;
        }
    }
    return position - pairs;
}

std::int32_t QuickTextEditor::FromDisplay(std::int32_t position) const {
    const Text& text = GetText();
    if (!GetModel().IsMultiLine()) {
        return position;
    }
    std::int32_t shown = 0;
    std::int32_t i = 0;
    while (i < Length(text) && shown < position) {
        if (text[static_cast<std::size_t>(i)] == u'\r' && i + 1 < Length(text) &&
            text[static_cast<std::size_t>(i) + 1] == u'\n') {
            ++i;
        }
        ++i;
        ++shown;
    }
    return i;
}

void QuickTextEditor::ShowText() {
    if (!m_item) {
        return;
    }
    m_item->setProperty("text", DisplayText());
    ShowSelection();
}

void QuickTextEditor::ShowSelection() {
    if (!m_item || m_composition) {
        return;  // a composition shows at its own place until it ends
    }
    const bool showing = m_showing;
    m_showing = true;
    // The caret stands where the model's does, the selection reaching back to its anchor.
    const int anchor = ToInt(ToDisplay(GetModel().GetAnchor()));
    const int caret = ToInt(ToDisplay(GetModel().GetCaret()));
    m_item->setProperty("cursorPosition", anchor);
    if (caret != anchor) {
        QMetaObject::invokeMethod(m_item, "moveCursorSelection", Q_ARG(int, caret));
    }
    m_showing = showing;
}

void QuickTextEditor::TakeItemSelection() {
    if (m_showing || !m_item) {
        return;
    }
    const int caret = m_item->property("cursorPosition").toInt();
    const int start = m_item->property("selectionStart").toInt();
    const int end = m_item->property("selectionEnd").toInt();
    const int anchor = start == end ? caret : (caret == start ? end : start);
    GetModel().Select(FromDisplay(anchor), FromDisplay(caret));
    // The model keeps whole characters: the item shows what it took.
    ShowSelection();
}

void QuickTextEditor::UserSelect(std::int32_t start, std::int32_t length) {
    GetModel().Select(start, start + length);
}

void QuickTextEditor::OnTextReplaced(std::int32_t start, std::int32_t removed,
                                     std::int32_t inserted) {
    if (!m_item) {
        return;
    }
    m_showing = true;
    if (GetModel().IsMultiLine()) {
        ShowText();
    } else {
        // A few characters change at a keystroke: the item edits them in place rather than
        // laying the whole text out again.
        if (removed > 0) {
            QMetaObject::invokeMethod(m_item, "remove", Q_ARG(int, ToInt(start)),
                                      Q_ARG(int, ToInt(start + removed)));
        }
        if (inserted > 0) {
            const QString text = ToQString(TextView(GetText()).substr(
                static_cast<std::size_t>(start), static_cast<std::size_t>(inserted)));
            QMetaObject::invokeMethod(m_item, "insert", Q_ARG(int, ToInt(start)),
                                      Q_ARG(QString, text));
        }
        ShowSelection();
    }
    m_showing = false;
}

void QuickTextEditor::SetVisible(bool visible) {
    if (m_visible == visible) {
        return;
    }
    m_visible = visible;
    m_host.OnEditorVisibilityChanged();
}

Rect QuickTextEditor::GetGeometry() const {
    if (m_geometry) {
        return *m_geometry;
    }
    const Size inner = m_host.GetInnerSize();
    return Rect{0, 0, inner.width, inner.height};
}

void QuickTextEditor::Move(const Rect& rect) {
    const Size inner = m_host.GetInnerSize();
    if (rect == Rect{0, 0, inner.width, inner.height}) {
        m_geometry.reset();
    } else {
        m_geometry = rect;
    }
    ApplyGeometry();
}

void QuickTextEditor::ApplyGeometry() {
    if (!m_item) {
        return;
    }
    const QRect pixels = m_host.GetUnits().ToPixels(GetGeometry());
    m_item->setPosition(pixels.topLeft());
    m_item->setSize(pixels.size());
}

void QuickTextEditor::Refresh() {
    if (m_item) {
        m_item->update();
    }
}

void QuickTextEditor::SetToolTipText(TextView text) {
    m_toolTipText.assign(text);
    ApplyToolTip();
}

void QuickTextEditor::ApplyToolTip() {
    // Qt Quick Controls' ToolTip, shown while the pointer hovers the editor; the item has one
    // from the first tooltip text on.
    if (!m_item || (!m_toolTip && m_toolTipText.empty())) {
        return;
    }
    if (!m_toolTip) {
        m_toolTip = AttachedOf(*m_item, QStringLiteral("ToolTip.text"));
        if (!m_toolTip) {
            return;
        }
        QObject::connect(m_item, SIGNAL(hoveredChanged()), &m_filter, SLOT(OnHoveredChanged()));
    }
    m_toolTip->setProperty("text", ToQString(m_toolTipText));
    ShowToolTip();
}

void QuickTextEditor::ShowToolTip() {
    if (m_item && m_toolTip) {
        m_toolTip->setProperty("visible",
                               m_item->property("hovered").toBool() && !m_toolTipText.empty());
    }
}

QString QuickTextEditor::ShownToolTip() const {
    return m_toolTip ? m_toolTip->property("text").toString() : QString();
}

void QuickTextEditor::ShowAccessibleTexts(const QString& name, const QString& description) {
    if (m_accessible) {
        m_accessible->setProperty("name", name);
        m_accessible->setProperty("description", description);
    }
}

void QuickTextEditor::SetBackColor(OleColor color) {
    m_backColor = color;
    ApplyColors();
}

void QuickTextEditor::SetForeColor(OleColor color) {
    m_foreColor = color;
    ApplyColors();
}

void QuickTextEditor::ApplyColors() {
    if (!m_item) {
        return;
    }
    // The editors' own colours are the style's: only a colour the control was given is set.
    if (m_foreColor == qt::kWindowTextColor && m_backColor == qt::kWindowColor) {
        return;
    }
    const QPalette palette = m_item->property("palette").value<QPalette>();
    if (m_foreColor != qt::kWindowTextColor) {
        m_item->setProperty("color", qt::ResolveColor(m_foreColor, palette));
    }
    if (m_backColor != qt::kWindowColor) {
        if (auto* background = m_item->property("background").value<QQuickItem*>()) {
            background->setProperty("color", qt::ResolveColor(m_backColor, palette));
        }
    }
}

void QuickTextEditor::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_item) {
        m_item->setEnabled(enabled);
    }
}

std::shared_ptr<Font> QuickTextEditor::GetFont() const {
    return m_font ? m_font : m_host.GetNewEditorFont();
}

void QuickTextEditor::SetFont(std::shared_ptr<Font> font) {
    m_font = std::move(font);
    ApplyFont();
}

void QuickTextEditor::ApplyFont() {
    if (!m_item) {
        return;
    }
    const std::shared_ptr<Font> font = GetFont();
    if (font) {
        m_item->setProperty("font",
                            qt::ToQFont(font.get(), m_item->property("font").value<QFont>()));
    }
}

void QuickTextEditor::SetRightToLeft(bool rightToLeft) {
    m_rightToLeft = rightToLeft;
    ApplyMirroring(rightToLeft);
}

void QuickTextEditor::ApplyMirroring(bool mirrored) {
    if (!m_item) {
        return;
    }
    // Right to left: the text starts at the right edge (a right-aligned editor at the left).
    const bool right = (m_alignment == Alignment::kRight) != mirrored;
    m_item->setProperty("horizontalAlignment",
                        static_cast<int>(right ? Qt::AlignRight : Qt::AlignLeft));
}

void QuickTextEditor::ApplyPasswordChar() {
    if (!m_item || GetModel().IsMultiLine()) {
        return;  // a text area has no echo mode
    }
    const char16_t passwordChar = GetModel().PasswordCharacter();
    // TextInput.Normal is 0, TextInput.Password 2.
    m_item->setProperty("echoMode", passwordChar == u'\0' ? 0 : 2);
    if (passwordChar != u'\0') {
        m_item->setProperty("passwordCharacter", QString(QChar(passwordChar)));
    }
}

void QuickTextEditor::SetMousePointer(std::int16_t pointer) {
    m_mousePointer = pointer;
    ApplyCursor();
}

void QuickTextEditor::SetMouseIcon(std::shared_ptr<Picture> icon) {
    m_mouseIcon = std::move(icon);
    ApplyCursor();
}

void QuickTextEditor::ApplyCursor() {
    if (!m_item) {
        return;
    }
    if (const std::optional<QCursor> cursor = qt::CursorOf(m_mousePointer, m_mouseIcon.get())) {
        m_item->setCursor(*cursor);
    } else {
        m_item->unsetCursor();
    }
}

// ---- Notifications from the item --------------------------------------------------------------

void QuickTextEditor::Deliver(const Keystroke& key) {
    Guarded(m_host, [&] { m_host.GetControl().DeliverKey(GetId(), key); });
}

bool QuickTextEditor::HandleKeyPress(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (IsFocusKey(event.key(), modifiers)) {
        return true;
    }
    const QString text = event.text();
    const Text typed = ToText(text);
    Deliver(
        Keystroke{qt::KeyCodeOf(event.key(), modifiers, text), qt::ShiftOf(modifiers), typed, {}});
    return false;
}

bool QuickTextEditor::HandleInputMethod(const QInputMethodEvent& event) {
    const QString& commit = event.commitString();
    const QString& preedit = event.preeditString();
    const bool commits = !commit.isEmpty() || event.replacementLength() > 0;
    if (m_composition && (preedit.isEmpty() || commits)) {
        // The composition ends: the item stops showing it, and the selection it was typed over
        // is the user's again.
        QInputMethodEvent none;
        m_filter.Forward(m_item, none);
        const Selection over = *m_composition;
        m_composition.reset();
        UserSelect(over.start, over.length);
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
        return false;
    }
    if (!m_composition) {
        // The item would delete the selected text as the composition starts: it shows the
        // composition at the selection's start instead, the text staying as it is.
        const Selection over = GetSelection();
        m_showing = true;
        m_item->setProperty("cursorPosition", ToInt(over.start));
        m_showing = false;
        m_composition = over;
    }
    QInputMethodEvent composing(preedit, event.attributes());
    m_filter.Forward(m_item, composing);
    return false;
}

void QuickTextEditor::TypeCommitted(const QString& text) {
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
        const qt::QtKey key = qt::QtKeyTyping(text);
        keyCode = qt::KeyCodeOf(key.key, key.modifiers, key.text);
        shift = qt::ShiftOf(key.modifiers);
    }
    Deliver(Keystroke{keyCode, shift, typed, {}});
}

void QuickTextEditor::HandleFocusIn() {
    if (m_hasFocus) {
        return;  // back from a popup or another window: the editor had it all along
    }
    m_hasFocus = true;
    Guarded(m_host, [&] { GetModel().GetListener().OnGotFocus(GetId()); });
}

void QuickTextEditor::HandleFocusOut(const QFocusEvent& event) {
    // A popup and another window take the keyboard for a while: neither leaves the field.
    const Qt::FocusReason reason = event.reason();
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || !m_hasFocus) {
        return;
    }
    m_hasFocus = false;
    Guarded(m_host, [&] { GetModel().GetListener().OnLostFocus(GetId()); });
    m_host.OnEditorLeft();
    m_host.OnEditorVisibilityChanged();
}

void QuickTextEditor::NotifyMouse(Mouse kind, const QMouseEvent& event) {
    // A move reports the buttons held; a press or release the button that made it.
    std::int16_t button =
        qt::ButtonsOf(kind == Mouse::kMove ? event.buttons() : Qt::MouseButtons(event.button()));
    std::int16_t shift = qt::ShiftOf(event.modifiers());
    const qt::Units units = m_host.GetUnits();
    float x = static_cast<float>(units.ToTwipsX(event.position().x()));
    float y = static_cast<float>(units.ToTwipsY(event.position().y()));
    Guarded(m_host, [&] {
        EditorListener& listener = GetModel().GetListener();
        switch (kind) {
            case Mouse::kDown:
                listener.OnMouseDown(GetId(), button, shift, x, y);
                break;
            case Mouse::kMove:
                listener.OnMouseMove(GetId(), button, shift, x, y);
                break;
            case Mouse::kUp:
                listener.OnMouseUp(GetId(), button, shift, x, y);
                break;
        }
    });
}

void QuickTextEditor::HandleMousePress(const QMouseEvent& event) {
    m_pressed = event.button() == Qt::LeftButton;
    NotifyMouse(Mouse::kDown, event);
}

void QuickTextEditor::HandleMouseRelease(const QMouseEvent& event) {
    const bool click = m_pressed && event.button() == Qt::LeftButton && m_item &&
                       m_item->contains(event.position());
    m_pressed = false;
    NotifyMouse(Mouse::kUp, event);
    if (click) {
        HandleClick();
    }
}

void QuickTextEditor::HandleClick() {
    Guarded(m_host, [&] { GetModel().GetListener().OnClick(GetId()); });
}

void QuickTextEditor::HandleDoubleClick() {
    m_pressed = false;  // the second press of a double click is no click of its own
    Guarded(m_host, [&] { GetModel().GetListener().OnDblClick(GetId()); });
}

}  // namespace vornel::quick
