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

QtTextEditor::QtTextEditor(EditorId id, const EditorDesign& design, EditorHost& host)
    : m_host(host),
      m_text(design.initialText),
      m_id(id),
      m_scrollBars(design.scrollBars),
      m_alignment(design.alignment),
      m_multiLine(design.multiLine),
      m_visible(design.visible) {}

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
    m_selectionShown = false;
    m_textShown = m_text.empty();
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
            m_selection = GetSelection();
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
    const char16_t passwordChar = GetExtras().passwordChar;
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
    return ToQString(m_text);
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
    VisitCollapsedBreaks(m_text, [&](std::int32_t cr) {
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
    VisitCollapsedBreaks(m_text, [&](std::int32_t cr) {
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
        FitMaxLength(*line, m_text.size());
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
        FitMaxLength(*line, m_text.size());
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
        if (m_text.find(u'\r') != Text::npos) {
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
    if (m_widget == nullptr || !m_selectionShown) {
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
    if (m_widget != nullptr && m_textShown) {
        // `with` may have viewed the old text: the inserted part is read from the new one.
        ShowReplacement(start, length,
                        TextView(m_text).substr(static_cast<std::size_t>(start),
                                                static_cast<std::size_t>(insertedLength)));
    }
    ShowSelection(selection);
    GetListener().OnChange(m_id);
}

// ---- TextEditor: text and selection ---------------------------------------------------------

void QtTextEditor::SetText(TextView text) {
    Replace(0, Length(m_text), text, Selection{});
    // A text short enough to be held in place gives back the heap a longer one took (the design
    // text "Text1(0)" that a new control replaces with its name), without allocating.
    if (m_text.size() <= Text().capacity() && m_text.capacity() > Text().capacity()) {
        m_text.shrink_to_fit();
    }
}

void QtTextEditor::ClaimSelection() {
    if (m_widget == nullptr || m_selectionShown) {
        return;
    }
    ShowPendingText();
    m_selectionShown = true;
    ShowSelection(m_selection);
}

Selection QtTextEditor::GetSelection() const {
    if (!m_selectionShown) {
        return m_selection;
    }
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
    ClaimSelection();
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

Text QtTextEditor::GetPasswordChar() const {
    const char16_t passwordChar = GetExtras().passwordChar;
    return passwordChar == u'\0' ? Text() : Text(1, passwordChar);
}

void QtTextEditor::SetPasswordChar(TextView passwordChar) {
    if (passwordChar.size() > 1) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    if (Store(&Extras::passwordChar, passwordChar.empty() ? u'\0' : passwordChar.front())) {
        ApplyPasswordChar();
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

void QtTextEditor::SetMaxLength(std::int32_t maxLength) {
    if (maxLength < 0) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    (void)Store(&Extras::maxLength, maxLength);
}

// ---- Notifications from the widget ----------------------------------------------------------

bool QtTextEditor::HandleKeyPress(const QKeyEvent& event) {
    ClaimSelection();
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
    m_host.GetLastKeyDown() = EditorHost::KeyDown{key, keyCode, shift};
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
    const EditorHost::KeyDown& down = m_host.GetLastKeyDown();
    std::int16_t keyCode = down.keyCode;
    std::int16_t shift = down.shift;
    if (event.key() != down.qtKey) {
        keyCode = KeyCodeOf(event.key(), event.modifiers(), event.text());
        shift = ShiftOf(event.modifiers());
    }
    Guarded(m_host, [&] { m_host.GetControl().DeliverKeyUp(m_id, keyCode, shift); });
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
        ShowSelection(Selection{over.start, 0});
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
    ClaimSelection();
    if (m_hasFocus) {
        return;  // back from a popup: the editor had it all along
    }
    m_hasFocus = true;
    Guarded(m_host, [&] { GetListener().OnGotFocus(m_id); });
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
    Guarded(m_host, [&] { GetListener().OnLostFocus(m_id); });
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
                GetListener().OnMouseDown(m_id, a.button, a.shift, a.x, a.y);
                break;
            case Mouse::kMove:
                GetListener().OnMouseMove(m_id, a.button, a.shift, a.x, a.y);
                break;
            case Mouse::kUp:
                GetListener().OnMouseUp(m_id, a.button, a.shift, a.x, a.y);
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
    Guarded(m_host, [&] { GetListener().OnClick(m_id); });
}

void QtTextEditor::HandleDoubleClick() {
    // The second press of a double click is no click of its own.
    m_pressed = false;
    Guarded(m_host, [&] { GetListener().OnDblClick(m_id); });
}

void QtTextEditor::HandleContextMenu(const QContextMenuEvent& event) {
    ClaimSelection();
    const bool hasSelection = GetSelection().length > 0;
    const bool secret = GetExtras().passwordChar != u'\0';
    const bool locked = GetExtras().locked;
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
