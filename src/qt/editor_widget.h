// The widget of one editor: a QLineEdit or a QPlainTextEdit whose keys, focus, mouse, context
// menu, input method and drops go to its QtTextEditor first (see there for what reaches the
// widget's own handling).
#pragma once

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPaintEvent>
#include <utility>

#include "qt/qt_text_editor.h"

namespace vornel::qt {

template <class Base>
class EditorWidget final : public Base {
public:
    // The base widget's own arguments follow the editor (its text, its parent).
    template <class... A>
    explicit EditorWidget(QtTextEditor& editor, A&&... args)
        : Base(std::forward<A>(args)...), m_editor(editor) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        m_editor.ShowPendingText();
        Base::paintEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        m_editor.HandleKeyPress(*event);
        event->accept();
    }
    // The whole key went to the control as it went down.
    void keyReleaseEvent(QKeyEvent* event) override { event->accept(); }
    void focusInEvent(QFocusEvent* event) override {
        Base::focusInEvent(event);
        m_editor.HandleFocusIn(*event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        Base::focusOutEvent(event);
        m_editor.HandleFocusOut(*event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        m_editor.HandleMousePress(*event);
        // The middle button pastes the X11 selection in Qt's editors: not here.
        if (event->button() != Qt::MiddleButton) {
            Base::mousePressEvent(event);
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        m_editor.HandleMouseMove(*event);
        Base::mouseMoveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::MiddleButton) {
            Base::mouseReleaseEvent(event);
        }
        m_editor.HandleMouseRelease(*event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        Base::mouseDoubleClickEvent(event);
        m_editor.HandleDoubleClick();
    }
    void contextMenuEvent(QContextMenuEvent* event) override {
        m_editor.HandleContextMenu(*event);
        event->accept();
    }
    void inputMethodEvent(QInputMethodEvent* event) override {
        // The editor decides what the widget shows of a composition; what it commits is typed.
        m_editor.HandleInputMethod(
            *event, [this](QInputMethodEvent& shown) { Base::inputMethodEvent(&shown); });
        event->accept();
    }
    void dragEnterEvent(QDragEnterEvent* event) override { event->ignore(); }
    void dragMoveEvent(QDragMoveEvent* event) override { event->ignore(); }
    void dropEvent(QDropEvent* event) override { event->ignore(); }

private:
    QtTextEditor& m_editor;
};

}  // namespace vornel::qt
