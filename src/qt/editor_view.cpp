/*
 * Lays out and paints an editor's text, and turns Qt's mouse, key, focus, input method and drop
 * events into calls on the editor and its model. Text, selection, caret and lock are read from the
 * model; the view keeps its layout, scroll offsets, composition and blinking. The layout is built
 * on demand by EnsureLayout and reads the model's characters in place where it can, so a change of
 * text must reach TextChanged before anything uses the layout again. PlaceOf and PositionAt
 * convert between model positions and places in the layout, where a composition takes up extra
 * room.
 */
#include "qt/editor_view.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>
#include <QTextLayout>
#include <QWheelEvent>
#include <algorithm>
#include <vector>

#include "control/input_kind.h"
#include "control/ostrel.h"
#include "platform/editor_model.h"
#include "qt/qt_text.h"
#include "qt/qt_text_editor.h"

namespace vornel::qt {
namespace {

// Where a line edit's text lies inside its frame's contents, beyond the style's own margins.
constexpr int kHorizontalMargin = 2;
// The room around the text of several lines, as a plain text document leaves it.
constexpr int kDocumentMargin = 4;

// EnsureLayout replaces each such character by one space, so a position in the shown text is the
// same position in the model. Tabs count too, and "a\r\nb" shows two spaces between its letters.
bool ShownAsSpace(char16_t c) {
    // A single-line editor shows line breaks and other control characters as spaces, as a
    // line edit does.
    return c < 0x20 || c == 0x2028 || c == 0x2029 || c == 0xFFFC;
}

// Left and right are still logical here: Origin passes the result through visualAlignment, which
// swaps them in a right-to-left layout.
Qt::Alignment HorizontalAlignment(Alignment alignment) {
    switch (alignment) {
        case Alignment::kRight:
            return Qt::AlignRight;
        case Alignment::kCenter:
            return Qt::AlignHCenter;
        default:
            return Qt::AlignLeft;
    }
}

}  // namespace

// One line of the text (all of it in a single-line editor), laid out.
struct Paragraph {
    // The ranges of neighbouring paragraphs don't touch: the line break between them belongs to
    // neither, and PlaceOf clamps positions inside it.
    std::int32_t start = 0;   // in the model's text
    std::int32_t length = 0;  // without its line break
    // Where a composition shows in it (in the paragraph's own positions), or -1.
    int compositionAt = -1;
    // In a multi-line editor the y of its lines counts from the top of the whole text, not of the
    // paragraph, so every paragraph is drawn at the same origin.
    QTextLayout layout;
};

// Good for one text, font, direction, style, composition and wrap width. EnsureLayout checks only
// the width itself; whatever changes one of the others calls DropLayout.
struct EditorView::Layout {
    // The characters laid out when they are not the model's own (a password's characters,
    // control characters shown as spaces); otherwise the model's are read where they are.
    QString shown;
    // Holds at least one paragraph, also for an empty text, so front() may be used unchecked.
    // Pointers, because a QTextLayout can't be copied.
    std::vector<std::unique_ptr<Paragraph>> paragraphs;
    // Sum of the line heights, without the document margins.
    qreal height = 0;
    // 0 in a single-line editor, whose layout therefore outlives a change of width.
    int wrapWidth = 0;
    // In UTF-16 units; 0 without a composition. PlaceOf adds it to positions behind the
    // composition and PositionAt takes it off.
    int compositionLength = 0;
};

// Exists only while there is composed text to show: ShowComposition removes it when the text
// becomes empty, so a non-null m_composing means a visible composition.
struct EditorView::Composing {
    QString preedit;
    // Counted from the start of `preedit`, not of the paragraph.
    int cursor = 0;
    bool cursorVisible = true;
    // Ranges from the start of `preedit`; EnsureLayout shifts a copy of them to where the
    // composition lies in its paragraph.
    QList<QTextLayout::FormatRange> formats;
};

// The editor must be able to give its model already, since the lock is read from it here.
EditorView::EditorView(QtTextEditor& editor, QWidget* parent) : QWidget(parent), m_editor(editor) {
    // As a line edit sets itself up.
    setFocusPolicy(Qt::StrongFocus);
    // LockedChanged keeps this attribute in step with the lock later on.
    setAttribute(Qt::WA_InputMethodEnabled, !Model().IsLocked());
    setAttribute(Qt::WA_MacShowFocusRect);
    setBackgroundRole(QPalette::Base);
    // Without tracking, moves with no button down would not arrive, and the editor's
    // HandleMouseMove would miss them.
    setMouseTracking(true);
    setAcceptDrops(true);
}

// Defined here because destroying the layout and the composition needs their complete types, which
// only this source file has.
EditorView::~EditorView() = default;

EditorModel& EditorView::Model() const {
    return m_editor.GetModel();
}

bool EditorView::IsMultiLine() const {
    return m_editor.IsMultiLine();
}

// A password character set on a multi-line editor has no effect: its text shows in the clear.
bool EditorView::IsPassword() const {
    return !IsMultiLine() && Model().PasswordCharacter() != u'\0';
}

// Has as many UTF-16 units as the model's text, so model positions index it directly. Control
// characters stay as they are here; EnsureLayout turns them into spaces in its own copy.
QString EditorView::DisplayText() const {
    const Text& text = Model().GetText();
    if (!IsPassword()) {
        return ToQString(text);
    }
    // One password character for each character: a pair beyond U+FFFF is one character, its
    // second position shown as nothing.
    QString shown(static_cast<qsizetype>(text.size()), QChar(Model().PasswordCharacter()));
    // The inner increment steps over the second half of a pair. A letter followed by a pair is
    // three units and gives two password characters and one zero-width space.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (StartsSurrogatePair(text, i)) {
            shown[static_cast<qsizetype>(++i)] = QChar(u'\u200B');
        }
    }
    return shown;
}

QString EditorView::Composition() const {
    return m_composing ? m_composing->preedit : QString();
}

// ---- Layout -------------------------------------------------------------------------------------

void EditorView::InitPanel(QStyleOptionFrame& panel) const {
    // As a line edit describes its frame to the style.
    panel.initFrom(this);
    panel.rect = contentsRect();
    panel.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, this);
    panel.midLineWidth = 0;
    panel.state |= QStyle::State_Sunken;
    if (Model().IsLocked()) {
        panel.state |= QStyle::State_ReadOnly;
    }
    panel.features = QStyleOptionFrame::None;
}

// The area left for text inside the frame, less the scroll bar's width. EnsureLayout wraps to it,
// so showing or hiding the scroll bar changes the wrapping.
QRect EditorView::TextArea() const {
    QStyleOptionFrame panel;
    InitPanel(panel);
    QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    // isHidden rather than isVisible: a scroll bar that is shown counts even while the window
    // around it isn't on screen yet.
    if (m_scrollBar != nullptr && !m_scrollBar->isHidden()) {
        const int width = m_scrollBar->sizeHint().width();
        if (layoutDirection() == Qt::RightToLeft) {
            area.setLeft(area.left() + width);
        } else {
            area.setRight(area.right() - width);
        }
    }
    return area;
}

// Returns the kept layout or builds a new one. The reference holds until DropLayout or a rebuild
// at another width, so don't keep it across UpdateScrollBar.
const EditorView::Layout& EditorView::EnsureLayout() const {
    // At least 1, so that a widget narrower than its margins still gives a width to wrap at.
    const int wrapWidth = IsMultiLine() ? std::max(1, TextArea().width() - 2 * kDocumentMargin) : 0;
    if (m_layout && m_layout->wrapWidth == wrapWidth) {
        return *m_layout;
    }
    auto layout = std::make_unique<Layout>();
    layout->wrapWidth = wrapWidth;
    const Text& text = Model().GetText();
    const auto size = static_cast<std::int32_t>(text.size());
    // Both types are 16-bit units, so the model's characters are read without a copy.
    const auto* units = reinterpret_cast<const QChar*>(text.data());
    if (IsPassword()) {
        // Masked text is the only form of a password that enters the layout.
        layout->shown = DisplayText();
    } else if (!IsMultiLine() && std::any_of(text.begin(), text.end(), ShownAsSpace)) {
        layout->shown = DisplayText();
        for (QChar& c : layout->shown) {
            if (ShownAsSpace(c.unicode())) {
                c = QChar(u' ');
            }
        }
    }
    // `shown` stays null when the model's own characters will do. Otherwise the pointer leads into
    // the layout's own string, which lives as long as the paragraphs that read it.
    const QChar* characters = layout->shown.isNull() ? units : layout->shown.constData();
    // A composition shows where it was started, the selection it is typed over staying.
    std::int32_t compositionAt = -1;
    if (m_composing) {
        const std::optional<Selection> over = m_editor.GetComposition();
        compositionAt = over ? over->start : Model().GetCaret();
        layout->compositionLength = static_cast<int>(m_composing->preedit.size());
    }
    QTextOption option;
    option.setTextDirection(layoutDirection());
    // Makes trailing spaces count in the line's natural width, by which Origin aligns and scrolls.
    option.setFlags(QTextOption::IncludeTrailingSpaces);
    option.setWrapMode(IsMultiLine() ? QTextOption::WrapAtWordBoundaryOrAnywhere
                                     : QTextOption::NoWrap);
    const QFont shownFont = font();
    qreal y = 0;
    std::int32_t start = 0;
    // One paragraph per turn. "ab\r\ncd" has size 6: the feed is at 3, so the first paragraph is 0
    // to 2 and the next starts at 4, runs to 6 and ends the loop with next = 7. "ab\n" gives a
    // second, empty paragraph at 3, where the caret can stand after the break.
    for (;;) {
        std::int32_t end = size;
        // One past the size marks the last paragraph; a line feed at the very end gives next ==
        // size, which still needs its empty paragraph.
        std::int32_t next = size + 1;
        if (IsMultiLine()) {
            const std::size_t feed = text.find(u'\n', static_cast<std::size_t>(start));
            if (feed != Text::npos) {
                end = static_cast<std::int32_t>(feed);
                next = end + 1;
                if (end > start && text[static_cast<std::size_t>(end) - 1] == u'\r') {
                    --end;  // a carriage return and line feed are one line break
                }
            }
        }
        auto paragraph = std::make_unique<Paragraph>();
        paragraph->start = start;
        paragraph->length = end - start;
        QTextLayout& lines = paragraph->layout;
        // Shares the characters instead of copying them. They must stay unchanged as long as this
        // layout exists, which is why a change of text drops the layout first.
        lines.setText(QString::fromRawData(characters + start, end - start));
        lines.setFont(shownFont);
        lines.setTextOption(option);
        lines.setCacheEnabled(true);
        // Both ends count, so a composition can stand at the end of a line or in an empty one.
        if (compositionAt >= start && compositionAt <= end &&
            (next > size || compositionAt < next)) {
            paragraph->compositionAt = compositionAt - start;
            // The composed text lives only in the layout, never in the model. It moves everything
            // behind it in this paragraph by its length.
            lines.setPreeditArea(paragraph->compositionAt, m_composing->preedit);
            QList<QTextLayout::FormatRange> formats = m_composing->formats;
            // The ranges count from the composition's start, the layout's from the paragraph's: a
            // range at 0 in a composition at 5 becomes one at 5.
            for (QTextLayout::FormatRange& range : formats) {
                range.start += paragraph->compositionAt;
            }
            lines.setFormats(formats);
            // Placed once; no later paragraph may show it again.
            compositionAt = -1;
        }
        lines.beginLayout();
        if (IsMultiLine()) {
            for (QTextLine line = lines.createLine(); line.isValid(); line = lines.createLine()) {
                line.setLineWidth(wrapWidth);
                // y runs on across paragraphs, so each line gets its place in the whole text.
                line.setPosition(QPointF(0, y));
                y += line.height();
            }
        } else {
            // No width is set: the line runs as long as its text, and Origin scrolls it sideways.
            QTextLine line = lines.createLine();
            line.setPosition(QPointF(0, 0));
            y = line.height();
        }
        lines.endLayout();
        layout->paragraphs.push_back(std::move(paragraph));
        if (next > size) {
            break;
        }
        start = next;
    }
    layout->height = y;
    m_layout = std::move(layout);
    return *m_layout;
}

// The next EnsureLayout builds anew. References and lines taken from the old layout are dead after
// this.
void EditorView::DropLayout() {
    m_layout.reset();
}

// Turns a model position into a paragraph and a position in its layout. In "ab\ncd" the paragraphs
// start at 0 and 3, so position 4 is paragraph 1, place 1.
EditorView::Place EditorView::PlaceOf(std::int32_t position) const {
    const Layout& layout = EnsureLayout();
    const auto& paragraphs = layout.paragraphs;
    // The last paragraph starting at or before the position.
    const auto after =
        std::upper_bound(paragraphs.begin(), paragraphs.end(), position,
                         [](std::int32_t p, const std::unique_ptr<Paragraph>& paragraph) {
                             return p < paragraph->start;
                         });
    const auto index =
        static_cast<int>(std::max<std::ptrdiff_t>(0, after - paragraphs.begin() - 1));
    const Paragraph& paragraph = *paragraphs[static_cast<std::size_t>(index)];
    // A position inside a line break lands at the line's end: in "ab\r\ncd", position 3, between
    // the two characters, becomes 2 in the first paragraph.
    int at = std::clamp(position - paragraph.start, 0, paragraph.length);
    // Strictly greater, so that the composition's own start stays in front of it. With 3 units
    // composed at 2, position 2 stays 2 and position 3 becomes 6.
    if (paragraph.compositionAt >= 0 && at > paragraph.compositionAt) {
        at += layout.compositionLength;
    }
    return Place{index, at};
}

// The wrapped line that holds the place, or the paragraph's last line when the layout finds none
// for it. The line belongs to the kept layout and must not outlive it.
QTextLine EditorView::LineOf(const Place& place) const {
    const QTextLayout& lines =
        EnsureLayout().paragraphs[static_cast<std::size_t>(place.paragraph)]->layout;
    QTextLine line = lines.lineForTextPosition(place.position);
    return line.isValid() ? line : lines.lineAt(std::max(0, lines.lineCount() - 1));
}

// The widget point where the layout's (0, 0) is drawn; painting and hit testing both use it, so
// they agree. In a single-line editor the call also brings m_hscroll up to date for the caret,
// although the method is const.
QPointF EditorView::Origin() const {
    const QRect area = TextArea();
    if (IsMultiLine()) {
        return QPointF(area.left() + kDocumentMargin, area.top() + kDocumentMargin - m_vscroll);
    }
    // As a line edit places its line: centred in height, scrolled sideways so that the caret
    // shows, or aligned while the text fits.
    const Layout& layout = EnsureLayout();
    const QTextLine line = layout.paragraphs.front()->layout.lineAt(0);
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.height();
    const QRect lineRect(area.x() + kHorizontalMargin,
                         area.y() + (area.height() - lineHeight + 1) / 2,
                         area.width() - 2 * kHorizontalMargin, lineHeight);
    const Qt::Alignment alignment =
        QStyle::visualAlignment(layoutDirection(), HorizontalAlignment(m_editor.GetAlignment()));
    const Place caret = PlaceOf(Model().GetCaret());
    const int caretX =
        qRound(line.cursorToX(caret.position + (m_composing ? m_composing->cursor : 0)));
    // The extra pixel leaves room for a caret behind the last character.
    const int widthUsed = qRound(line.naturalTextWidth()) + 1;
    // Text that fits is aligned by a zero or negative scroll. With 40 used of 100 pixels, right
    // gives -59, so the line starts 59 pixels in, and centre gives -30.
    if (widthUsed <= lineRect.width()) {
        if (alignment & Qt::AlignRight) {
            m_hscroll = widthUsed - lineRect.width() + 1;
        } else if (alignment & Qt::AlignHCenter) {
            m_hscroll = (widthUsed - lineRect.width()) / 2;
        } else {
            m_hscroll = 0;
        }
    } else if (caretX - m_hscroll >= lineRect.width()) {
        // The caret is past the right edge: scroll just far enough. With the caret at 250 and a
        // width of 100 the scroll becomes 151, and the caret stands in the last column, 99.
        m_hscroll = caretX - lineRect.width() + 1;
    } else if (caretX - m_hscroll < 0 && m_hscroll < widthUsed) {
        // The caret is left of the visible part and becomes its left edge.
        m_hscroll = caretX;
    } else if (widthUsed - m_hscroll < lineRect.width()) {
        // The text got shorter and would leave a gap on the right: 180 used with a scroll of 151
        // shows only 29 of 100 pixels, so the scroll goes back to 81.
        m_hscroll = widthUsed - lineRect.width() + 1;
    } else {
        // A negative scroll may be left from when the text still fitted and was aligned.
        m_hscroll = std::max(0, m_hscroll);
    }
    // The baseline stays where the font puts it, whatever the text's scripts.
    return QPointF(lineRect.left() - m_hscroll,
                   lineRect.top() - (qRound(line.ascent()) - metrics.ascent()));
}

// Moves the vertical scroll just enough to show the caret's line, once for each request made
// through m_followCaret. Without that flag each paint would pull the view back to the caret after
// the user scrolled away.
void EditorView::ScrollToCaret() const {
    if (!IsMultiLine() || !m_followCaret) {
        return;
    }
    m_followCaret = false;
    const QTextLine line = LineOf(PlaceOf(Model().GetCaret()));
    const int visible = TextArea().height() - 2 * kDocumentMargin;
    const int top = qFloor(line.y());
    const int bottom = qCeil(line.y() + line.height());
    // With 100 pixels visible from 0, a line from 110 to 125 moves the scroll to 25. A line above
    // the visible part becomes the top one.
    if (top < m_vscroll) {
        m_vscroll = top;
    } else if (bottom > m_vscroll + visible) {
        m_vscroll = bottom - visible;
    }
    const int most = std::max(0, qCeil(EnsureLayout().height) - visible);
    // Keeps the scroll within the text, also when the text has become shorter than the visible
    // part.
    m_vscroll = std::clamp(m_vscroll, 0, most);
}

// Decides whether the vertical scroll bar is needed, then gives it its place, range and value. It
// may drop the layout, so callers take theirs afterwards. Const although it creates a child
// widget, hence the cast.
void EditorView::UpdateScrollBar() const {
    if (!IsMultiLine()) {
        return;
    }
    const ScrollBars bars = m_editor.GetScrollBars();
    const bool vertical = bars == ScrollBars::kVertical || bars == ScrollBars::kBoth;
    auto* self = const_cast<EditorView*>(this);
    // Without the scroll bar first: the text may fit, wrapped at the whole width.
    const bool shown = m_scrollBar != nullptr && !m_scrollBar->isHidden();
    const int room = TextArea().height() - 2 * kDocumentMargin;
    const bool needed = vertical && qCeil(EnsureLayout().height) > room;
    if (needed != shown) {
        if (needed && m_scrollBar == nullptr) {
            // Created when first needed, then hidden and shown; the view owns it as its Qt parent.
            self->m_scrollBar = new QScrollBar(Qt::Vertical, self);
            self->m_scrollBar->setFocusPolicy(Qt::NoFocus);
            self->m_scrollBar->setCursor(Qt::ArrowCursor);
            // The user's scrolling arrives here. m_followCaret is left alone, so the view stays
            // where it was scrolled to until the text, selection, composition or size changes.
            QObject::connect(m_scrollBar, &QScrollBar::valueChanged, self, [self](int value) {
                if (value != self->m_vscroll) {
                    self->m_vscroll = value;
                    self->update();
                }
            });
        }
        m_scrollBar->setVisible(needed);
        self->DropLayout();  // the width to wrap at changed
        if (!needed) {
            // The whole text is visible now, so no offset may remain.
            m_vscroll = 0;
        }
    }
    if (!needed) {
        return;
    }
    // Inside the frame, on the side the text ends.
    QStyleOptionFrame panel;
    InitPanel(panel);
    const QRect inner = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const int width = m_scrollBar->sizeHint().width();
    // QRect::right() is the last column inside, hence the + 1: with columns 0 to 199 and a width
    // of 16, the bar takes 184 to 199 and TextArea ends at 183.
    m_scrollBar->setGeometry(
        layoutDirection() == Qt::RightToLeft
            ? QRect(inner.left(), inner.top(), width, inner.height())
            : QRect(inner.right() - width + 1, inner.top(), width, inner.height()));
    // Before the bar gets its value below, so that the value includes the move to the caret.
    ScrollToCaret();
    const int visible = TextArea().height() - 2 * kDocumentMargin;
    // setRange may clamp the old value and report it; unblocked, the handler above would overwrite
    // m_vscroll before setValue passes it on.
    const QSignalBlocker quiet(m_scrollBar);
    m_scrollBar->setRange(0, std::max(0, qCeil(EnsureLayout().height) - visible));
    m_scrollBar->setPageStep(visible);
    m_scrollBar->setSingleStep(fontMetrics().lineSpacing());
    m_scrollBar->setValue(m_vscroll);
}

// ---- Positions --------------------------------------------------------------------------------

std::int32_t EditorView::PositionAt(const QPoint& point) const {
    // The way back from PlaceOf: a widget point to a model position. Points above the text go to
    // its first line, points below it to its last.
    const Layout& layout = EnsureLayout();
    const QPointF origin = Origin();
    const qreal y = point.y() - origin.y();
    for (std::size_t i = 0; i < layout.paragraphs.size(); ++i) {
        const Paragraph& paragraph = *layout.paragraphs[i];
        const bool last = i + 1 == layout.paragraphs.size();
        for (int l = 0; l < paragraph.layout.lineCount(); ++l) {
            const QTextLine line = paragraph.layout.lineAt(l);
            // Skips the lines that end above the point, except the very last, which takes whatever
            // lies below.
            if (y >= line.y() + line.height() && !(last && l + 1 == paragraph.layout.lineCount())) {
                continue;
            }
            int at = line.xToCursor(point.x() - origin.x(), QTextLine::CursorBetweenCharacters);
            if (paragraph.compositionAt >= 0 && at > paragraph.compositionAt) {
                // A point inside the composition means its start. With 3 units composed at 2,
                // place 4 gives 2 and place 6 gives 3.
                at = std::max(paragraph.compositionAt, at - layout.compositionLength);
            }
            return paragraph.start + std::clamp(at, 0, paragraph.length);
        }
    }
    return static_cast<std::int32_t>(Model().GetText().size());
}

// The box around one position, in the widget's coordinates and rounded outwards to whole pixels.
QRect EditorView::CharacterRect(std::int32_t position) const {
    const Place place = PlaceOf(position);
    const QTextLine line = LineOf(place);
    const QPointF origin = Origin();
    const qreal from = line.cursorToX(place.position);
    const qreal to = line.cursorToX(place.position + 1);
    // In right-to-left text the next position lies to the left, so the edges are put in order
    // first.
    return QRectF(origin.x() + std::min(from, to), origin.y() + line.y(), std::abs(to - from),
                  line.height())
        .toAlignedRect();
}

QRect EditorView::CaretRect() const {
    Place place = PlaceOf(Model().GetCaret());
    if (m_composing) {
        const std::optional<Selection> over = m_editor.GetComposition();
        place = PlaceOf(over ? over->start : Model().GetCaret());
        // Added after PlaceOf, since the cursor counts inside the composed text, which has no
        // positions in the model.
        place.position += m_composing->cursor;
    }
    const QTextLine line = LineOf(place);
    const QPointF origin = Origin();
    // A style may report a width of 0; a caret rectangle without width would be empty for the
    // input method.
    const int width = std::max(1, style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, this));
    return QRect(qRound(origin.x() + line.cursorToX(place.position)), qRound(origin.y() + line.y()),
                 width, qCeil(line.height()));
}

// ---- Told by the editor -----------------------------------------------------------------------

void EditorView::TextChanged(std::int32_t start, std::int32_t removed, std::int32_t inserted) {
    // Must come first: the layout still reads the characters of the old text.
    DropLayout();
    m_followCaret = true;
    RestartBlinking();
    update();
    // Spares building the display text and the events when nobody listens.
    if (!QAccessible::isActive()) {
        return;
    }
    // Assistive technology hears what left (its characters are gone from the model: their
    // number is told) and what came.
    if (removed > 0) {
        // Spaces stand in for the lost characters, so that the event has the right length.
        QAccessibleTextRemoveEvent gone(this, start, QString(removed, QChar(u' ')));
        QAccessible::updateAccessibility(&gone);
    }
    if (inserted > 0) {
        // Taken from the display text, so a password is announced by its password characters and
        // not by what was typed.
        QAccessibleTextInsertEvent came(this, start, DisplayText().mid(start, inserted));
        QAccessible::updateAccessibility(&came);
    }
}

// The layout stays: highlight and caret are drawn over it, so a repaint is enough.
void EditorView::SelectionChanged() {
    m_followCaret = true;
    RestartBlinking();
    update();
    if (QAccessible::isActive()) {
        const Selection selection = Model().GetSelection();
        // An empty selection is told as a move of the caret.
        if (selection.length > 0) {
            QAccessibleTextSelectionEvent selected(this, selection.start,
                                                   selection.start + selection.length);
            selected.setCursorPosition(Model().GetCaret());
            QAccessible::updateAccessibility(&selected);
        } else {
            QAccessibleTextCursorEvent moved(this, Model().GetCaret());
            QAccessible::updateAccessibility(&moved);
        }
    }
}

void EditorView::LockedChanged() {
    setAttribute(Qt::WA_InputMethodEnabled, !Model().IsLocked());
    update();
    // The flags name the states that changed, not their new values. Read-only and editable turn
    // over together, so both are set for locking and unlocking alike.
    QAccessible::State changed;
    changed.readOnly = true;
    changed.editable = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

// Takes over what the input method wants shown; nothing is written to the model here.
void EditorView::ShowComposition(const QInputMethodEvent& event) {
    if (event.preeditString().isEmpty()) {
        m_composing.reset();
    } else {
        if (!m_composing) {
            m_composing = std::make_unique<Composing>();
        }
        m_composing->preedit = event.preeditString();
        // The caret stands behind the composed text unless a Cursor attribute below says
        // otherwise.
        m_composing->cursor = static_cast<int>(event.preeditString().size());
        m_composing->cursorVisible = true;
        m_composing->formats.clear();
        for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
            if (attribute.type == QInputMethodEvent::Cursor) {
                m_composing->cursor = attribute.start;
                // By Qt's convention a Cursor attribute of length 0 hides the caret.
                m_composing->cursorVisible = attribute.length != 0;
            } else if (attribute.type == QInputMethodEvent::TextFormat) {
                const QTextCharFormat format =
                    qvariant_cast<QTextFormat>(attribute.value).toCharFormat();
                if (format.isValid()) {
                    m_composing->formats.append({attribute.start, attribute.length, format});
                }
            }
        }
    }
    // Composed text is part of the layout, so it is laid out again when it appears, changes or
    // goes.
    DropLayout();
    m_followCaret = true;
    update();
}

// ---- Painting -----------------------------------------------------------------------------------

bool EditorView::ShowsCaret() const {
    // During a drag the caret marks the place of the drop, whether or not the view has the focus,
    // and without blinking.
    if (m_dropCaret >= 0) {
        return true;
    }
    if (!m_caretOn || !hasFocus() || !isEnabled() || Model().IsLocked()) {
        return false;
    }
    return !m_composing || m_composing->cursorVisible;
}

// The order matters: UpdateScrollBar may change the text area and drop the layout, so both are
// fetched after it, and ScrollToCaret must settle m_vscroll before Origin reads it.
void EditorView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionFrame panel;
    InitPanel(panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    UpdateScrollBar();
    const QRect area = TextArea();
    // Keeps scrolled text from running over the frame and the scroll bar.
    painter.setClipRect(area);
    const Layout& layout = EnsureLayout();
    ScrollToCaret();
    const QPointF origin = Origin();
    const QPalette& colors = palette();
    painter.setPen(colors.text().color());
    // The selection in the palette's highlight colours; none while a composition shows.
    Selection selection = Model().GetSelection();
    if (m_composing) {
        selection.length = 0;
    }
    const Place caret = [&] {
        if (m_dropCaret >= 0) {
            return PlaceOf(m_dropCaret);
        }
        if (!m_composing) {
            return PlaceOf(Model().GetCaret());
        }
        const std::optional<Selection> over = m_editor.GetComposition();
        Place place = PlaceOf(over ? over->start : Model().GetCaret());
        place.position += m_composing->cursor;
        return place;
    }();
    const int caretWidth = style()->pixelMetric(QStyle::PM_TextCursorWidth, &panel, this);
    // The text area in the layout's own coordinates, to compare with the paragraphs' bounds.
    const QRectF clip = QRectF(area).translated(-origin);
    for (std::size_t i = 0; i < layout.paragraphs.size(); ++i) {
        const Paragraph& paragraph = *layout.paragraphs[i];
        const QRectF bounds = paragraph.layout.boundingRect();
        // Paragraphs outside the visible part are not drawn, which keeps long texts cheap to
        // paint.
        if (IsMultiLine() && (bounds.bottom() < clip.top() || bounds.top() > clip.bottom())) {
            continue;
        }
        QList<QTextLayout::FormatRange> selections;
        const std::int32_t from = std::max(selection.start, paragraph.start);
        const std::int32_t to =
            std::min(selection.start + selection.length, paragraph.start + paragraph.length);
        // The part of the selection inside this paragraph. In "ab\ncd" a selection from 1 to 4
        // gives 1 to 2 here and 3 to 4 in the next. Line breaks get no highlight, so a selected
        // empty line shows none.
        if (to > from) {
            QTextLayout::FormatRange range;
            range.start = PlaceOf(from).position;
            range.length = PlaceOf(to).position - range.start;
            range.format.setBackground(colors.brush(QPalette::Highlight));
            range.format.setForeground(colors.brush(QPalette::HighlightedText));
            selections.append(range);
        }
        paragraph.layout.draw(&painter, origin, selections, clip);
        if (caret.paragraph == static_cast<int>(i) && ShowsCaret()) {
            paragraph.layout.drawCursor(&painter, origin, caret.position, caretWidth);
        }
    }
}

void EditorView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A single-line editor needs nothing here: Origin works out its scroll and alignment at the
    // next paint.
    if (IsMultiLine()) {
        m_followCaret = true;
        UpdateScrollBar();
    }
}

void EditorView::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::FontChange:
        case QEvent::LayoutDirectionChange:
        case QEvent::StyleChange:
            // These change the size or order of the glyphs or the margins, which EnsureLayout
            // can't tell from the wrap width.
            DropLayout();
            update();
            break;
        case QEvent::EnabledChange:
        case QEvent::ActivationChange:
            update();
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

// Shows the caret at once and starts its phase anew, so that it stays visible while the user types
// or moves it.
void EditorView::RestartBlinking() {
    m_caretOn = true;
    if (!hasFocus()) {
        return;
    }
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time covers one full cycle, on and off, so the timer runs at half of it: 1000 ms
    // toggles the caret every 500.
    if (flash >= 2) {
        m_blink.start(flash / 2, this);
    } else {
        m_blink.stop();  // a caret that does not blink
    }
}

void EditorView::timerEvent(QTimerEvent* event) {
    // Other timers of this object belong to the base class.
    if (event->timerId() != m_blink.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    m_caretOn = !m_caretOn;
    // Repaints only the caret's surroundings, with a pixel to spare on each side for rounding.
    update(CaretRect().adjusted(-1, -1, 1, 1));
}

// ---- The user's input -------------------------------------------------------------------------

bool EditorView::event(QEvent* event) {
    // Accepting this event makes Qt deliver the key as an ordinary key press instead of triggering
    // a shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        // The keys of a text box are the field's before any shortcut of the window, as a line
        // edit keeps them.
        auto* key = static_cast<QKeyEvent*>(event);
        static constexpr QKeySequence::StandardKey kEditing[] = {
            QKeySequence::Copy,
            QKeySequence::Paste,
            QKeySequence::Cut,
            QKeySequence::Undo,
            QKeySequence::Redo,
            QKeySequence::SelectAll,
            QKeySequence::Delete,
            QKeySequence::DeleteStartOfWord,
            QKeySequence::DeleteEndOfWord,
            QKeySequence::MoveToNextChar,
            QKeySequence::MoveToPreviousChar,
            QKeySequence::MoveToNextWord,
            QKeySequence::MoveToPreviousWord,
            QKeySequence::MoveToStartOfLine,
            QKeySequence::MoveToEndOfLine,
            QKeySequence::MoveToStartOfDocument,
            QKeySequence::MoveToEndOfDocument,
            QKeySequence::SelectNextChar,
            QKeySequence::SelectPreviousChar,
            QKeySequence::SelectNextWord,
            QKeySequence::SelectPreviousWord,
            QKeySequence::SelectStartOfLine,
            QKeySequence::SelectEndOfLine,
            QKeySequence::SelectStartOfDocument,
            QKeySequence::SelectEndOfDocument,
        };
        const bool editing =
            std::any_of(std::begin(kEditing), std::end(kEditing),
                        [key](QKeySequence::StandardKey k) { return key->matches(k); });
        // Keys of the number pad carry their own modifier; without removing it their digits would
        // not count as typing.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        // Key codes below Key_Escape are those of characters. Escape, Tab and Return are not
        // claimed here, so a shortcut or default button of the window can still have them.
        const bool typing =
            (modifiers == Qt::NoModifier || modifiers == Qt::ShiftModifier) &&
            (key->key() < Qt::Key_Escape || key->key() == Qt::Key_Backspace ||
             key->key() == Qt::Key_Delete || key->key() == Qt::Key_Home ||
             key->key() == Qt::Key_End || key->key() == Qt::Key_Left ||
             key->key() == Qt::Key_Right || key->key() == Qt::Key_Up || key->key() == Qt::Key_Down);
        if (editing || typing) {
            event->accept();
            return true;
        }
    }
    return QWidget::event(event);
}

void EditorView::keyPressEvent(QKeyEvent* event) {
    if (m_editor.HandleKeyPress(*event)) {
        event->accept();
    } else {
        // An ignored key goes on to the parent widget.
        event->ignore();
    }
}

void EditorView::keyReleaseEvent(QKeyEvent* event) {
    event->accept();  // the whole key went to the control as it went down
}

void EditorView::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Starts the timer only because the view already has the focus when this event arrives.
    RestartBlinking();
    update();
    m_editor.HandleFocusIn(*event);
}

void EditorView::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // A popup, such as a context menu, borrows the focus for a moment, so the blinking goes on.
    if (event->reason() != Qt::PopupFocusReason) {
        m_blink.stop();
        m_caretOn = false;
    }
    update();
    m_editor.HandleFocusOut(*event);
}

void EditorView::mousePressEvent(QMouseEvent* event) {
    // The editor hears of every press first and can keep it from moving the caret; only the left
    // button selects.
    if (!m_editor.HandleMousePress(*event) || event->button() != Qt::LeftButton) {
        return;
    }
    const std::int32_t at = PositionAt(event->position().toPoint());
    EditorModel& model = Model();
    // With Shift the anchor stays and the selection grows: anchor 2 and a click at 7 select 2 to
    // 7. Without it both ends go to 7, an empty selection.
    model.Select(event->modifiers().testFlag(Qt::ShiftModifier) ? model.GetAnchor() : at, at);
    m_selecting = true;
}

void EditorView::mouseMoveEvent(QMouseEvent* event) {
    // The editor is told of every move, also without a button. Only a drag that began with a press
    // accepted here goes on to select.
    if (!m_editor.HandleMouseMove(*event) || !m_selecting ||
        !event->buttons().testFlag(Qt::LeftButton)) {
        return;
    }
    Model().Select(Model().GetAnchor(), PositionAt(event->position().toPoint()));
}

void EditorView::mouseReleaseEvent(QMouseEvent* event) {
    // Read before the flag is cleared below.
    const bool selected = m_selecting && event->button() == Qt::LeftButton;
    if (event->button() == Qt::LeftButton) {
        m_selecting = false;
    }
    // TakeMouseRelease is asked for every release, so it stands first in the condition. The
    // selection is copied only if the editor didn't take the release.
    if (!m_editor.TakeMouseRelease(*event) && selected) {
        CopyToSelectionClipboard();
    }
    m_editor.HandleMouseRelease(*event);
}

void EditorView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        SelectWordAt(PositionAt(event->position().toPoint()));
        // Copied here because Qt sends a double click in place of the second press: m_selecting
        // stays false and the release that follows copies nothing.
        CopyToSelectionClipboard();
    }
    m_editor.HandleDoubleClick();
}

void EditorView::SelectWordAt(std::int32_t position) {
    EditorModel& model = Model();
    if (IsPassword()) {
        model.SelectAll();  // the words of a password are not to be seen
        return;
    }
    const Place place = PlaceOf(position);
    const Paragraph& paragraph =
        *EnsureLayout().paragraphs[static_cast<std::size_t>(place.paragraph)];
    const std::int32_t at = position - paragraph.start;
    // One further than the click, so that a click at the start of a word finds that word and not
    // the one before. In "one two", position 4 looks back from 5 and starts at 4.
    const int next = std::min(at + 1, paragraph.length);
    const int start = paragraph.layout.previousCursorPosition(next, QTextLayout::SkipWords);
    int end = paragraph.layout.nextCursorPosition(start, QTextLayout::SkipWords);
    const QString& text = paragraph.layout.text();
    // Skipping a word also skips the spaces behind it: from 0 in "one two" it ends at 4, trimmed
    // here to 3. It never trims back past the clicked position.
    while (end > at && end > start && text[end - 1].isSpace()) {
        --end;
    }
    model.Select(paragraph.start + start, paragraph.start + end);
}

void EditorView::CopyToSelectionClipboard() {
    // The X11 selection holds what the user selected last, for a middle-button paste elsewhere.
    QClipboard* clipboard = QGuiApplication::clipboard();
    // A password never leaves through the selection clipboard, and an empty selection doesn't wipe
    // what it holds.
    if (!clipboard->supportsSelection() || IsPassword() || Model().GetSelection().length == 0) {
        return;
    }
    const Text selected = Model().GetSelText();
    clipboard->setText(ToQString(selected), QClipboard::Selection);
}

void EditorView::wheelEvent(QWheelEvent* event) {
    if (m_scrollBar != nullptr && !m_scrollBar->isHidden()) {
        // The scroll bar turns the wheel into a new value, which comes back through its
        // valueChanged connection.
        QApplication::sendEvent(m_scrollBar, event);
        return;
    }
    // Lets a scrolling parent have the wheel.
    event->ignore();
}

void EditorView::contextMenuEvent(QContextMenuEvent* event) {
    m_editor.HandleContextMenu(*event);
    event->accept();
}

void EditorView::inputMethodEvent(QInputMethodEvent* event) {
    // The editor decides what the view shows of a composition; what it commits is typed.
    m_editor.HandleInputMethod(*event,
                               [this](QInputMethodEvent& shown) { ShowComposition(shown); });
    event->accept();
}

// What the input method may know of the field. For a password, text, selection and positions are
// answered as empty and 0, which also keeps the positions valid for the empty text.
QVariant EditorView::inputMethodQuery(Qt::InputMethodQuery query) const {
    const EditorModel& model = Model();
    switch (query) {
        case Qt::ImEnabled:
            return isEnabled() && !model.IsLocked();
        case Qt::ImCursorRectangle:
            return CaretRect();
        case Qt::ImFont:
            return font();
        case Qt::ImSurroundingText:
            return IsPassword() ? QString() : ToQString(model.GetText());
        case Qt::ImCursorPosition:
            return IsPassword() ? 0 : model.GetCaret();
        case Qt::ImAnchorPosition:
            return IsPassword() ? 0 : model.GetAnchor();
        case Qt::ImCurrentSelection:
            return IsPassword() ? QString() : ToQString(model.GetSelText());
        case Qt::ImMaximumTextLength:
            // An invalid QVariant, for a limit of 0 or less, tells of no limit.
            return model.GetMaxLength() > 0 ? QVariant(model.GetMaxLength()) : QVariant();
        case Qt::ImReadOnly:
            return model.IsLocked();
        case Qt::ImHints: {
            Qt::InputMethodHints hints = Qt::ImhNone;
            if (IsPassword()) {
                hints |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoAutoUppercase |
                         Qt::ImhNoPredictiveText;
            }
            if (IsMultiLine()) {
                hints |= Qt::ImhMultiLine;
            }
            // Hints for the layout of an on-screen keyboard, taken from the control's kind of
            // entry; they don't restrict what arrives.
            switch (BehaviourOf(m_editor.GetHost().GetControl().GetInputKind()).display) {
                case DisplayRule::kNumber:
                    hints |= Qt::ImhFormattedNumbersOnly;
                    break;
                case DisplayRule::kDate:
                    hints |= Qt::ImhDate;
                    break;
                default:
                    break;
            }
            return static_cast<int>(hints);
        }
        default:
            return QWidget::inputMethodQuery(query);
    }
}

// Drops are the editor's: pasted as Ctrl+V pastes, judged whole.
void EditorView::dragEnterEvent(QDragEnterEvent* event) {
    if (m_editor.AcceptsDrop(event->mimeData())) {
        // Qt sends the moves and the drop that follow only to a widget that accepted the entering
        // drag.
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

void EditorView::dragMoveEvent(QDragMoveEvent* event) {
    if (!m_editor.AcceptsDrop(event->mimeData())) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // The caret shows where the text would go.
    const std::int32_t at = PositionAt(event->position().toPoint());
    // Repaints only when the place of the drop moves, not at every move of the mouse.
    if (at != m_dropCaret) {
        m_dropCaret = at;
        update();
    }
}

void EditorView::dragLeaveEvent(QDragLeaveEvent*) {
    // -1 means no drag is over the view; ShowsCaret and paintEvent go back to the model's caret.
    m_dropCaret = -1;
    update();
}

void EditorView::dropEvent(QDropEvent* event) {
    // Cleared before the editor changes the text, since the position belongs to the old one.
    m_dropCaret = -1;
    update();
    m_editor.HandleDrop(*event);
}

}  // namespace vornel::qt
