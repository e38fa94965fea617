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
        if (m_editor.HandleKeyPress(*event)) {
            event->accept();
        } else {
            event->ignore();
        }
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
        if (m_editor.HandleMousePress(*event)) {
            Base::mousePressEvent(event);
            m_editor.HandleWidgetSelection();
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (m_editor.HandleMouseMove(*event)) {
            Base::mouseMoveEvent(event);
            m_editor.HandleWidgetSelection();
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (!m_editor.TakeMouseRelease(*event)) {
            Base::mouseReleaseEvent(event);
            m_editor.HandleWidgetSelection();
        }
        m_editor.HandleMouseRelease(*event);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        Base::mouseDoubleClickEvent(event);
        m_editor.HandleWidgetSelection();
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
    // Drops are the editor's: the widget's own would insert past the control.
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (m_editor.AcceptsDrop(event->mimeData())) {
            event->acceptProposedAction();
        } else {
            event->ignore();
        }
    }
    void dragMoveEvent(QDragMoveEvent* event) override {
        if (m_editor.AcceptsDrop(event->mimeData())) {
            event->acceptProposedAction();
        } else {
            event->ignore();
        }
    }
    void dropEvent(QDropEvent* event) override { m_editor.HandleDrop(*event); }

private:
    QtTextEditor& m_editor;
};

}  // namespace vornel::qt
