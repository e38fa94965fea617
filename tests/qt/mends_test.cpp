// The rules every way into a field keeps, through real key events, the context menu and slots
// on a shown OstrelWidget: pastes judged as typing, Locked, a password's cut, MaxLength on
// pastes, a host's SelText while the user edits, characters beyond the 8-bit set typed as they
// are and kept whole, and a runtime error of a notification reported instead of thrown.
#include <QClipboard>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "control/ostrel.h"
#include "control/state_view.h"
#include "qt/ostrel_widget.h"
#include "widget_fixture.h"

namespace vornel::qt::testing {

using Vornel::OstrelWidget;

class MendsTest : public QObject {
    Q_OBJECT

private:
    std::optional<OneField> m_one;

    EditorView& Editor() { return ShownView(*m_one->field); }
    static QClipboard& Clipboard() { return *QGuiApplication::clipboard(); }
    // The field of this kind, holding `text`, with the focus and the caret at its end.
    void Start(OstrelWidget::InputType kind, const QString& text) {
        m_one->field->setInputType(kind);
        m_one->field->setText(text);
        Editor().setFocus();
        QVERIFY(Editor().hasFocus());
        SelectInField(*m_one->field, static_cast<int>(Editor().DisplayText().size()), 0);
        m_one->events.Take();
    }
    // One key as the keyboard sends it, to the focused widget.
    static void Key(Qt::Key key, const QString& text,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        Stroke(*QApplication::focusWidget(), key, text, modifiers);
    }
    void CtrlV() { Key(Qt::Key_V, QStringLiteral("\x16"), Qt::ControlModifier); }
    void CtrlX() { Key(Qt::Key_X, QStringLiteral("\x18"), Qt::ControlModifier); }
    QString RawText() const {
        return QString::fromStdU16String(StateInspector(m_one->field->control()).Record().RawText);
    }

private slots:
    void init() { m_one.emplace(); }
    void cleanup() { m_one.reset(); }

    void aPasteFollowsTheFieldsRules() {
        Start(OstrelWidget::InputType::ebNumeric, QString());
        // A text typing would refuse changes nothing and says why, once.
        Clipboard().setText(QStringLiteral("12abc"));
        CtrlV();
        QCOMPARE(RawText(), QString());
        QCOMPARE(Editor().DisplayText(), QStringLiteral("0.00"));
        QCOMPARE(m_one->events.Take().filter(QStringLiteral("ValidateError")),
                 QStringList({"ValidateError UnAuthorized Char in numbers"}));
        // One that typing takes goes in as one change, its comma a point.
        SelectAllInField(*m_one->field);
        Clipboard().setText(QStringLiteral("12,5"));
        CtrlV();
        QCOMPARE(m_one->field->text(), QStringLiteral("12.5"));
        QCOMPARE(m_one->events.Take().count(QStringLiteral("Change")), 1);
    }

    void lockedMeansLocked() {
        Start(OstrelWidget::InputType::ebAlpa, QStringLiteral("abc"));
        m_one->field->setLocked(true);
        SelectAllInField(*m_one->field);
        CtrlX();  // copies, removes nothing
        QCOMPARE(Clipboard().text(), QStringLiteral("abc"));
        Clipboard().setText(QStringLiteral("x"));
        CtrlV();
        Key(Qt::Key_D, QStringLiteral("d"));
        Key(Qt::Key_Backspace, QStringLiteral("\b"));
        QCOMPARE(m_one->field->text(), QStringLiteral("abc"));
        QCOMPARE(Editor().DisplayText(), QStringLiteral("abc"));
    }

    void aPasswordIsNeverLostByACut() {
        Start(OstrelWidget::InputType::ebAlpa, QStringLiteral("secret"));
        m_one->field->setPasswordChar(QStringLiteral("*"));
        Clipboard().setText(QStringLiteral("before"));
        SelectAllInField(*m_one->field);
        CtrlX();
        QCOMPARE(m_one->field->text(), QStringLiteral("secret"));
        QCOMPARE(Clipboard().text(), QStringLiteral("before"));
    }

    void maxLengthHoldsOnAPaste() {
        Start(OstrelWidget::InputType::ebAlpa, QStringLiteral("abc"));
        m_one->field->setMaxLength(6);
        Clipboard().setText(QStringLiteral("defghij"));
        CtrlV();
        QCOMPARE(m_one->field->text(), QStringLiteral("abcdef"));
        Key(Qt::Key_K, QStringLiteral("k"));
        QCOMPARE(Editor().DisplayText(), QStringLiteral("abcdef"));
    }

    void aHostsSelTextWhileTheUserEditsKeepsTheUsersText() {
        Start(OstrelWidget::InputType::ebAlpa, QStringLiteral("abcdef"));
        m_one->field->shownEditor().UserSelect(1, 2);
        m_one->field->setSelText(QStringLiteral("Q"));
        QCOMPARE(RawText(), QStringLiteral("aQdef"));
        QCOMPARE(Editor().DisplayText(), QStringLiteral("aQdef"));
    }

    void charactersBeyondTheCharacterSetAreTypedAsTheyAre() {
        Start(OstrelWidget::InputType::ebAlpa, QString());
        Key(Qt::Key_L, QStringLiteral("\u0142"));  // ł on its key
        Key(Qt::Key_unknown, QStringLiteral("\U0001F600"));
        QCOMPARE(m_one->field->text(), QStringLiteral("\u0142\U0001F600"));
        QVERIFY(m_one->events.Take().contains(QStringLiteral("KeyPress 63")));
        // Backspace takes the whole emoji, never half of it.
        Key(Qt::Key_Backspace, QStringLiteral("\b"));
        QCOMPARE(m_one->field->text(), QStringLiteral("\u0142"));
        // Numbers refuse it with their message.
        Start(OstrelWidget::InputType::ebNumeric, QString());
        Key(Qt::Key_L, QStringLiteral("\u0142"));
        QVERIFY(m_one->events.Take().contains(
            QStringLiteral("ValidateError UnAuthorized Char in numbers")));
    }

    void aRuntimeErrorOfANotificationIsReportedAndTheFieldGoesOn() {
        Start(OstrelWidget::InputType::ebAlpa, QString());
        // A slot that makes the control fail while it handles a key.
        connect(m_one->field, &OstrelWidget::keyPress, this, [this](short&) {
            m_one->field->control().SetSelStart(-1);  // 380, Invalid property value
        });
        QSignalSpy errors(m_one->field, &OstrelWidget::errorOccurred);
        Key(Qt::Key_A, QStringLiteral("a"));
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toInt(), 380);
        // The focus still moves on, and the field still takes keys.
        disconnect(m_one->field, &OstrelWidget::keyPress, this, nullptr);
        Key(Qt::Key_B, QStringLiteral("b"));
        QVERIFY(m_one->field->text().endsWith(QLatin1Char('b')));
        m_one->window->setFocus();
        QVERIFY(!StateInspector(m_one->field->control()).Record().Editing);
    }
};

}  // namespace vornel::qt::testing

QTEST_MAIN(vornel::qt::testing::MendsTest)
#include "mends_test.moc"
