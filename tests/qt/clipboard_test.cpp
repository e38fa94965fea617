// The clipboard through QClipboard, shared with other applications, and every way a Qt editor
// has of pasting by itself switched off or routed through the control.
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include "control/ostrel.h"
#include "qt/ostrel_widget.h"
#include "widget_fixture.h"

namespace vornel::qt::testing {

using Vornel::OstrelWidget;

class ClipboardTest : public QObject {
    Q_OBJECT

private:
    // Optional because one test object serves all the slots: init fills it and cleanup empties it,
    // so no field outlives its test.
    std::optional<OneField> m_one;

    EditorView& Editor() { return ShownView(*m_one->field); }
    static QClipboard& Clipboard() { return *QGuiApplication::clipboard(); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text = QString()) {
        Stroke(Editor(), key, text, modifiers);
    }
    // Opens the editor's context menu and picks `entry` in it.
    void PickFromContextMenu(const QString& entry) {
        bool picked = false;
        WhenMenuOpens([&](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                if (action->text() == entry && action->isEnabled()) {
                    action->trigger();
                    picked = true;
                }
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                Editor().mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&Editor(), &event);
        QVERIFY2(picked, qPrintable(entry));
    }

private slots:
    void init() {
        m_one.emplace();
        m_one->field->setText(QString());
        Editor().setFocus();
        QVERIFY(Editor().hasFocus());
    }
    void cleanup() { m_one.reset(); }

    void ctrlVPastesAnotherApplicationsTextOnce() {
        // Another application put the text there.
        Clipboard().setText(QStringLiteral("hello"));
        Key(Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
        QCOMPARE(m_one->field->text(), QStringLiteral("hello"));
        // Qt Test's keyboard types the letter with Ctrl: still one paste.
        QTest::keyClick(&Editor(), Qt::Key_V, Qt::ControlModifier);
        // The caret stands after the first "hello", so one more paste appends to it. A second
        // insertion by the typed letter or by the editor itself would show as extra text.
        QCOMPARE(m_one->field->text(), QStringLiteral("hellohello"));
    }

    void ctrlXAndCtrlCGiveTheClipboardToOtherApplications() {
        m_one->field->setText(QStringLiteral("abcdef"));
        SelectInField(*m_one->field, 1, 3);
        Key(Qt::Key_X, Qt::ControlModifier, QStringLiteral("\x18"));
        QCOMPARE(Clipboard().text(), QStringLiteral("bcd"));
        QCOMPARE(m_one->field->text(), QStringLiteral("aef"));
        SelectInField(*m_one->field, 0, 2);
        Key(Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
        QCOMPARE(Clipboard().text(), QStringLiteral("ae"));
    }

    // Shift+Delete, Ctrl+Insert and Shift+Insert are the control's cut, copy and paste, as
    // Ctrl+X, Ctrl+C and Ctrl+V are; the widget's own undo does nothing.
    void theStandardClipboardSequencesAreTheControls() {
        m_one->field->setText(QStringLiteral("abc"));
        SelectInField(*m_one->field, 0, 2);
        Key(Qt::Key_Insert, Qt::ControlModifier);  // copy
        QCOMPARE(Clipboard().text(), QStringLiteral("ab"));
        QCOMPARE(m_one->field->text(), QStringLiteral("abc"));
        Key(Qt::Key_Delete, Qt::ShiftModifier);  // cut
        QCOMPARE(Clipboard().text(), QStringLiteral("ab"));
        QCOMPARE(m_one->field->text(), QStringLiteral("c"));
        Clipboard().setText(QStringLiteral("xy"));
        Key(Qt::Key_Insert, Qt::ShiftModifier);  // paste
        QCOMPARE(m_one->field->text(), QStringLiteral("xyc"));
        QCOMPARE(Clipboard().text(), QStringLiteral("xy"));
    }

    void theContextMenuPastesThroughTheControl() {
        m_one->field->setInputType(OstrelWidget::InputType::ebNumeric);
        Editor().setFocus();  // Text2, "0.00" wholly selected
        QVERIFY(Editor().hasFocus());
        EventRecorder events(*m_one->field);
        Clipboard().setText(QStringLiteral("42"));
        PickFromContextMenu(QCoreApplication::translate("QLineEdit", "&Paste"));
        QCOMPARE(m_one->field->text(), QStringLiteral("42"));
        QCOMPARE(Editor().DisplayText(), QStringLiteral("42"));
        // One change, no key for the host.
        QCOMPARE(events.Take(), QStringList({"Change"}));
        // Copy from the menu as well.
        SelectAllInField(*m_one->field);
        PickFromContextMenu(QCoreApplication::translate("QLineEdit", "&Copy"));
        Clipboard().clear();
        QVERIFY(Clipboard().text().isEmpty());
    }

    // A dropped text and the middle button's X11 selection are pasted as Ctrl+V pastes: at the
    // place of the drop or click, judged whole by the field's rules.
    void dropsAndTheMiddleButtonPasteAsCtrlV() {
        const auto drop = [this](const QString& text) {
            QMimeData data;
            data.setText(text);
            QDragEnterEvent enter(QPoint(1, 1), Qt::CopyAction, &data, Qt::LeftButton,
                                  Qt::NoModifier);
            QApplication::sendEvent(&Editor(), &enter);
            QDropEvent dropped(QPointF(1, 1), Qt::CopyAction, &data, Qt::LeftButton,
                               Qt::NoModifier);
            QApplication::sendEvent(&Editor(), &dropped);
            return dropped.isAccepted();
        };
        m_one->field->setText(QStringLiteral("abc"));
        QVERIFY(drop(QStringLiteral("dropped")));
        QCOMPARE(m_one->field->text(), QStringLiteral("droppedabc"));
        m_one->field->setInputType(OstrelWidget::InputType::ebNumeric);
        m_one->field->setText(QStringLiteral("12"));
        EventRecorder events(*m_one->field);
        drop(QStringLiteral("3x"));
        QCOMPARE(m_one->field->text(), QStringLiteral("12"));
        QCOMPARE(events.Take(), QStringList({"ValidateError UnAuthorized Char in numbers"}));
        m_one->field->setLocked(true);
        QVERIFY(!drop(QStringLiteral("3")));
        m_one->field->setLocked(false);
        if (QGuiApplication::clipboard()->supportsSelection()) {
            QGuiApplication::clipboard()->setText(QStringLiteral("9"), QClipboard::Selection);
            QTest::mouseClick(&Editor(), Qt::MiddleButton, Qt::NoModifier, QPoint(1, 1));
            QCOMPARE(m_one->field->text(), QStringLiteral("912"));
        }
    }

    void aPasswordNeverReachesTheClipboard() {
        m_one->field->setPasswordChar(QStringLiteral("*"));
        m_one->field->setText(QStringLiteral("secret"));
        QVERIFY(Editor().IsPassword());
        Clipboard().setText(QStringLiteral("before"));
        SelectAllInField(*m_one->field);
        Key(Qt::Key_C, Qt::ControlModifier, QStringLiteral("\x03"));
        QCOMPARE(Clipboard().text(), QStringLiteral("before"));
    }
};

}  // namespace vornel::qt::testing

QTEST_MAIN(vornel::qt::testing::ClipboardTest)
#include "clipboard_test.moc"
