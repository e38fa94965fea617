// What the Qt Quick tests share: a shown window with a QML engine, an OstrelField on it beside
// a plain TextField, and the keys a user types.
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "quick/ostrel_field.h"
#include "quick/quick_text_editor.h"

namespace vornel::quick::testing {

inline void Settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

struct QuickForm {
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window = std::make_unique<QQuickWindow>();
    Vornel::OstrelField* field = nullptr;
    QQuickItem* other = nullptr;  // a TextField of the same window

    QuickForm() {
        window->resize(480, 240);
        field = new Vornel::OstrelField(QStringLiteral("Amount"), window->contentItem(),
                                        Vornel::OstrelField::Start::kNew, {}, &engine);
        QQmlComponent plain(&engine);
        plain.setData("import QtQuick.Controls\nTextField { y: 120 }", QUrl());
        other = qobject_cast<QQuickItem*>(plain.create());
        other->setParentItem(window->contentItem());
        window->show();
        [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window.get());
        Settle();
    }
    ~QuickForm() {
        delete field;
        delete other;
    }

    // The item of the editor the user sees, made if it is not there yet.
    [[nodiscard]] QQuickItem& Shown() const { return *field->shownEditor().EnsureItem(); }
    void Focus() const {
        field->forceActiveFocus(Qt::TabFocusReason);
        Settle();
    }
    void Leave() const {
        other->forceActiveFocus(Qt::TabFocusReason);
        Settle();
    }
    // A key press and release as the keyboard sends them to the focused item.
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const {
        QTest::keyClick(window.get(), key, modifiers);
    }
    void Type(const QString& text) const {
        for (const QChar c : text) {
            QTest::keyClick(window.get(), c.toLatin1());
        }
        Settle();
    }
};

}  // namespace vornel::quick::testing
