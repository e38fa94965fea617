// What the Qt tests share: a shown, active window, and a record of what a control tells its host
// through its signals.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "qt/editor_view.h"
#include "qt/ostrel_widget.h"
#include "qt/qt_text_editor.h"

namespace vornel::qt::testing {

// Every signal of the control's events as one line, in order: "KeyDown 65 0", "KeyPress 97",
// "Change", "ValidateError Invalid Char". A KeyPress or KeyDown slot may answer with a code.
class EventRecorder : public QObject {
public:
    explicit EventRecorder(Vornel::OstrelWidget& widget) {
        using W = Vornel::OstrelWidget;
        connect(&widget, &W::keyDown, this, [this](short& keyCode, short& shift) {
            Add(QStringLiteral("KeyDown %1 %2").arg(keyCode).arg(shift));
            if (keyCodeAnswer) {
                keyCode = *keyCodeAnswer;
            }
        });
        connect(&widget, &W::keyPress, this, [this](short& keyAscii) {
            Add(QStringLiteral("KeyPress %1").arg(keyAscii));
            if (keyAsciiAnswer) {
                keyAscii = *keyAsciiAnswer;
            }
        });
        connect(&widget, &W::keyUp, this, [this](short& keyCode, short& shift) {
            Add(QStringLiteral("KeyUp %1 %2").arg(keyCode).arg(shift));
        });
        connect(&widget, &W::change, this, [this] { Add(QStringLiteral("Change")); });
        connect(&widget, &W::click, this, [this] { Add(QStringLiteral("Click")); });
        connect(&widget, &W::dblClick, this, [this] { Add(QStringLiteral("DblClick")); });
        const auto mouse = [this](const char* name) {
            return [this, name](short& button, short& shift, float& x, float& y) {
                Add(QStringLiteral("%1 %2 %3 %4 %5")
                        .arg(QLatin1String(name))
                        .arg(button)
                        .arg(shift)
                        .arg(x)
                        .arg(y));
            };
        };
        connect(&widget, &W::mouseDown, this, mouse("MouseDown"));
        connect(&widget, &W::mouseMove, this, mouse("MouseMove"));
        connect(&widget, &W::mouseUp, this, mouse("MouseUp"));
        connect(&widget, &W::validateError, this,
                [this](QString& errText) { Add(QStringLiteral("ValidateError ") + errText); });
    }

    // The lines recorded since the last call.
    QStringList Take() { return std::exchange(m_lines, {}); }

    std::optional<short> keyCodeAnswer;
    std::optional<short> keyAsciiAnswer;
    // Mouse moves are recorded only when asked for: a real pointer sends many.
    bool recordMoves = true;

private:
    void Add(const QString& line) {
        if (recordMoves || !line.startsWith(QLatin1String("MouseMove"))) {
            m_lines.append(line);
        }
    }
    QStringList m_lines;
};

// A top-level window, shown and active, so that focus and keys behave as on a desktop.
inline std::unique_ptr<QWidget> MakeActiveWindow() {
    auto window = std::make_unique<QWidget>();
    window->resize(640, 480);
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("the test window did not become active");
    }
    return window;
}

// One key as a keyboard sends it to `widget`: its press and its release, with the text it types
// (key 0: a character that comes without a key, as a program types it).
inline void Stroke(QWidget& widget, int key, const QString& text,
                   Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(&widget, &release);
}

// Runs `act` on the popup menu once it is open (a context menu runs its own event loop).
template <class Act>
void WhenMenuOpens(Act act) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    auto tries = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tries, act] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            poll->deleteLater();
            act(*menu);
            menu->close();
        } else if (++*tries > 400) {
            poll->deleteLater();
        }
    });
    poll->start();
}

// Types `text` into the focused widget character by character, as a program types (no key).
inline void TypeIntoFocus(const QString& text) {
    for (const QChar c : text) {
        Stroke(*QApplication::focusWidget(), 0, QString(c));
    }
}

// The world of most tests: a shown, active window holding one shown control named "Field",
// and the record of the control's signals.
struct OneField {
    std::unique_ptr<QWidget> window = MakeActiveWindow();
    Vornel::OstrelWidget* field = [this] {
        auto* made = new Vornel::OstrelWidget(QStringLiteral("Field"), window.get());
        made->show();
        return made;
    }();
    EventRecorder events{*field};
};

// A line edit shown below the field of `one`, to leave the field for.
inline QLineEdit* AddLineEditBelow(OneField& one) {
    auto* other = new QLineEdit(one.window.get());
    other->move(0, 200);
    other->show();
    return other;
}

// The editor widget the control shows, after the control has placed its widgets.
inline QWidget* ShownWidget(Vornel::OstrelWidget& widget) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return widget.shownEditor().GetWidget();
}

// The shown editor's widget, the view that paints it.
inline EditorView& ShownView(Vornel::OstrelWidget& field) {
    return *qobject_cast<EditorView*>(ShownWidget(field));
}

// Selects in the shown editor as the user does with the mouse.
inline void SelectInField(Vornel::OstrelWidget& field, int start, int length) {
    ShownWidget(field);
    field.shownEditor().UserSelect(start, length);
}
inline void SelectAllInField(Vornel::OstrelWidget& field) {
    ShownWidget(field);
    field.shownEditor().GetModel().SelectAll();
}

}  // namespace vornel::qt::testing
