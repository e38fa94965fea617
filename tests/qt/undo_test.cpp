// Undo and redo on real widgets: Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z as a keyboard sends them, and
// the editors' menu entries, through the control's editing cycle; Qt's own undo never acts.
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <optional>

#include "qt/ostrel_widget.h"
#include "widget_fixture.h"

namespace vornel::qt::testing {

using Vornel::OstrelWidget;

class UndoTest : public QObject {
    Q_OBJECT

private:
    std::optional<OneField> m_one;
    QLineEdit* m_other = nullptr;  // somewhere else to put the focus

    EditorView& Editor() { return ShownView(*m_one->field); }
    void CtrlZ() { Stroke(Editor(), Qt::Key_Z, QStringLiteral("\x1a"), Qt::ControlModifier); }
    void CtrlY() { Stroke(Editor(), Qt::Key_Y, QStringLiteral("\x19"), Qt::ControlModifier); }
    void Enter() {
        Editor().setFocus(Qt::MouseFocusReason);
        QVERIFY(Editor().hasFocus());
    }
    void Leave() {
        m_other->setFocus(Qt::MouseFocusReason);
        QVERIFY(m_other->hasFocus());
    }
    // A fresh field of this kind, empty, with the focus and an empty record.
    void Start(OstrelWidget::InputType kind) {
        m_one->field->setInputType(kind);
        m_one->field->setText(QString());
        Enter();
        m_one->events.Take();
    }
    // Opens the editor's context menu and returns its entries' texts, each followed by "+"
    // when enabled; picks `entry` when it is given and enabled.
    QStringList ContextMenu(const QString& entry = QString()) {
        QStringList entries;
        WhenMenuOpens([&](QMenu& menu) {
            for (QAction* action : menu.actions()) {
                if (action->isSeparator()) {
                    continue;
                }
                entries << action->text() + (action->isEnabled() ? "+" : "");
                if (action->text() == entry && action->isEnabled()) {
                    action->trigger();
                }
            }
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2),
                                Editor().mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(&Editor(), &event);
        return entries;
    }

private slots:
    void init() {
        m_one.emplace();
        m_other = AddLineEditBelow(*m_one);
    }
    void cleanup() { m_one.reset(); }

    // The typical fault of formatted entry: the formatting on leaving loses the history. Here
    // the undo after coming back returns to the empty field, through the editing cycle.
    void ctrlZAfterLeavingAndComingBackUndoesTheTyping() {
        Start(OstrelWidget::InputType::ebNumeric);
        QTest::keyClicks(&Editor(), QStringLiteral("12,5"));
        Leave();
        QCOMPARE(m_one->field->formatedText(), QStringLiteral("12.50"));
        Enter();
        m_one->events.Take();

        // Like the clipboard keys, the control acts in its key preview, before the host's KeyDown.
        CtrlZ();
        QCOMPARE(m_one->events.Take(), QStringList({"Change", "KeyDown 90 2", "KeyUp 90 2"}));
        QCOMPARE(Editor().DisplayText(), QStringLiteral("0.00"));
        QCOMPARE(m_one->field->formatedText(), QStringLiteral("0.00"));

        // Redo gives back the text the undo started from.
        CtrlY();
        QCOMPARE(m_one->field->text(), QStringLiteral("12.50"));
        Leave();
        QCOMPARE(Editor().DisplayText(), QStringLiteral("12.50"));
    }

    void ctrlShiftZRedoesAndTheConversionFollows() {
        Start(OstrelWidget::InputType::ebCurrency);
        QTest::keyClicks(&Editor(), QStringLiteral("100"));
        Leave();
        Enter();
        QTest::keyClicks(&Editor(), QStringLiteral("200"));
        CtrlZ();
        Leave();
        QCOMPARE(m_one->field->convValue(), 15.24);
        Enter();
        Stroke(Editor(), Qt::Key_Z, QStringLiteral("\x1a"),
               Qt::ControlModifier | Qt::ShiftModifier);
        Leave();
        QCOMPARE(m_one->field->convValue(), 30.49);
    }

    // Ctrl+Z is the control's undo: the typing goes as one step, through the control's rules.
    void ctrlZUndoesTheTyping() {
        Start(OstrelWidget::InputType::ebAlpa);
        QTest::keyClicks(&Editor(), QStringLiteral("abc"));
        CtrlZ();
        QCOMPARE(Editor().DisplayText(), QString());
    }

    void theMenuHasUndoAndRedoWhenTheyCanAct() {
        Start(OstrelWidget::InputType::ebAlpa);
        QCOMPARE(ContextMenu().mid(0, 2), QStringList({"&Undo", "&Redo"}));

        // A paste of another application's text, undone from the menu.
        QGuiApplication::clipboard()->setText(QStringLiteral("pasted"));
        QTest::keyClicks(&Editor(), QStringLiteral("ab"));
        Stroke(Editor(), Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier);
        QCOMPARE(m_one->field->text(), QStringLiteral("abpasted"));
        QCOMPARE(ContextMenu(QStringLiteral("&Undo")).mid(0, 2), QStringList({"&Undo+", "&Redo"}));
        QCOMPARE(m_one->field->text(), QStringLiteral("ab"));
        QCOMPARE(ContextMenu(QStringLiteral("&Redo")).mid(0, 2), QStringList({"&Undo+", "&Redo+"}));
        QCOMPARE(m_one->field->text(), QStringLiteral("abpasted"));

        // A host's assignment forgets the history.
        m_one->field->setText(QStringLiteral("set"));
        QCOMPARE(ContextMenu().mid(0, 2), QStringList({"&Undo", "&Redo"}));
    }
};

}  // namespace vornel::qt::testing

QTEST_MAIN(vornel::qt::testing::UndoTest)
#include "undo_test.moc"
