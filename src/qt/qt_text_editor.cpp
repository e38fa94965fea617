#include "qt/qt_text_editor.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>
#include <limits>

#include "control/input_kind.h"
#include "control/ostrel.h"
#include "platform/text_editing.h"
#include "qt/accessibility.h"
#include "qt/colors.h"
#include "qt/cursors.h"
#include "qt/editor_widget.h"
#include "qt/keys.h"
#include "qt/qt_objects.h"
#include "qt/qt_text.h"
#include "runtime/runtime_error.h"

namespace vornel::qt {
namespace {

using LineWidget = EditorWidget<QLineEdit>;
using PlainWidget = EditorWidget<QPlainTextEdit>;

std::int32_t Length(const Text& text) {
    return static_cast<std::int32_t>(text.size());
}

// The password character of a QLineEdit comes from its style: this one answers with the
// character the editor holds (kept as a property of the widget).
constexpr const char* kPasswordCharProperty = "vornelPasswordChar";

class PasswordStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter && widget != nullptr) {
            const QVariant c = widget->property(kPasswordCharProperty);
            if (c.isValid()) {
                return c.toInt();
            }
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* SharedPasswordStyle() {
    static QPointer<PasswordStyle> style;
    if (style.isNull()) {
        style = new PasswordStyle;
        style->setParent(qApp);
    }
    return style.data();
}

// Keys that only move the caret or the selection: the widget's own handling moves them.
bool IsCaretKey(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers.testFlag(Qt::AltModifier)) {
        return false;
    }
    switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            return true;
        default:
            return false;
    }
}

// Calls `step`; a runtime error it raises goes to the host as a report.
template <class Step>
void Guarded(EditorHost& host, Step&& step) {
    // A notification from the widget has no caller to take the control's error: this is the
    // boundary where it is reported instead.
    try {
        step();
    } catch (const RuntimeError& error) {
        host.ReportError(error);
    }
    host.AfterNotification();
}

}  // namespace

QtTextEditor::QtTextEditor(EditorId id, const EditorDesign& design, EditorListener& listener,
                           EditorHost& host, std::shared_ptr<Font> font)
    : m_listener(listener),
      m_host(host),
      m_text(design.initialText),
      m_font(std::move(font)),
      m_design(design),
      m_id(id),
      m_visible(design.visible) {
    m_design.initialText = {};  // the view would dangle; the text lives in m_text
}

QtTextEditor::~QtTextEditor() {
    // The widget goes with its editor, before the surface deletes its children.
    delete m_widget;
}

// ---- The widget -----------------------------------------------------------------------------

QWidget& QtTextEditor::EnsureWidget() {
    if (m_widget != nullptr) {
        return *m_widget;
    }
    QWidget& surface = m_host.GetSurface();
    if (m_design.multiLine) {
        auto* plain = new PlainWidget(*this, &surface);
        plain->setFrameShape(QFrame::NoFrame);
        plain->setTabChangesFocus(true);
        plain->setUndoRedoEnabled(false);
        plain->setAcceptDrops(false);
        plain->viewport()->setAcceptDrops(false);
        plain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        const bool vertical = m_design.scrollBars == ScrollBars::kVertical ||
                              m_design.scrollBars == ScrollBars::kBoth;
        const bool horizontal = m_design.scrollBars == ScrollBars::kHorizontal ||
                                m_design.scrollBars == ScrollBars::kBoth;
        plain->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn
                                                   : Qt::ScrollBarAlwaysOff);
        plain->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn
                                                       : Qt::ScrollBarAlwaysOff);
        if (horizontal) {
            plain->setLineWrapMode(QPlainTextEdit::NoWrap);
        }
        plain->viewport()->setMouseTracking(true);
        QObject::connect(plain->document(), &QTextDocument::contentsChanged, plain, [this] {
            if (!m_showing) {
                HandleUnexpectedEdit();
            }
        });
        m_widget = plain;
    } else {
        auto* line = new LineWidget(*this, &surface);
        line->setFrame(false);
        line->setMaxLength(std::numeric_limits<int>::max());
        line->setDragEnabled(false);
        line->setAcceptDrops(false);
        const Qt::Alignment horizontal = m_design.alignment == Alignment::kRight ? Qt::AlignRight
                                         : m_design.alignment == Alignment::kCenter
                                             ? Qt::AlignHCenter
                                             : Qt::AlignLeft;
        line->setAlignment(horizontal | Qt::AlignVCenter);
        QObject::connect(line, &QLineEdit::textChanged, line, [this] {
            if (!m_showing) {
                HandleUnexpectedEdit();
            }
        });
        m_widget = line;
    }
    m_widget->setMouseTracking(true);
    m_widget->hide();
    // In the tab order beside the control's other editors, wherever the window's other widgets
    // are by now.
    for (QWidget* sibling : surface.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (sibling != m_widget && sibling->focusPolicy() != Qt::NoFocus) {
            QWidget::setTabOrder(sibling, m_widget);
            break;
        }
    }
    ShowText();
    ShowSelection(m_selection);
    m_widget->setToolTip(ToQString(m_toolTipText));
    m_widget->setEnabled(m_enabled);
    if (m_rightToLeft) {
        m_widget->setLayoutDirection(Qt::RightToLeft);
    }
    ApplyColors();
    ApplyFont();
    ApplyPasswordChar();
    ApplyCursor();
    ApplyGeometry();
    ApplyAccessibleTexts(*m_widget, m_accessibleName, m_accessibleDescription);
    return *m_widget;
}

void QtTextEditor::SetAccessibleTexts(const QString& name, const QString& description) {
    m_accessibleName = name;
    m_accessibleDescription = description;
    if (m_widget != nullptr) {
        ApplyAccessibleTexts(*m_widget, name, description);
    }
}

void QtTextEditor::Place(Placement placement) {
    if (placement == Placement::kHidden) {
        if (m_widget != nullptr && !m_widget->isHidden()) {
            m_widget->hide();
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
        m_widget->setGeometry(m_host.GetUnits().ToPixels(m_geometry));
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
    if (m_backColor != kWindowColor) {
        palette.setColor(QPalette::Base, ResolveColor(m_backColor, inherited));
    }
    if (m_foreColor != kWindowTextColor) {
        palette.setColor(QPalette::Text, ResolveColor(m_foreColor, inherited));
    }
    if (m_backColor == kWindowColor && m_foreColor == kWindowTextColor) {
        m_widget->setPalette(QPalette());
        m_widget->setAttribute(Qt::WA_SetPalette, false);
    } else {
        m_widget->setPalette(palette);
    }
}

void QtTextEditor::ApplyFont() {
    if (m_widget != nullptr) {
        m_widget->setFont(ToQFont(m_font.get(), m_host.GetSurface().font()));
    }
}

void QtTextEditor::ApplyPasswordChar() {
    auto* line = qobject_cast<QLineEdit*>(m_widget);
    if (line == nullptr) {
        return;  // a multi-line editor shows its text as it is
    }
    if (m_passwordChar == u'\0') {
        line->setEchoMode(QLineEdit::Normal);
        return;
    }
    line->setProperty(kPasswordCharProperty, static_cast<int>(m_passwordChar));
    if (line->style() != SharedPasswordStyle()) {
        line->setStyle(SharedPasswordStyle());
    }
    line->setEchoMode(QLineEdit::Normal);  // a new character is drawn on the next switch
    line->setEchoMode(QLineEdit::Password);
}

void QtTextEditor::ApplyCursor() {
    if (m_widget == nullptr) {
        return;
    }
    const std::optional<QCursor> cursor = CursorOf(m_mousePointer, m_mouseIcon.get());
    QWidget* target = m_widget;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget)) {
        target = plain->viewport();
    }
    if (cursor) {
        target->setCursor(*cursor);
    } else {
        target->unsetCursor();
        if (target != m_widget) {
            target->setCursor(Qt::IBeamCursor);  // what a text viewport shows by default
        }
    }
}

// ---- Texts and positions ----------------------------------------------------------------------

QString QtTextEditor::DisplayText() const {
    return ToQString(m_text);
}

std::int32_t QtTextEditor::ToDisplay(std::int32_t position) const {
    std::int32_t collapsed = 0;
    for (const std::int32_t cr : m_collapsedBreaks) {
        if (cr >= position) {
            break;
        }
        ++collapsed;  // a position between the two characters is the break's
    }
    return position - collapsed;
}

std::int32_t QtTextEditor::FromDisplay(std::int32_t position) const {
    std::int32_t model = position;
    for (const std::int32_t cr : m_collapsedBreaks) {
        if (cr >= model) {
            break;
        }
        ++model;
    }
    return model;
}

void QtTextEditor::ShowText() {
    if (m_widget == nullptr) {
        return;
    }
    m_showing = true;
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) {
        if (!SameText(m_text, line->text())) {
            line->setText(DisplayText());
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget)) {
        plain->setPlainText(DisplayText());
    }
    m_showing = false;
}

void QtTextEditor::ShowReplacement(std::int32_t start, std::int32_t length, TextView with) {
    m_showing = true;
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) {
        const qsizetype before = line->text().size();
        if (start == 0 && length == before) {
            if (!SameText(m_text, line->text())) {
                line->setText(DisplayText());
            }
        } else {
            // The widget's own insertion, as typing would make it: the rest of the text keeps
            // its layout.
            line->setSelection(start, length);
            line->insert(ToQString(with));
            if (line->text().size() != static_cast<qsizetype>(m_text.size())) {
                line->setText(DisplayText());
            }
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget)) {
        if (!m_collapsedBreaks.empty() || with.find(u'\r') != TextView::npos) {
            plain->setPlainText(DisplayText());
        } else {
            QTextCursor cursor(plain->document());
            cursor.setPosition(start);
            cursor.setPosition(start + length, QTextCursor::KeepAnchor);
            cursor.insertText(ToQString(with));
        }
    }
    m_showing = false;
}

void QtTextEditor::ShowSelection(Selection selection) {
    if (m_widget == nullptr) {
        m_selection = selection;
        return;
    }
    m_showing = true;
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) {
        if (selection.length == 0) {
            line->setCursorPosition(selection.start);
        } else {
            line->setSelection(selection.start, selection.length);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget)) {
        QTextCursor cursor(plain->document());
        cursor.setPosition(ToDisplay(selection.start));
        cursor.setPosition(ToDisplay(selection.start + selection.length), QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
    m_showing = false;
}

void QtTextEditor::Replace(std::int32_t start, std::int32_t length, TextView with,
                           Selection selection) {
    const auto insertedLength = static_cast<std::int32_t>(with.size());
    m_text.replace(static_cast<std::size_t>(start), static_cast<std::size_t>(length), with);
    m_collapsedBreaks.clear();
    if (m_design.multiLine) {
        for (std::size_t cr = m_text.find(u"\r\n"); cr != Text::npos;
             cr = m_text.find(u"\r\n", cr + 2)) {
            m_collapsedBreaks.push_back(static_cast<std::int32_t>(cr));
        }
    }
    if (m_widget != nullptr) {
        // `with` may have viewed the old text: the inserted part is read from the new one.
        ShowReplacement(start, length,
                        TextView(m_text).substr(static_cast<std::size_t>(start),
                                                static_cast<std::size_t>(insertedLength)));
    }
    ShowSelection(selection);
    m_listener.OnChange(m_id);
}

// ---- TextEditor: text and selection ---------------------------------------------------------

void QtTextEditor::SetText(TextView text) {
    Replace(0, Length(m_text), text, Selection{});
}

Selection QtTextEditor::GetSelection() const {
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) {
        if (line->hasSelectedText()) {
            return Selection{line->selectionStart(), line->selectionLength()};
        }
        return Selection{line->cursorPosition(), 0};
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget)) {
        const QTextCursor cursor = plain->textCursor();
        const std::int32_t start = FromDisplay(cursor.selectionStart());
        return Selection{start, FromDisplay(cursor.selectionEnd()) - start};
    }
    return m_selection;
}

void QtTextEditor::SetSelStart(std::int32_t start) {
    if (start < 0) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    // As in a plain text box, moving the start leaves an insertion point.
    ShowSelection(Selection{std::min(start, Length(m_text)), 0});
}

void QtTextEditor::SetSelLength(std::int32_t length) {
    if (length < 0) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    Selection selection = GetSelection();
    selection.length = std::min(length, Length(m_text) - selection.start);
    ShowSelection(selection);
}

Text QtTextEditor::GetSelText() const {
    const Selection selection = GetSelection();
    return m_text.substr(static_cast<std::size_t>(selection.start),
                         static_cast<std::size_t>(selection.length));
}

void QtTextEditor::SetSelText(TextView text) {
    const Selection selection = GetSelection();
    const auto caret = static_cast<std::int32_t>(selection.start + text.size());
    Replace(selection.start, selection.length, text, Selection{caret, 0});
}

void QtTextEditor::UserSelect(std::int32_t start, std::int32_t length) {
    // A user selects whole characters, as the caret never stops inside one.
    ShowSelection(editing::WholeCharacters(m_text, Selection{start, length}));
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
    m_geometry = rect;
    ApplyGeometry();
}

void QtTextEditor::Refresh() {
    if (m_widget != nullptr) {
        m_widget->update();
    }
}

void QtTextEditor::SetToolTipText(TextView text) {
    if (m_toolTipText == text) {
        return;  // rewrites nothing: the tooltip shown stays as it is
    }
    m_toolTipText = Text(text);
    if (m_widget != nullptr) {
        m_widget->setToolTip(ToQString(m_toolTipText));
    }
}

void QtTextEditor::SetBackColor(OleColor color) {
    m_backColor = color;
    ApplyColors();
}

void QtTextEditor::SetForeColor(OleColor color) {
    m_foreColor = color;
    ApplyColors();
}

void QtTextEditor::SetEnabled(bool enabled) {
    m_enabled = enabled;
    if (m_widget != nullptr) {
        m_widget->setEnabled(enabled);
    }
}

void QtTextEditor::SetFont(std::shared_ptr<Font> font) {
    m_font = std::move(font);
    ApplyFont();
}

void QtTextEditor::SetRightToLeft(bool rightToLeft) {
    m_rightToLeft = rightToLeft;
    if (m_widget != nullptr) {
        m_widget->setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

Text QtTextEditor::GetPasswordChar() const {
    return m_passwordChar == u'\0' ? Text() : Text(1, m_passwordChar);
}

void QtTextEditor::SetPasswordChar(TextView passwordChar) {
    if (passwordChar.size() > 1) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    m_passwordChar = passwordChar.empty() ? u'\0' : passwordChar.front();
    ApplyPasswordChar();
}

void QtTextEditor::SetMousePointer(std::int16_t pointer) {
    m_mousePointer = pointer;
    ApplyCursor();
}

void QtTextEditor::SetMouseIcon(std::shared_ptr<Picture> icon) {
    m_mouseIcon = std::move(icon);
    ApplyCursor();
}

void QtTextEditor::SetMaxLength(std::int32_t maxLength) {
    if (maxLength < 0) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    m_maxLength = maxLength;
}

// ---- Notifications from the widget ----------------------------------------------------------

bool QtTextEditor::HandleKeyPress(const QKeyEvent& event) {
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    QString typed = TypedText(key, modifiers, event.text());
    if (IsKeypadDecimal(key, modifiers, event.text()) && !typed.isEmpty() &&
        BehaviourOf(KindFromPublished(m_host.GetControl().GetInputType())).keys ==
            KeyRule::kNumber) {
        // In numbers the keypad's decimal key is the decimal point, as on the keypad's label,
        // whichever character the keyboard layout gives it.
        typed = QStringLiteral(".");
    }
    std::int16_t keyCode = KeyCodeOf(key, modifiers, event.text());
    std::int16_t shift = ShiftOf(modifiers);
    m_downQtKey = key;
    m_downCode = keyCode;
    m_downShift = shift;
    bool leaveToWidget = false;
    Guarded(m_host, [&] {
        Ostrel& control = m_host.GetControl();
        control.DeliverKeyDown(m_id, keyCode, shift);
        // One key-press per character typed; a character beyond U+FFFF is one. The character
        // goes along: one without a Windows-1252 code travels as 63 and goes in as typed.
        for (qsizetype i = 0; i < typed.size(); ++i) {
            const qsizetype start = i;
            char32_t c = typed[i].unicode();
            if (typed[i].isHighSurrogate() && i + 1 < typed.size() &&
                typed[i + 1].isLowSurrogate()) {
                c = QChar::surrogateToUcs4(typed[i], typed[i + 1]);
                ++i;
            }
            const Text character = ToText(QStringView(typed).mid(start, i - start + 1));
            control.DeliverKeyPress(m_id, CharacterCode(c), character);
        }
        // A KeyCode the host set to 0 stops the widget's own handling too.
        leaveToWidget = typed.isEmpty() && keyCode != 0 && IsCaretKey(key, modifiers);
    });
    return leaveToWidget;
}

void QtTextEditor::HandleKeyRelease(const QKeyEvent& event) {
    // A key held down repeats its key-down and key-press; it goes up once.
    if (event.isAutoRepeat()) {
        return;
    }
    std::int16_t keyCode = m_downCode;
    std::int16_t shift = m_downShift;
    if (event.key() != m_downQtKey) {
        keyCode = KeyCodeOf(event.key(), event.modifiers(), event.text());
        shift = ShiftOf(event.modifiers());
    }
    Guarded(m_host, [&] { m_host.GetControl().DeliverKeyUp(m_id, keyCode, shift); });
}

void QtTextEditor::HandleInputMethod(const QInputMethodEvent& event,
                                     const std::function<void(QInputMethodEvent&)>& show) {
    const QString& commit = event.commitString();
    const QString& preedit = event.preeditString();
    const bool commits = !commit.isEmpty() || event.replacementLength() > 0;
    if (m_composition && (preedit.isEmpty() || commits)) {
        // The composition ends: the widget stops showing it, and the selection it was typed
        // over is the user's again.
        QInputMethodEvent none;
        show(none);
        const Selection over = *std::exchange(m_composition, std::nullopt);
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
        return;
    }
    if (!m_composition) {
        // The widget would delete the selected text as the composition starts: it shows the
        // composition at the selection's start instead, the text staying as it is.
        m_composition = GetSelection();
        ShowSelection(Selection{m_composition->start, 0});
    }
    QInputMethodEvent composing(preedit, event.attributes());
    show(composing);
}

void QtTextEditor::TypeCommitted(const QString& text) {
    if (text.isEmpty()) {
        // Only a replacement: what it selected goes as a backspace would take it.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, QStringLiteral("\b"));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Backspace, Qt::NoModifier,
                          QStringLiteral("\b"));
        HandleKeyPress(press);
        HandleKeyRelease(release);
        return;
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QtKey key = QtKeyTyping(QStringView(text).mid(i, length));
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
        QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.text);
        HandleKeyPress(press);
        HandleKeyRelease(release);
        i += length - 1;
    }
}

void QtTextEditor::HandleFocusIn(const QFocusEvent&) {
    if (m_hasFocus) {
        return;  // back from a popup: the editor had it all along
    }
    m_hasFocus = true;
    Guarded(m_host, [&] { m_listener.OnGotFocus(m_id); });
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
    Guarded(m_host, [&] { m_listener.OnLostFocus(m_id); });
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
                m_listener.OnMouseDown(m_id, a.button, a.shift, a.x, a.y);
                break;
            case Mouse::kMove:
                m_listener.OnMouseMove(m_id, a.button, a.shift, a.x, a.y);
                break;
            case Mouse::kUp:
                m_listener.OnMouseUp(m_id, a.button, a.shift, a.x, a.y);
                break;
        }
    });
}

void QtTextEditor::HandleMousePress(const QMouseEvent& event) {
    m_pressed = event.button() == Qt::LeftButton;
    NotifyMouse(Mouse::kDown, event);
}

void QtTextEditor::HandleMouseMove(const QMouseEvent& event) {
    NotifyMouse(Mouse::kMove, event);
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

void QtTextEditor::HandleClick() {
    Guarded(m_host, [&] { m_listener.OnClick(m_id); });
}

void QtTextEditor::HandleDoubleClick() {
    // The second press of a double click is no click of its own.
    m_pressed = false;
    Guarded(m_host, [&] { m_listener.OnDblClick(m_id); });
}

void QtTextEditor::HandleContextMenu(const QContextMenuEvent& event) {
    const bool hasSelection = GetSelection().length > 0;
    const bool secret = m_passwordChar != u'\0';
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    QMenu menu(m_widget);
    // The control's own undo and redo, which go through the editing cycle like the keys.
    const Ostrel& control = m_host.GetControl();
    const auto addHistory = [&](const char* text, HistoryCommand command, bool enabled) {
        QAction* action = menu.addAction(QCoreApplication::translate("QLineEdit", text));
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, &menu,
                         [this, command] { m_host.RunHistoryCommand(command); });
    };
    addHistory("&Undo", HistoryCommand::kUndo, control.CanUndo());
    addHistory("&Redo", HistoryCommand::kRedo, control.CanRedo());
    menu.addSeparator();
    const auto addCommand = [&](const char* text, ClipboardCommand command, bool enabled) {
        QAction* action = menu.addAction(QCoreApplication::translate("QLineEdit", text));
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, &menu,
                         [this, command] { m_host.RunClipboardCommand(command); });
    };
    addCommand("Cu&t", ClipboardCommand::kCut, hasSelection && !secret && !m_locked);
    addCommand("&Copy", ClipboardCommand::kCopy, hasSelection && !secret);
    addCommand("&Paste", ClipboardCommand::kPaste,
               !m_locked && clipboard != nullptr && clipboard->hasText());
    menu.addSeparator();
    QAction* selectAll = menu.addAction(QCoreApplication::translate("QLineEdit", "Select All"));
    selectAll->setEnabled(!m_text.empty());
    QObject::connect(selectAll, &QAction::triggered, &menu,
                     [this] { UserSelect(0, Length(m_text)); });
    menu.exec(event.globalPos());
}

void QtTextEditor::HandleUnexpectedEdit() {
    // Not an edit of the field: the editor's text is what the control wrote.
    const Selection selection = GetSelection();
    ShowText();
    UserSelect(selection.start, selection.length);
}

}  // namespace vornel::qt
