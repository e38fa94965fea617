// Keys from Qt's keyboard events as the control receives them: key codes, the Shift mask and
// the characters typed, through real key events on a focused OstrelWidget.
#include "qt/keys.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "control/ostrel.h"
#include "qt/ostrel_widget.h"
#include "qt/qt_text.h"
#include "qt/qt_text_editor.h"
#include "widget_fixture.h"

namespace vornel::qt::testing {

using Vornel::OstrelWidget;

class KeysTest : public QObject {
    Q_OBJECT

private:
    // Optional so that init can build a new field and cleanup can destroy it around every test and
    // every data row, leaving no state from one to the next.
    std::optional<OneField> m_one;

    EditorView& Editor() { return ShownView(*m_one->field); }
    // A fresh field of this kind with the focus, its record empty.
    void Start(OstrelWidget::InputType kind) {
        m_one->field->setInputType(kind);
        m_one->field->setText(QString());
        Editor().setFocus();
        QVERIFY(Editor().hasFocus());
        m_one->events.Take();
    }

private slots:
    void init() { m_one.emplace(); }
    void cleanup() { m_one.reset(); }

    void lettersWithAndWithoutShift() {
        Start(OstrelWidget::InputType::ebAlpa);
        Stroke(Editor(), Qt::Key_A, QStringLiteral("a"));
        Stroke(Editor(), Qt::Key_B, QStringLiteral("B"), Qt::ShiftModifier);
        // KeyDown and KeyUp carry the key's code and the mask, KeyPress the character: the A key
        // is 65 but types 97, while B with Shift (mask 1) is 66 in both.
        QCOMPARE(m_one->events.Take(),
                 QStringList({"KeyDown 65 0", "KeyPress 97", "Change", "Change", "KeyUp 65 0",
                              "KeyDown 66 1", "KeyPress 66", "Change", "Change", "KeyUp 66 1"}));
        QCOMPARE(m_one->field->text(), QStringLiteral("aB"));
    }

    void keypadKeysHaveTheirOwnCodesAndTypeTheirCharacters() {
        Start(OstrelWidget::InputType::ebNumeric);
        QTest::keyClick(&Editor(), Qt::Key_1, Qt::KeypadModifier);
        QTest::keyClick(&Editor(), Qt::Key_Period, Qt::KeypadModifier);
        QTest::keyClick(&Editor(), Qt::Key_5, Qt::KeypadModifier);
        const QStringList events = m_one->events.Take();
        // The keypad's 1 is key code 97, not the 49 of its character. The point likewise goes down
        // as 110 but is typed as 46.
        QCOMPARE(events.first(), QStringLiteral("KeyDown 97 0"));
        QVERIFY(events.contains(QStringLiteral("KeyDown 110 0")));
        QVERIFY(events.contains(QStringLiteral("KeyPress 46")));
        QCOMPARE(m_one->field->text(), QStringLiteral("1.5"));
    }

    void aDeadKeyTypesNothingAndTheComposedCharacterIsTyped() {
        Start(OstrelWidget::InputType::ebAlpa);
        // The accent goes down and up: no character yet.
        Stroke(Editor(), Qt::Key_Dead_Acute, QString());
        QCOMPARE(m_one->events.Take(), QStringList({"KeyDown 180 0", "KeyUp 180 0"}));
        // The input method composes the accented letter and commits it.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("\u00E9"));
        QApplication::sendEvent(&Editor(), &commit);
        // The commit comes without a key event, yet the host must see a complete stroke. The
        // character's own code, 233, stands in as the key code.
        QCOMPARE(m_one->events.Take(),
                 QStringList({"KeyDown 233 0", "KeyPress 233", "Change", "Change", "KeyUp 233 0"}));
        QCOMPARE(m_one->field->text(), QStringLiteral("\u00E9"));
    }

    void ctrlAndAltArriveInTheShiftMask() {
        Start(OstrelWidget::InputType::ebAlpa);
        m_one->field->setText(QStringLiteral("abc"));
        SelectInField(*m_one->field, 0, 3);
        m_one->events.Take();
        // Ctrl+C is the control's copy; its character is the control's too.
        Stroke(Editor(), Qt::Key_C, QStringLiteral("\x03"), Qt::ControlModifier);
        QCOMPARE(m_one->events.Take(), QStringList({"KeyDown 67 2", "KeyUp 67 2"}));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abc"));
        // Ctrl+Shift+Alt+X: every modifier in the mask; the control does not cut with it.
        Stroke(Editor(), Qt::Key_X, QStringLiteral("\x18"),
               Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
        QCOMPARE(m_one->events.Take().first(), QStringLiteral("KeyDown 88 7"));
        QCOMPARE(m_one->field->text(), QStringLiteral("abc"));
    }

    void caretKeysMoveTheCaretUnlessTheHostTakesThem() {
        Start(OstrelWidget::InputType::ebAlpa);
        m_one->field->setText(QStringLiteral("abc"));
        SelectInField(*m_one->field, 3, 0);
        m_one->events.Take();
        Stroke(Editor(), Qt::Key_Left, QString());
        QCOMPARE(m_one->events.Take(), QStringList({"KeyDown 37 0", "KeyUp 37 0"}));
        QCOMPARE(m_one->field->selStart(), 2);
        // A KeyDown handler that sets KeyCode to 0 keeps the key from the widget too.
        m_one->events.keyCodeAnswer = 0;
        Stroke(Editor(), Qt::Key_Home, QString());
        QCOMPARE(m_one->field->selStart(), 2);
    }

    void ctrlEnterTypesALineFeedIntoTheMultiLineEditor() {
        Start(OstrelWidget::InputType::ebAlpa);
        m_one->field->setMultiligne(true);
        // Start focused the single-line editor, so the focus has to be given again to the one
        // shown for several lines.
        ShownWidget(*m_one->field)->setFocus();
        m_one->events.Take();
        QTest::keyClick(ShownWidget(*m_one->field), Qt::Key_A);
        QTest::keyClick(ShownWidget(*m_one->field), Qt::Key_Return, Qt::ControlModifier);
        QTest::keyClick(ShownWidget(*m_one->field), Qt::Key_B);
        QCOMPARE(m_one->field->text(), QStringLiteral("a\nb"));
    }

    // Key codes, Shift masks and characters read back from the key events made for them, as
    // vornel-host --qt sends them.
    void keyEventsOfKeyCodesReadBack_data() {
        QTest::addColumn<int>("keyCode");
        QTest::addColumn<int>("shift");
        QTest::addColumn<int>("character");  // -1: the key types none
        QTest::newRow("letter") << 65 << 0 << 97;
        QTest::newRow("capital") << 65 << 1 << 65;
        QTest::newRow("ctrl+v") << 86 << 2 << 22;
        QTest::newRow("ctrl+shift+v") << 86 << 3 << 22;
        QTest::newRow("ctrl+alt+c") << 67 << 6 << 3;
        QTest::newRow("ctrl+a without character") << 65 << 2 << -1;
        QTest::newRow("point on its own key") << 46 << 0 << 46;
        QTest::newRow("delete key") << 46 << 0 << -1;
        QTest::newRow("comma") << 44 << 0 << 44;
        QTest::newRow("e acute") << 233 << 0 << 233;
        QTest::newRow("euro") << 128 << 0 << 128;
        QTest::newRow("enter") << 13 << 0 << 13;
        QTest::newRow("ctrl+enter") << 13 << 2 << 10;
        QTest::newRow("enter without character") << 13 << 0 << -1;
        QTest::newRow("escape") << 27 << 0 << 27;
        QTest::newRow("backspace") << 8 << 0 << 8;
        QTest::newRow("character without key") << 0 << 0 << 22;
        QTest::newRow("keypad 7") << 103 << 0 << 55;
        QTest::newRow("left arrow") << 37 << 0 << -1;
        QTest::newRow("f5") << 116 << 0 << -1;
        QTest::newRow("ctrl key") << 17 << 2 << -1;
        QTest::newRow("ctrl key without its modifier") << 17 << 4 << -1;
        QTest::newRow("shift key with ctrl") << 16 << 3 << -1;
    }
    void keyEventsOfKeyCodesReadBack() {
        QFETCH(int, keyCode);
        QFETCH(int, shift);
        QFETCH(int, character);
        const std::optional<std::int16_t> typed =
            character < 0 ? std::nullopt : std::optional(static_cast<std::int16_t>(character));
        const QtKey key =
            QtKeyOf(static_cast<std::int16_t>(keyCode), static_cast<std::int16_t>(shift), typed);
        // What the editor reads of the key event made of it.
        const QKeyEvent event(QEvent::KeyPress, key.key, key.modifiers, key.text);
        QCOMPARE(KeyCodeOf(event.key(), event.modifiers(), event.text()), keyCode);
        QCOMPARE(ShiftOf(event.modifiers()), shift);
        // What the control makes of the event's text.
        const Text text = ToText(event.text());
        const Keystroke stroke{static_cast<std::int16_t>(keyCode), static_cast<std::int16_t>(shift),
                               text, std::nullopt};
        const std::optional<CodedCharacter> coded =
            text.empty() ? std::nullopt : CodeTypedCharacter(stroke, text, false);
        if (character < 0) {
            QVERIFY(!coded);
        } else {
            QVERIFY(coded);
            QCOMPARE(coded->code, character);
        }
    }
};

}  // namespace vornel::qt::testing

QTEST_MAIN(vornel::qt::testing::KeysTest)
#include "keys_test.moc"
