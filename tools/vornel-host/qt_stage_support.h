// What the Qt Widgets and the Qt Quick stages share: the environment of the application they
// start when the host has none, and the mouse events a script's mouse lines send an editor.
#pragma once

#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdint>

#include "qt/keys.h"
#include "vornel-host/stage.h"

namespace vornel::host {

// Before a stage makes its application: Qt keeps its runtime files in `folder` (a folder of the
// run) when the session has none, and shows its windows offscreen when there is no display.
inline void PrepareQtEnvironment(const QTemporaryDir& folder) {
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(folder.path()));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY") &&
        qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
}

// Tells `editor` (a Qt Widgets or a Qt Quick editor: both take NotifyMouse) of a script's mouse
// line: `button` and `shift` as the control's mouse events give them, `position` in the editor's
// pixels and `global` on the screen. A press or release names the first button held.
template <class Editor>
void NotifyScriptMouse(Editor& editor, Stage::Mouse action, std::int16_t button, std::int16_t shift,
                       QPointF position, QPointF global) {
    const Qt::MouseButtons buttons = qt::MouseButtonsOf(button);
    Qt::MouseButton pressed = Qt::NoButton;
    for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        if (buttons.testFlag(b)) {
            pressed = b;
            break;
        }
    }
    const Qt::KeyboardModifiers modifiers = qt::ModifiersOf(shift);
    switch (action) {
        case Stage::Mouse::kDown:
            editor.NotifyMouse(Editor::Mouse::kDown,
                               QMouseEvent(QEvent::MouseButtonPress, position, global, pressed,
                                           buttons, modifiers));
            break;
        case Stage::Mouse::kMove:
            editor.NotifyMouse(
                Editor::Mouse::kMove,
                QMouseEvent(QEvent::MouseMove, position, global, Qt::NoButton, buttons, modifiers));
            break;
        case Stage::Mouse::kUp:
            editor.NotifyMouse(Editor::Mouse::kUp,
                               QMouseEvent(QEvent::MouseButtonRelease, position, global, pressed,
                                           buttons, modifiers));
            break;
    }
}

}  // namespace vornel::host
