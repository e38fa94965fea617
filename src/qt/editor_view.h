// EditorView: the widget of one of the control's editors on Qt. It paints its editor's model
// (the text, the caret and the selection) with QTextLayout inside the style's line-edit frame,
// on one line (scrolled sideways to keep the caret in sight) or on several (wrapped at words,
// scrolled up and down, with a scroll bar when the text does not fit), and keeps no text or
// selection of its own: what it lays out is read from the model when it paints.
//
// It never edits by itself: its keys, clicks, drops, context menu and input method go to its
// QtTextEditor, which hands them to the control; what the user selects with the mouse goes to
// the model. Its accessible interface (qt/accessibility.h) reads the model too.
#pragma once

#include <QBasicTimer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <memory>

class QInputMethodEvent;
class QScrollBar;
class QStyleOptionFrame;
class QTextLine;

namespace vornel {
class EditorModel;
}

namespace vornel::qt {

class QtTextEditor;

class EditorView final : public QWidget {
    Q_OBJECT

public:
    EditorView(QtTextEditor& editor, QWidget* parent);
    ~EditorView() override;
    EditorView(const EditorView&) = delete;
    EditorView& operator=(const EditorView&) = delete;

    [[nodiscard]] QtTextEditor& Editor() const { return m_editor; }
    // The text as the view shows it: the model's, or one password character for each of its
    // characters (single-line editors).
    [[nodiscard]] QString DisplayText() const;
    [[nodiscard]] bool IsPassword() const;
    // The position in the text nearest `point` (the view's coordinates).
    [[nodiscard]] std::int32_t PositionAt(const QPoint& point) const;
    // Where the character at `position` is drawn, and the caret, in the view's coordinates.
    [[nodiscard]] QRect CharacterRect(std::int32_t position) const;
    [[nodiscard]] QRect CaretRect() const;
    // The input method's composition the view shows at the caret, no part of the text.
    [[nodiscard]] QString Composition() const;

    // ---- Told by the editor ---------------------------------------------------------------

    // The model's text changed (`inserted` characters from `start` replaced `removed` ones), or
    // how it shows (the password character).
    void TextChanged(std::int32_t start, std::int32_t removed, std::int32_t inserted);
    void SelectionChanged();
    // The control's Locked changed: no caret, no input method, read-only to assistive
    // technology.
    void LockedChanged();
    // Shows the composition `event` carries (none when its preedit text is empty).
    void ShowComposition(const QInputMethodEvent& event);

    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct Layout;
    struct Composing;
    struct Place {
        int paragraph = 0;
        int position = 0;  // in the paragraph's layout (after a composition in it)
    };

    [[nodiscard]] EditorModel& Model() const;
    void InitPanel(QStyleOptionFrame& panel) const;
    // Where the text lies: inside the frame, beside the scroll bar.
    [[nodiscard]] QRect TextArea() const;
    // The text laid out as it is now (made when asked for, dropped at each change).
    const Layout& EnsureLayout() const;
    void DropLayout();
    // The paragraph and layout position of a text position, and the line it is on.
    [[nodiscard]] Place PlaceOf(std::int32_t position) const;
    [[nodiscard]] QTextLine LineOf(const Place& place) const;
    // Where the layout's origin is drawn, in the view's coordinates, the scrolling applied.
    [[nodiscard]] QPointF Origin() const;
    // Scrolls so that the caret shows (done as the view paints, so that keys cost no layout).
    void ScrollToCaret() const;
    void UpdateScrollBar() const;
    void RestartBlinking();
    [[nodiscard]] bool ShowsCaret() const;
    [[nodiscard]] bool IsMultiLine() const;
    // The word at `position` (whole text for a password): double-click selects it.
    void SelectWordAt(std::int32_t position);
    void CopyToSelectionClipboard();

    QtTextEditor& m_editor;
    mutable std::unique_ptr<Layout> m_layout;
    std::unique_ptr<Composing> m_composing;
    QScrollBar* m_scrollBar = nullptr;  // several lines only, made when the text does not fit
    QBasicTimer m_blink;
    // The scrolled distance: sideways on one line, up and down on several (pixels).
    mutable int m_hscroll = 0;
    mutable int m_vscroll = 0;
    // Where a text dragged over the view would go (-1: none).
    std::int32_t m_dropCaret = -1;
    bool m_caretOn : 1 = false;
    // The left button went down in the text: moves select from the anchor.
    bool m_selecting : 1 = false;
    // The caret moved since the view last painted: it scrolls into sight then.
    mutable bool m_followCaret : 1 = true;
};

}  // namespace vornel::qt
