// Input methods, writing direction and the keypad's decimal key on real widgets: composed text
// is judged when it is committed, as if typed, and never reaches the value half-composed;
// RightToLeft follows Qt's layout direction; the keypad's decimal key gives the decimal point
// in numbers, whatever the keyboard layout makes of it.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <optional>

#include "control/ostrel.h"
#include "qt/ostrel_widget.h"
#include "widget_fixture.h"

namespace vornel::qt::testing {

using Vornel::OstrelWidget;

class InputMethodTest : public QObject {
    Q_OBJECT

private:
    std::optional<OneField> m_one;

    QWidget* Editor() { return ShownWidget(*m_one->field); }
    void Start(OstrelWidget::InputType kind, bool multiLine = false) {
        m_one->field->setInputType(kind);
        m_one->field->setMultiligne(multiLine);
        m_one->field->setText(QString());
        Editor()->setFocus();
        QVERIFY(Editor()->hasFocus());
        m_one->events.Take();
    }
    void Compose(const QString& preedit) {
        QInputMethodEvent event(
            preedit, {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, preedit.size(), 1)});
        QApplication::sendEvent(Editor(), &event);
    }
    void Commit(const QString& text, int replaceFrom = 0, int replaceLength = 0) {
        QInputMethodEvent event;
        event.setCommitString(text, replaceFrom, replaceLength);
        QApplication::sendEvent(Editor(), &event);
    }
    void Keypad(Qt::Key key, const QString& text) {
        Stroke(*Editor(), key, text, Qt::KeypadModifier);
    }

private slots:
    void init() { m_one.emplace(); }
    void cleanup() {
        m_one.reset();
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // While the user composes, the composition shows in the editor but is no part of the
    // value: no key, no Change; cancelling it leaves nothing behind.
    void aCompositionIsNeverHalfInserted_data() {
        QTest::addColumn<bool>("multiLine");
        QTest::newRow("single line") << false;
        QTest::newRow("several lines") << true;
    }
    void aCompositionIsNeverHalfInserted() {
        QFETCH(bool, multiLine);
        Start(OstrelWidget::InputType::ebAlpa, multiLine);
        Compose(QStringLiteral("ni"));
        Compose(QStringLiteral("nih"));
        QCOMPARE(m_one->events.Take(), QStringList());
        QCOMPARE(m_one->field->text(), QString());
        QCOMPARE(m_one->field->control().GetEditor(m_one->field->shownEditor().GetId()).GetText(),
                 Text());
        Commit(QString());  // cancelled
        QCOMPARE(m_one->events.Take(), QStringList());
        QCOMPARE(m_one->field->text(), QString());
    }

    // What the input method commits is typed, character by character, through the field's
    // rules: the host sees each key, a refused character is refused as it would be typed.
    void aCommitIsJudgedAsTyped() {
        Start(OstrelWidget::InputType::ebNumeric);
        Compose(QStringLiteral("1a2"));
        Commit(QStringLiteral("1a2"));
        QCOMPARE(m_one->field->text(), QStringLiteral("12"));
        const QStringList events = m_one->events.Take();
        QVERIFY(events.contains(QStringLiteral("KeyPress 49")));
        QVERIFY(events.contains(QStringLiteral("ValidateError UnAuthorized Char in numbers")));
        QVERIFY(!events.contains(QStringLiteral("KeyPress 97")));
    }

    // An input method may replace characters before the caret as it commits (a correction):
    // they are selected first, so that the commit types over them like any typing.
    void aCommitReplacesWhatTheInputMethodCorrects() {
        Start(OstrelWidget::InputType::ebAlpa);
        QTest::keyClicks(Editor(), QStringLiteral("teh"));
        Commit(QStringLiteral("the"), -3, 3);
        QCOMPARE(m_one->field->text(), QStringLiteral("the"));
        // In a number a refused correction leaves the text as it was.
        Start(OstrelWidget::InputType::ebNumeric);
        QTest::keyClicks(Editor(), QStringLiteral("12"));
        Commit(QStringLiteral("x"), -1, 1);
        QCOMPARE(m_one->field->text(), QStringLiteral("12"));
    }

    void rightToLeftFollowsQtsLayoutDirection() {
        // A widget made in a right-to-left application writes right to left from the start.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        auto* field = new OstrelWidget(QStringLiteral("Arabic"), m_one->window.get());
        field->show();
        QVERIFY(field->control().GetRightToLeft());
        QCOMPARE(ShownWidget(*field)->layoutDirection(), Qt::RightToLeft);
        // The widget's direction and RightToLeft are one property.
        field->setLayoutDirection(Qt::LeftToRight);
        QVERIFY(!field->control().GetRightToLeft());
        QCOMPARE(ShownWidget(*field)->layoutDirection(), Qt::LeftToRight);
        field->control().SetRightToLeft(true);
        QCOMPARE(field->layoutDirection(), Qt::RightToLeft);
        QCOMPARE(ShownWidget(*field)->layoutDirection(), Qt::RightToLeft);
    }

    // The keypad's decimal key types the decimal point in numbers whatever the layout gives it
    // (a comma in much of Europe, the Arabic decimal separator); elsewhere its own character.
    void theKeypadDecimalKeyGivesTheDecimalPointInNumbers_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("typed");
        QTest::newRow("point") << int(Qt::Key_Period) << ".";
        QTest::newRow("comma") << int(Qt::Key_Comma) << ",";
        QTest::newRow("arabic separator") << 0x066B << QStringLiteral("\u066B");
    }
    void theKeypadDecimalKeyGivesTheDecimalPointInNumbers() {
        QFETCH(int, key);
        QFETCH(QString, typed);
        for (const OstrelWidget::InputType kind :
             {OstrelWidget::InputType::ebNumeric, OstrelWidget::InputType::ebCurrency}) {
            Start(kind);
            Keypad(Qt::Key_1, QStringLiteral("1"));
            Keypad(static_cast<Qt::Key>(key), typed);
            Keypad(Qt::Key_5, QStringLiteral("5"));
            QCOMPARE(m_one->field->text(), QStringLiteral("1.5"));
            QVERIFY(m_one->events.Take().contains(QStringLiteral("KeyDown 110 0")));
        }
        Start(OstrelWidget::InputType::ebAlpa);
        Keypad(static_cast<Qt::Key>(key), typed);
        QCOMPARE(m_one->field->text(), typed);
    }
};

}  // namespace vornel::qt::testing

QTEST_MAIN(vornel::qt::testing::InputMethodTest)
#include "input_method_test.moc"
