// The focus between several controls and other widgets of a window, moved by Qt: Tab, clicks
// and setFocus run the control's focus handling once each, and what the control hides keeps
// the focus until the user moves it.
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "control/ostrel.h"
#include "control/state_view.h"
#include "qt/ostrel_widget.h"
#include "qt/qt_text_editor.h"
#include "widget_fixture.h"

namespace vornel::qt::testing {

using Vornel::OstrelWidget;

// Whether the control takes its editors' changes as input (an editor has the focus).
bool IsEditing(const OstrelWidget& field) {
    return StateInspector(field.control()).Record().Editing;
}

class FocusTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    QLineEdit* m_before = nullptr;
    OstrelWidget* m_amount = nullptr;
    OstrelWidget* m_date = nullptr;
    QPushButton* m_after = nullptr;

    static void Tab() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }

private slots:
    void init() {
        m_window = MakeActiveWindow();
        auto* layout = new QVBoxLayout(m_window.get());
        m_before = new QLineEdit(m_window.get());
        m_amount = new OstrelWidget(QStringLiteral("Amount"), m_window.get());
        m_amount->setInputType(OstrelWidget::InputType::ebNumeric);
        m_date = new OstrelWidget(QStringLiteral("Day"), m_window.get());
        m_date->setInputType(OstrelWidget::InputType::ebDate);
        m_after = new QPushButton(QStringLiteral("OK"), m_window.get());
        for (QWidget* w : {static_cast<QWidget*>(m_before), static_cast<QWidget*>(m_amount),
                           static_cast<QWidget*>(m_date), static_cast<QWidget*>(m_after)}) {
            layout->addWidget(w);
        }
        QCoreApplication::processEvents();
        m_before->setFocus();
        QVERIFY(m_before->hasFocus());
    }
    void cleanup() { m_window.reset(); }

    void tabMovesThroughTheControlsAndTheOtherWidgets() {
        EventRecorder amountEvents(*m_amount);
        Tab();
        QCOMPARE(QApplication::focusWidget(), ShownWidget(*m_amount));
        // Entering shows the value to edit, wholly selected.
        QCOMPARE(m_amount->selLength(), 4);  // "0.00"
        TypeIntoFocus(QStringLiteral("12,5"));
        Tab();
        QCOMPARE(QApplication::focusWidget(), ShownWidget(*m_date));
        // Leaving formats the amount.
        QCOMPARE(ShownView(*m_amount).DisplayText(), QStringLiteral("12.50"));
        QCOMPARE(m_amount->text(), QStringLiteral("12.5"));
        TypeIntoFocus(QStringLiteral("010203"));
        Tab();
        QCOMPARE(QApplication::focusWidget(), m_after);
        QCOMPARE(m_date->text(), QStringLiteral("01/02/03"));
        // Backwards into the date field: its slashed value, selected.
        QTest::keyClick(m_after, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), ShownWidget(*m_date));
        QCOMPARE(m_date->selText(), QStringLiteral("01/02/03"));
    }

    void focusingTheControlFocusesTheEditorItShows() {
        m_amount->setFocus();
        QCOMPARE(QApplication::focusWidget(), ShownWidget(*m_amount));
        QVERIFY(IsEditing(*m_amount));
        m_before->setFocus();
        QVERIFY(!IsEditing(*m_amount));
    }

    void anEditorTheControlHidesHandsTheFocusToTheOneItShows() {
        m_date->setInputType(OstrelWidget::InputType::ebAlpa);
        const QPointer<QWidget> alpha = ShownWidget(*m_date);
        alpha->setFocus();
        TypeIntoFocus(QStringLiteral("abc"));
        // The host switches the field to numbers while the user types in it: the editor now
        // shown takes the focus, after the other one's focus handling ran, and takes the keys.
        m_date->setInputType(OstrelWidget::InputType::ebNumeric);
        QWidget* numeric = ShownWidget(*m_date);
        QVERIFY(numeric != alpha);
        QCOMPARE(QApplication::focusWidget(), numeric);
        QVERIFY(IsEditing(*m_date));
        TypeIntoFocus(QStringLiteral("5"));
        QCOMPARE(m_date->text(), QStringLiteral("5"));
        QCoreApplication::processEvents();
        QVERIFY(alpha.isNull());  // a hidden editor holds no widget
    }

    void aPopupDoesNotTakeTheFieldFromTheUser() {
        m_amount->setFocus();
        TypeIntoFocus(QStringLiteral("7"));
        QWidget* editor = ShownWidget(*m_amount);
        // The editor's context menu opens and closes again.
        bool opened = false;
        WhenMenuOpens([&](QMenu&) { opened = true; });
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(1, 1),
                               editor->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(editor, &menu);
        QVERIFY(opened);
        // Still editing: the typed text is not formatted yet.
        QVERIFY(IsEditing(*m_amount));
        QCOMPARE(qobject_cast<EditorView*>(editor)->DisplayText(), QStringLiteral("7"));
    }
};

}  // namespace vornel::qt::testing

QTEST_MAIN(vornel::qt::testing::FocusTest)
#include "focus_test.moc"
