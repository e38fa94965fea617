// What assistive technology reads of a control, through QAccessible as a screen reader asks for
// it: each editor's name and description, the value it shows, the converted amount, and the
// message of a refused key.
#include <QAccessible>
#include <QLineEdit>
#include <QTest>

#include "qt/ostrel_widget.h"
#include "widget_fixture.h"

namespace vornel::qt::testing {

using Vornel::OstrelWidget;

namespace {

// What an update handler saw: the description changes of accessible objects.
QList<QObject*> g_descriptionChanges;

void RecordUpdate(QAccessibleEvent* event) {
    if (event->type() == QAccessible::DescriptionChanged) {
        g_descriptionChanges.append(event->object());
    }
}

QString Read(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    return accessible == nullptr ? QStringLiteral("<none>") : accessible->text(text);
}

}  // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    OstrelWidget* m_field = nullptr;
    QLineEdit* m_other = nullptr;

    QWidget* Shown() { return ShownWidget(*m_field); }
    void Type(const QString& text) {
        Shown()->setFocus();
        QVERIFY(Shown()->hasFocus());
        QTest::keyClicks(Shown(), text);
    }
    void Leave() {
        m_other->setFocus();
        QVERIFY(m_other->hasFocus());
    }

private slots:
    void init() {
        m_window = MakeActiveWindow();
        m_field = new OstrelWidget(QStringLiteral("Amount"), m_window.get());
        m_other = new QLineEdit(m_window.get());
        m_other->move(0, 200);
        m_field->show();
        m_other->show();
        m_field->setText(QString());
    }
    void cleanup() { m_window.reset(); }

    void eachEditorIsNamedAfterTheControlAndDescribedByItsKind_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<QString>("chars");
        QTest::addColumn<QString>("description");
        QTest::newRow("alpha") << 0 << false << QString() << "Text entry";
        QTest::newRow("alpha, several lines")
            << 0 << true << QString() << "Text entry, several lines";
        QTest::newRow("alpha, limited") << 0 << false << "abc"
                                        << "Text entry, limited to the characters abc";
        QTest::newRow("numeric") << 1 << false << QString() << "Number entry, 2 decimals";
        QTest::newRow("date") << 2 << false << QString() << "Date entry, shown as dd/mm/yy";
        QTest::newRow("currency") << 3 << false << QString() << "Amount in FRF, converted into EUR";
    }
    void eachEditorIsNamedAfterTheControlAndDescribedByItsKind() {
        QFETCH(int, kind);
        QFETCH(bool, multiLine);
        QFETCH(QString, chars);
        QFETCH(QString, description);
        m_field->setInputType(static_cast<OstrelWidget::InputType>(kind));
        m_field->setMultiligne(multiLine);
        m_field->setAuthorizedChars(chars);
        QCOMPARE(Read(Shown(), QAccessible::Name), QStringLiteral("Amount"));
        QCOMPARE(Read(Shown(), QAccessible::Description), description);
        // Every editor says the same, whichever shows next.
        for (int i = 0; i < 3; ++i) {
            m_field->editor(i).EnsureWidget();
            QCOMPARE(Read(m_field->editorWidget(i), QAccessible::Description), description);
        }
    }

    void theNameFollowsTheControlsName() {
        m_field->setObjectName(QStringLiteral("Total"));
        QCOMPARE(Read(Shown(), QAccessible::Name), QStringLiteral("Total"));
        m_field->setAccessibleName(QStringLiteral("Total due"));
        m_field->setObjectName(QStringLiteral("Total2"));
        QCOMPARE(Read(Shown(), QAccessible::Name), QStringLiteral("Total due"));
    }

    // The value is the text the editor shows: the formatted number once the user left it, and
    // its text interface reads the same characters.
    void theShownValueIsReadable() {
        m_field->setInputType(OstrelWidget::InputType::ebNumeric);
        Type(QStringLiteral("12,5"));
        Leave();
        QCOMPARE(Read(Shown(), QAccessible::Value), QStringLiteral("12.50"));
        QAccessibleTextInterface* text =
            QAccessible::queryAccessibleInterface(Shown())->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("12.50"));
    }

    // The editor is an editable text, as a line edit is: its text interface reads the model's
    // text, caret and selection (a password's characters masked) and selects as the user does;
    // a number's editor offers the field's value itself.
    void theEditorIsAnEditableTextOverItsModel() {
        Type(QStringLiteral("secret"));
        QAccessibleInterface* editor = QAccessible::queryAccessibleInterface(Shown());
        QCOMPARE(editor->role(), QAccessible::EditableText);
        QVERIFY(editor->state().editable);
        QAccessibleTextInterface* text = editor->textInterface();
        QVERIFY(text != nullptr);
        QCOMPARE(text->cursorPosition(), 6);
        text->setSelection(0, 1, 4);
        QCOMPARE(m_field->selText(), QStringLiteral("ecr"));
        int start = 0;
        int end = 0;
        text->selection(0, &start, &end);
        QCOMPARE(QList<int>({start, end, text->selectionCount()}), QList<int>({1, 4, 1}));
        const QRect second = text->characterRect(2);
        QCOMPARE(text->offsetAtPoint(second.topLeft() + QPoint(1, second.height() / 2)), 2);
        m_field->setPasswordChar(QStringLiteral("*"));
        QVERIFY(editor->state().passwordEdit);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("******"));
        QCOMPARE(editor->text(QAccessible::Value), QStringLiteral("******"));
        m_field->setPasswordChar(QString());
        m_field->setInputType(OstrelWidget::InputType::ebNumeric);
        Type(QStringLiteral("12,5"));
        QAccessibleValueInterface* value =
            QAccessible::queryAccessibleInterface(Shown())->valueInterface();
        QVERIFY(value != nullptr);
        QCOMPARE(value->currentValue().toDouble(), 12.5);
    }

    void theConvertedAmountIsReadable() {
        m_field->setInputType(OstrelWidget::InputType::ebCurrency);
        Type(QStringLiteral("100"));
        Leave();
        QCOMPARE(Read(Shown(), QAccessible::Value), QStringLiteral("100.00"));
        QCOMPARE(Read(Shown(), QAccessible::Description),
                 QStringLiteral("Amount in FRF, converted into EUR: 15.24 EUR/-0.03"));
        m_field->setMoneyTarget(OstrelWidget::Money::DEM);
        QVERIFY(Read(Shown(), QAccessible::Description)
                    .startsWith(QStringLiteral("Amount in FRF, converted into DEM")));
    }

    // The refusal reaches assistive technology, not only the host's ValidateError: the
    // description says it first until the text changes again.
    void aRefusalIsInTheDescriptionUntilTheTextChanges() {
        m_field->setInputType(OstrelWidget::InputType::ebNumeric);
        Type(QStringLiteral("1x"));
        QCOMPARE(Read(Shown(), QAccessible::Description),
                 QStringLiteral("Refused: UnAuthorized Char in numbers. Number entry, 2 decimals"));
        QTest::keyClicks(Shown(), QStringLiteral("2"));
        QCOMPARE(Read(Shown(), QAccessible::Description),
                 QStringLiteral("Number entry, 2 decimals"));
    }

    // A Locked field is read-only to assistive technology, the editor it shows and the widget
    // itself, also an editor made while it is locked; it still takes the focus and selects.
    void aLockedFieldIsReadOnly() {
        const auto readOnly = [](QObject* object) {
            return QAccessible::queryAccessibleInterface(object)->state().readOnly;
        };
        QVERIFY(!readOnly(Shown()));
        m_field->setLocked(true);
        QVERIFY(readOnly(Shown()));
        QVERIFY(readOnly(m_field));
        m_field->setMultiligne(true);
        QVERIFY(readOnly(Shown()));
        QVERIFY(QAccessible::queryAccessibleInterface(Shown())->state().focusable);
        m_field->setLocked(false);
        QVERIFY(!readOnly(Shown()));
        QVERIFY(!readOnly(m_field));
        Type(QStringLiteral("ok"));
        QCOMPARE(m_field->text(), QStringLiteral("ok"));
    }

    // A number or an amount offers its value as a number, within the digits its properties
    // allow; a text or a date has no value to offer.
    void aNumberOffersItsValue() {
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(m_field);
        QVERIFY(field->valueInterface() == nullptr);
        m_field->setInputType(OstrelWidget::InputType::ebNumeric);
        m_field->setIntegers(3);
        m_field->setDecimals(1);
        m_field->setSigned(OstrelWidget::SignedConstants::ebNo);
        QAccessibleValueInterface* value = field->valueInterface();
        QVERIFY(value != nullptr);
        Type(QStringLiteral("12,54"));
        QCOMPARE(value->currentValue().toDouble(), 12.5);  // as it shows, to its decimals
        QCOMPARE(value->maximumValue().toDouble(), 999.9);
        QCOMPARE(value->minimumValue().toDouble(), 0.0);
        QCOMPARE(value->minimumStepSize().toDouble(), 0.1);
        m_field->setSigned(OstrelWidget::SignedConstants::ebYes);
        QCOMPARE(value->minimumValue().toDouble(), -999.9);
        value->setCurrentValue(7.25);
        QCOMPARE(m_field->formatedText(), QStringLiteral("7.3"));
        m_field->setInputType(OstrelWidget::InputType::ebCurrency);
        QVERIFY(field->valueInterface() != nullptr);
        m_field->setInputType(OstrelWidget::InputType::ebDate);
        QVERIFY(field->valueInterface() == nullptr);
    }

    // The change event goes out through QAccessible::updateAccessibility, which delivers events
    // only while an accessibility bridge is active (a desktop with a screen reader's bus; the
    // offscreen platform has none).
    void aRefusalIsAnnouncedWithADescriptionChange() {
        QAccessible::installUpdateHandler(RecordUpdate);
        if (!QAccessible::isActive()) {
            QAccessible::installUpdateHandler(nullptr);
            QSKIP("no accessibility bridge is active on this platform, so Qt delivers no events");
        }
        m_field->setInputType(OstrelWidget::InputType::ebNumeric);
        Type(QString());
        g_descriptionChanges.clear();
        QTest::keyClicks(Shown(), QStringLiteral("x"));
        QAccessible::installUpdateHandler(nullptr);
        QVERIFY(g_descriptionChanges.contains(Shown()));
    }
};

}  // namespace vornel::qt::testing

QTEST_MAIN(vornel::qt::testing::AccessibilityTest)
#include "accessibility_test.moc"
