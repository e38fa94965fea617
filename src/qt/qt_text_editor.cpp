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
#include <utility>
#include <vector>

#include "control/input_kind.h"
#include "control/ostrel.h"
#include "platform/text_editing.h"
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

constexpr std::int16_t kBackspaceKeyCode = 8;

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

// A line edit shows at most its maximum length (32767 unless set): it takes any longer text the
// editor holds, the limit being the control's (GetMaxLength), never the widget's.
void FitMaxLength(QLineEdit& line, std::size_t length) {
    if (length > static_cast<std::size_t>(line.maxLength())) {
        line.setMaxLength(std::numeric_limits<int>::max());
    }
}

// The editors whose new widget waits for its text, all shown in one go when the event loop
// turns (one queued call for any number of new controls).
std::vector<QtTextEditor*>& PendingTexts() {
    static std::vector<QtTextEditor*> editors;
    return editors;
}

void QueuePendingText(QtTextEditor& editor) {
    std::vector<QtTextEditor*>& pending = PendingTexts();
    pending.push_back(&editor);
    if (pending.size() == 1) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                for (QtTextEditor* waiting : std::exchange(PendingTexts(), {})) {
                    waiting->ShowPendingText();
                }
            },
            Qt::QueuedConnection);
    }
}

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
    : TextEditor(id, design.multiLine, design.initialText, host.GetListener()),
      m_host(host),
      m_scrollBars(design.scrollBars),
      m_alignment(design.alignment),
      m_multiLine(design.multiLine),
      m_visible(design.visible) {
    GetModel().SetView(this);
}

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
    std::erase(PendingTexts(), this);
    // The widget goes with its editor, before the surface deletes its children.
    delete m_widget;
}

// ---- The widget -----------------------------------------------------------------------------

QWidget& QtTextEditor::EnsureWidget() {
    if (m_widget != nullptr) {
        return *m_widget;
    }
    QWidget& surface = m_host.GetSurface();
    if (m_multiLine) {
        auto* plain = new PlainWidget(*this, &surface);
        plain->setFrameShape(QFrame::NoFrame);
        plain->setTabChangesFocus(true);
        plain->setUndoRedoEnabled(false);
        plain->setAcceptDrops(false);
        plain->viewport()->setAcceptDrops(false);
        plain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        const bool vertical =
            m_scrollBars == ScrollBars::kVertical || m_scrollBars == ScrollBars::kBoth;
        const bool horizontal =
            m_scrollBars == ScrollBars::kHorizontal || m_scrollBars == ScrollBars::kBoth;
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
        // A line edit has no way of its own to change its text here: every key goes to the
        // control, drops and the middle button are refused, and its menu is the control's.
        auto* line = new LineWidget(*this, &surface);
        line->setFrame(false);
        line->setAcceptDrops(false);
        const Qt::Alignment horizontal = m_alignment == Alignment::kRight    ? Qt::AlignRight
                                         : m_alignment == Alignment::kCenter ? Qt::AlignHCenter
                                                                             : Qt::AlignLeft;
        line->setAlignment(horizontal | Qt::AlignVCenter);
        m_widget = line;
    }
    m_widget->setMouseTracking(true);
    m_host.PlaceInTabOrder(*m_widget);
    ConnectSelection();
    m_selectionShown = false;
    m_textShown = ModelText().empty();
    if (!m_textShown) {
        QueuePendingText(*this);
    }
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
    ApplyPasswordChar();
    ApplyCursor();
    ApplyGeometry();
    m_host.DescribeWidget(*m_widget);
    return *m_widget;
}

void QtTextEditor::Place(Placement placement) {
    if (placement == Placement::kHidden) {
        if (m_widget != nullptr) {
            m_selectionShown = false;
            m_textShown = false;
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

void QtTextEditor::ApplyPasswordChar() {
    auto* line = qobject_cast<QLineEdit*>(m_widget);
    if (line == nullptr) {
        return;  // a multi-line editor shows its text as it is
    }
    const char16_t passwordChar = GetModel().PasswordCharacter();
    if (passwordChar == u'\0') {
        if (line->echoMode() != QLineEdit::Normal) {
            line->setEchoMode(QLineEdit::Normal);
        }
        return;
    }
    line->setProperty(kPasswordCharProperty, static_cast<int>(passwordChar));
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
    const std::optional<QCursor> cursor =
        CursorOf(GetExtras().mousePointer, GetExtras().mouseIcon.get());
    QWidget* target = m_widget;
    if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget)) {
        target = plain->viewport();
    }
    if (cursor) {
        target->setCursor(*cursor);
    } else if (target->cursor().shape() != Qt::IBeamCursor) {
        target->setCursor(Qt::IBeamCursor);  // what a text editor shows by default
    }
}

// ---- Texts and positions ----------------------------------------------------------------------

QString QtTextEditor::DisplayText() const {
    return ToQString(ModelText());
}

// Calls `visit` with the position of each carriage return that a line feed follows, in order,
// while it returns true.
template <class Visit>
void VisitCollapsedBreaks(const Text& text, Visit visit) {
    for (std::size_t cr = text.find(u"\r\n"); cr != Text::npos; cr = text.find(u"\r\n", cr + 2)) {
        if (!visit(static_cast<std::int32_t>(cr))) {
            return;
        }
    }
}

std::int32_t QtTextEditor::ToDisplay(std::int32_t position) const {
    if (!m_multiLine) {
        return position;
    }
    // A position between the two characters of a break is the break's.
    std::int32_t collapsed = 0;
    VisitCollapsedBreaks(ModelText(), [&](std::int32_t cr) {
        if (cr >= position) {
            return false;
        }
        ++collapsed;
        return true;
    });
    return position - collapsed;
}

std::int32_t QtTextEditor::FromDisplay(std::int32_t position) const {
    if (!m_multiLine) {
        return position;
    }
    std::int32_t model = position;
    VisitCollapsedBreaks(ModelText(), [&](std::int32_t cr) {
        if (cr >= model) {
            return false;
        }
        ++model;
        return true;
    });
    return model;
}

void QtTextEditor::ShowPendingText() {
    if (m_widget == nullptr || m_textShown) {
        return;
    }
    m_textShown = true;
    ShowText();
}

void QtTextEditor::ShowText() {
    if (m_widget == nullptr || !m_textShown) {
        return;
    }
    m_showing = true;
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) {
        FitMaxLength(*line, ModelText().size());
        if (!SameText(ModelText(), line->text())) {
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
        FitMaxLength(*line, ModelText().size());
        const qsizetype before = line->text().size();
        if (start == 0 && length == before) {
            if (!SameText(ModelText(), line->text())) {
                line->setText(DisplayText());
            }
        } else {
            // The widget's own insertion, as typing would make it: the rest of the text keeps
            // its layout.
            line->setSelection(start, length);
            line->insert(ToQString(with));
            if (line->text().size() != static_cast<qsizetype>(ModelText().size())) {
                line->setText(DisplayText());
            }
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget)) {
        if (ModelText().find(u'\r') != Text::npos) {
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

void QtTextEditor::ShowSelection() {
    if (m_widget == nullptr || !m_selectionShown) {
        return;
    }
    const std::int32_t anchor = GetModel().GetAnchor();
    const std::int32_t caret = GetModel().GetCaret();
    m_showing = true;
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) {
        if (anchor == caret) {
            line->setCursorPosition(caret);
        } else {
            // The caret stands at the end the user moves.
            line->setSelection(anchor, caret - anchor);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget)) {
        QTextCursor cursor(plain->document());
        cursor.setPosition(ToDisplay(anchor));
        cursor.setPosition(ToDisplay(caret), QTextCursor::KeepAnchor);
        plain->setTextCursor(cursor);
    }
    m_showing = false;
}

void QtTextEditor::OnTextReplaced(std::int32_t start, std::int32_t removed, std::int32_t inserted) {
    if (m_widget != nullptr && m_textShown) {
        ShowReplacement(
            start, removed,
            TextView(ModelText())
                .substr(static_cast<std::size_t>(start), static_cast<std::size_t>(inserted)));
    }
    ShowSelection();
}

void QtTextEditor::ShowCaretOnly(std::int32_t position) {
    m_showing = true;
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) {
        line->setCursorPosition(position);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget)) {
        QTextCursor cursor(plain->document());
        cursor.setPosition(ToDisplay(position));
        plain->setTextCursor(cursor);
    }
    m_showing = false;
}

void QtTextEditor::ConnectSelection() {
    const auto follow = [this] { HandleWidgetSelection(); };
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) {
        QObject::connect(line, &QLineEdit::cursorPositionChanged, line, follow);
        QObject::connect(line, &QLineEdit::selectionChanged, line, follow);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget)) {
        QObject::connect(plain, &QPlainTextEdit::cursorPositionChanged, plain, follow);
        QObject::connect(plain, &QPlainTextEdit::selectionChanged, plain, follow);
    }
}

void QtTextEditor::OnSelectionChanged() {
    ShowSelection();
}

void QtTextEditor::OnPasswordCharChanged() {
    ApplyPasswordChar();
}

void QtTextEditor::ClaimSelection() {
    if (m_widget == nullptr || m_selectionShown) {
        return;
    }
    ShowPendingText();
    m_selectionShown = true;
    ShowSelection();
}

void QtTextEditor::UserSelect(std::int32_t start, std::int32_t length) {
    ClaimSelection();
    GetModel().Select(start, start + length);
}

void QtTextEditor::HandleWidgetSelection() {
    // Before the widget shows the text its caret means nothing.
    if (m_showing || m_widget == nullptr || !m_textShown) {
        return;
    }
    m_selectionShown = true;
    if (auto* line = qobject_cast<QLineEdit*>(m_widget)) {
        const std::int32_t caret = line->cursorPosition();
        std::int32_t anchor = caret;
        if (line->hasSelectedText()) {
            const std::int32_t start = line->selectionStart();
            anchor = caret == start ? line->selectionEnd() : start;
        }
        GetModel().Select(anchor, caret);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_widget)) {
        const QTextCursor cursor = plain->textCursor();
        GetModel().Select(FromDisplay(cursor.anchor()), FromDisplay(cursor.position()));
    }
    // The model keeps whole characters: the widget shows what it took.
    ShowSelection();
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

void QtTextEditor::HandleKeyPress(const QKeyEvent& event) {
    ClaimSelection();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const QString text = event.text();
    const Text typed = ToText(text);
    Deliver(Keystroke{KeyCodeOf(event.key(), modifiers, text), ShiftOf(modifiers), typed, {}});
}

void QtTextEditor::HandleInputMethod(const QInputMethodEvent& event,
                                     const std::function<void(QInputMethodEvent&)>& show) {
    ClaimSelection();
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
        // The widget would delete the selected text as the composition starts: it shows the
        // composition at the selection's start instead, the text staying as it is.
        const Selection over = GetSelection();
        (void)Store(&Extras::composition, std::optional<Selection>{over});
        ShowCaretOnly(over.start);
    }
    QInputMethodEvent composing(preedit, event.attributes());
    show(composing);
}

void QtTextEditor::TypeCommitted(const QString& text) {
    if (text.isEmpty()) {
        // Only a replacement: what it selected goes as a backspace would take it.
        Deliver(KeystrokeForCharacter(kBackspaceKeyCode, 0, u"\b"));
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
    ClaimSelection();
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

void QtTextEditor::HandleMousePress(const QMouseEvent& event) {
    ClaimSelection();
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
    Guarded(m_host, [&] { GetListener().OnClick(GetId()); });
}

void QtTextEditor::HandleDoubleClick() {
    // The second press of a double click is no click of its own.
    m_pressed = false;
    Guarded(m_host, [&] { GetListener().OnDblClick(GetId()); });
}

void QtTextEditor::HandleContextMenu(const QContextMenuEvent& event) {
    ClaimSelection();
    const bool hasSelection = GetSelection().length > 0;
    const bool secret = GetModel().PasswordCharacter() != u'\0';
    const bool locked = GetModel().IsLocked();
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
    addCommand("Cu&t", ClipboardCommand::kCut, hasSelection && !secret && !locked);
    addCommand("&Copy", ClipboardCommand::kCopy, hasSelection && !secret);
    addCommand("&Paste", ClipboardCommand::kPaste,
               !locked && clipboard != nullptr && clipboard->hasText());
    menu.addSeparator();
    QAction* selectAll = menu.addAction(QCoreApplication::translate("QLineEdit", "Select All"));
    selectAll->setEnabled(!ModelText().empty());
    QObject::connect(selectAll, &QAction::triggered, &menu,
                     [this] { UserSelect(0, Length(ModelText())); });
    menu.exec(event.globalPos());
}

void QtTextEditor::HandleUnexpectedEdit() {
    // Not an edit of the field: the editor's text is what the control wrote.
    const Selection selection = GetSelection();
    ShowText();
    UserSelect(selection.start, selection.length);
}

}  // namespace vornel::qt
