// The editors' view as the user meets it: the mouse selects into the model (a press, a drag,
// Shift+click, a double-click), one line scrolls to keep the caret in sight, several lines wrap
// and scroll with a scroll bar, and an input method learns what it needs from the model while
// its composition shows in the view and nowhere in the text.
#include "qt/editor_view.h"

#include <QInputMethodEvent>
#include <QScrollBar>
#include <QTest>

#include "qt/ostrel_widget.h"
#include "widget_fixture.h"

namespace vornel::qt::testing {

using Vornel::OstrelWidget;

class EditorViewTest : public QObject {
    Q_OBJECT

private:
    std::optional<OneField> m_one;

    EditorView& View() { return ShownView(*m_one->field); }
    EditorModel& Model() { return m_one->field->shownEditor().GetModel(); }
    // A point inside the character at `position`, nearer its left edge.
    QPoint At(int position) {
        const QRect character = View().CharacterRect(position);
        return QPoint(character.left() + 1, character.center().y());
    }
    void Start(const QString& text) {
        m_one->field->setText(text);
        View().setFocus();
        QVERIFY(View().hasFocus());
    }

private slots:
    void init() { m_one.emplace(); }
    void cleanup() { m_one.reset(); }

    void theMouseSelectsIntoTheModel() {
        Start(QStringLiteral("hello world"));
        QTest::mouseClick(&View(), Qt::LeftButton, Qt::NoModifier, At(3));
        QCOMPARE(Model().GetSelection(), (Selection{3, 0}));
        QTest::mouseClick(&View(), Qt::LeftButton, Qt::ShiftModifier, At(8));
        QCOMPARE(Model().GetSelection(), (Selection{3, 5}));
        // A drag from outside the selection selects what it covers, leftwards too.
        QTest::mousePress(&View(), Qt::LeftButton, Qt::NoModifier, At(10));
        QTest::mouseMove(&View(), At(9));
        QTest::mouseMove(&View(), At(1));
        QTest::mouseRelease(&View(), Qt::LeftButton, Qt::NoModifier, At(1));
        QCOMPARE(Model().GetSelection(), (Selection{1, 9}));
        QCOMPARE(Model().GetCaret(), 1);
        // A double-click selects the word, without the space after it.
        QTest::mouseDClick(&View(), Qt::LeftButton, Qt::NoModifier, At(1));
        QCOMPARE(Model().GetSelection(), (Selection{0, 5}));
        // A password has no words to show: the whole text.
        m_one->field->setPasswordChar(QStringLiteral("*"));
        QTest::mouseDClick(&View(), Qt::LeftButton, Qt::NoModifier, At(8));
        QCOMPARE(Model().GetSelection(), (Selection{0, 11}));
        QCOMPARE(View().DisplayText(), QStringLiteral("***********"));
    }

    // One line scrolls sideways so that the caret shows, wherever it goes.
    void theCaretStaysInSight() {
        Start(QString(200, QChar(u'w')));
        for (const int caret : {200, 0, 120}) {
            m_one->field->setSelStart(caret);
            View().grab();  // as it paints
            QVERIFY2(View().rect().contains(View().CaretRect()),
                     qPrintable(QString::number(caret)));
        }
    }

    // Several lines wrap at words and scroll up and down, with a scroll bar while the text does
    // not fit; a line break of two characters is one.
    void severalLinesWrapAndScroll() {
        m_one->field->setMultiligne(true);
        Start(QStringLiteral("short\r\nline"));
        View().grab();
        QScrollBar* bar = View().findChild<QScrollBar*>();
        QVERIFY(bar == nullptr || bar->isHidden());
        QVERIFY(View().CharacterRect(7).top() > View().CharacterRect(0).top());  // "line"
        QCOMPARE(View().PositionAt(View().CharacterRect(7).topLeft() + QPoint(1, 2)), 7);
        QString many;
        for (int i = 0; i < 60; ++i) {
            many += QStringLiteral("word ");
        }
        Start(many + many + many);
        m_one->field->setSelStart(static_cast<int>(many.size()) * 3);
        View().grab();
        bar = View().findChild<QScrollBar*>();
        QVERIFY(bar != nullptr && !bar->isHidden());
        QVERIFY(View().rect().contains(View().CaretRect()));
        QCOMPARE(bar->value(), bar->maximum());
        // Every line is within the width: the text wrapped.
        QVERIFY(View().CharacterRect(0).top() < 0);
    }

    // The input method reads the model; a composition shows in the view and is no part of the
    // text, nor of what the input method reads as the text.
    void theInputMethodReadsTheModel() {
        Start(QStringLiteral("abc"));
        m_one->field->setSelStart(1);
        m_one->field->setSelLength(1);
        QInputMethodEvent composing(
            QStringLiteral("ni"), {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, 2, 1)});
        QApplication::sendEvent(&View(), &composing);
        QCOMPARE(View().Composition(), QStringLiteral("ni"));
        QCOMPARE(View().inputMethodQuery(Qt::ImSurroundingText).toString(), QStringLiteral("abc"));
        QCOMPARE(View().inputMethodQuery(Qt::ImCursorPosition).toInt(), 2);
        QCOMPARE(View().inputMethodQuery(Qt::ImAnchorPosition).toInt(), 1);
        QCOMPARE(View().inputMethodQuery(Qt::ImCurrentSelection).toString(), QStringLiteral("b"));
        // The caret shows after the composition, at the selection's start.
        QVERIFY(View().inputMethodQuery(Qt::ImCursorRectangle).toRect().left() >
                View().CharacterRect(1).left());
        QVERIFY(View().inputMethodQuery(Qt::ImEnabled).toBool());
        QInputMethodEvent cancelled;
        QApplication::sendEvent(&View(), &cancelled);
        QCOMPARE(View().Composition(), QString());
        QCOMPARE(m_one->field->text(), QStringLiteral("abc"));
        // A password is hidden from the input method; a number asks for digits.
        m_one->field->setPasswordChar(QStringLiteral("*"));
        const auto hints = [this] {
            return Qt::InputMethodHints(View().inputMethodQuery(Qt::ImHints).toInt());
        };
        QVERIFY(hints().testFlag(Qt::ImhHiddenText));
        QCOMPARE(View().inputMethodQuery(Qt::ImSurroundingText).toString(), QString());
        m_one->field->setPasswordChar(QString());
        m_one->field->setInputType(OstrelWidget::InputType::ebNumeric);
        QVERIFY(hints().testFlag(Qt::ImhFormattedNumbersOnly));
        m_one->field->setLocked(true);
        QVERIFY(!View().inputMethodQuery(Qt::ImEnabled).toBool());
    }
};

}  // namespace vornel::qt::testing

QTEST_MAIN(vornel::qt::testing::EditorViewTest)
#include "editor_view_test.moc"
