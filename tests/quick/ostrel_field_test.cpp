// OstrelField as QML and C++ users meet it: its properties, signals and enumerations are the
// published ones of the control's tables, and on a real window it types, pastes, undoes,
// leaves, converts and describes itself through the control, as the widget does.
#include "quick/ostrel_field.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>
#include <optional>

#include "../qt/published_enumerations.h"
#include "control/event_table.h"
#include "control/ostrel.h"
#include "control/property_table.h"
#include "currency/currency_table.h"
#include "field_fixture.h"
#include "qt/qt_settings.h"
#include "qt/qt_text.h"

namespace vornel::quick::testing {
namespace {

using Vornel::OstrelField;
using Vornel::OstrelFieldEvent;

// The lower camel case of a published name: the leading capitals lowered, an initial acronym as
// a whole ("OLEStartDrag" is "oleStartDrag", "X" is "x").
QString LowerCamel(TextView published) {
    // A single leading capital is the plain case: "KeyDown" counts one and becomes "keyDown". An
    // empty name passes through unchanged, since both loops are bounded by its size.
    QString name = qt::ToQString(published);
    qsizetype capitals = 0;
    while (capitals < name.size() && name[capitals].isUpper()) {
        ++capitals;
    }
    // For "OLEStartDrag" the count stops at 4 (O, L, E, S), and the lower case t after it brings
    // it back to 3. A count of one must stay, or "KeyDown" would keep its K. A name wholly in
    // capitals fails the size check and is lowered whole.
    if (capitals > 1 && capitals < name.size() && name[capitals].isLower()) {
        --capitals;  // the last capital starts the next word
    }
    for (qsizetype i = 0; i < capitals; ++i) {
        name[i] = name[i].toLower();
    }
    return name;
}

// Enabled is QQuickItem's own; C++ takes no property named `signed`.
QString QmlNameOf(const MemberRow& row) {
    if (row.id == MemberId::Signed) {
        return QStringLiteral("isSigned");
    }
    return LowerCamel(row.name);
}

// The result is compared as text with QMetaProperty::typeName(), so each name must be spelled as
// the meta-object records it, with the namespace and class of the enumerations.
QString QmlTypeOf(const MemberRow& row) {
    // These members are settled by id before their published type is looked at, because the second
    // switch would otherwise decide their type from the table alone.
    switch (row.id) {
        case MemberId::InputType:
            return QStringLiteral("Vornel::OstrelField::InputType");
        case MemberId::ConvValue:
            return QStringLiteral("double");
        case MemberId::Enabled:
            return QStringLiteral("bool");
        default:
            break;
    }
    switch (row.type) {
        case PublishedType::kInteger:
        case PublishedType::kLong:
            return QStringLiteral("int");
        case PublishedType::kBoolean:
            return QStringLiteral("bool");
        case PublishedType::kString:
        case PublishedType::kVariant:
            return QStringLiteral("QString");
        case PublishedType::kOleColor:
            return QStringLiteral("QColor");
        case PublishedType::kFont:
            return QStringLiteral("QFont");
        case PublishedType::kPicture:
            return QStringLiteral("QUrl");  // an image's address
        case PublishedType::kMoney:
            return QStringLiteral("Vornel::OstrelField::Money");
        case PublishedType::kSignedConstants:
            return QStringLiteral("Vornel::OstrelField::SignedConstants");
        default:
            // No property has a type of this name, so a published type without a case above fails
            // the comparison instead of slipping through.
            return QStringLiteral("?");
    }
}

// Searches by bare name, since indexOfMethod() would need the full signature. Starting at
// methodOffset() leaves out what QQuickItem and its bases declare, so an inherited method of the
// same name does not count. The first match wins, and nullopt means the class declares none.
std::optional<QMetaMethod> OwnMethod(const QMetaObject& meta, const QString& name) {
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (QString::fromLatin1(meta.method(i).name()) == name) {
            return meta.method(i);
        }
    }
    return std::nullopt;
}

}  // namespace

// Qt Test calls each private slot as a test, with init() before it and cleanup() after it, so
// every test starts with a form of its own. The first two groups of checks read only static
// meta-objects; the others drive the control through the form's window and look at both the
// control's text and the item the user sees.
class OstrelFieldTest : public QObject {
    Q_OBJECT

private:
    // Optional so that a test can build the form again: emplace() destroys the old one first,
    // which a test needs when it changes something that a field reads as it is made.
    std::optional<QuickForm> m_form;

private slots:
    void init() {
        // The clipboard belongs to the application and outlives the form, so a text left by one
        // test would reach the next.
        QGuiApplication::clipboard()->clear();
        m_form.emplace();
    }
    void cleanup() { m_form.reset(); }

    // ---- The published surface ----------------------------------------------------------------

    void everyPublishedPropertyIsAQmlProperty() {
        const QMetaObject& meta = OstrelField::staticMetaObject;
        for (const MemberRow& row : Members()) {
            if (row.IsMethod()) {
                continue;
            }
            const QString name = QmlNameOf(row);
            // indexOfProperty() also finds inherited properties, which Enabled needs; the last
            // check of the loop then tells the inherited from the declared.
            const int index = meta.indexOfProperty(name.toLatin1().constData());
            QVERIFY2(index >= 0, qPrintable(name));
            const QMetaProperty property = meta.property(index);
            // A member is writable when the table allows either kind of assignment, by value or by
            // reference; one that allows neither must be read-only in QML too.
            QCOMPARE(property.isWritable(), row.Allows(Access::kLet) || row.Allows(Access::kSet));
            QCOMPARE(QString::fromLatin1(property.typeName()), QmlTypeOf(row));
            // Without a notify signal a QML binding to the property would not be evaluated again
            // when the value changes.
            QVERIFY2(property.hasNotifySignal(), qPrintable(name));
            QCOMPARE(property.isUser(), row.id == MemberId::Text);
            // An index below propertyOffset() belongs to a base class. Enabled must be there, and
            // each other member must be declared by OstrelField itself, so a name that merely
            // matches one of QQuickItem's properties fails.
            QCOMPARE(index < meta.propertyOffset(), row.id == MemberId::Enabled);
        }
    }

    void everyEventIsASignalAndItsArgumentsAreWritableProperties() {
        const QMetaObject& meta = OstrelField::staticMetaObject;
        const QMetaObject& event = OstrelFieldEvent::staticMetaObject;
        for (const EventRow& row : Events()) {
            const QString name = LowerCamel(row.name);
            const std::optional<QMetaMethod> signal = OwnMethod(meta, name);
            QVERIFY2(signal && signal->methodType() == QMetaMethod::Signal, qPrintable(name));
            // However many arguments an event has, its signal carries one event object; keyDown
            // has a key code and a shift state and still counts 1. Handlers answer by writing to
            // that object's properties.
            QCOMPARE(signal->parameterCount(), row.parameters.empty() ? 0 : 1);
            if (row.parameters.empty()) {
                continue;
            }
            QCOMPARE(signal->parameterTypes()[0], QByteArray("Vornel::OstrelFieldEvent*"));
            for (const Parameter& parameter : row.parameters) {
                const QString argument = LowerCamel(parameter.name);
                const int index = event.indexOfProperty(argument.toLatin1().constData());
                QVERIFY2(index >= 0, qPrintable(argument));
                // A handler may replace each argument except a data object, which it can only
                // read.
                QCOMPARE(event.property(index).isWritable(),
                         parameter.type != PublishedType::kDataObject);
            }
        }
    }

    void everyMethodIsInvokableAndTheEnumerationsArePublished() {
        const QMetaObject& meta = OstrelField::staticMetaObject;
        for (const MemberRow& row : Members()) {
            if (row.IsMethod()) {
                const std::optional<QMetaMethod> method = OwnMethod(meta, LowerCamel(row.name));
                // The Method type means a Q_INVOKABLE function; a slot or a signal of the same
                // name would not pass.
                QVERIFY2(method && method->methodType() == QMetaMethod::Method,
                         qPrintable(LowerCamel(row.name)));
                QCOMPARE(method->parameterCount(), int{row.arity});
            }
        }
        qt::testing::ExpectPublishedEnumerations(meta);
    }

    // ---- Errors -------------------------------------------------------------------------------

    void aRefusedWriteIsReportedAndNeverThrown() {
        // The spy records only what is emitted after it is made, so it comes before the refused
        // writes.
        QSignalSpy errors(m_form->field, &OstrelField::errorOccurred);
        m_form->field->setMaxLength(-1);
        m_form->field->setIntegers(70000);
        QCOMPARE(errors.count(), 2);
        QCOMPARE(errors[0][0].toInt(), 380);
        QCOMPARE(errors[1][0].toInt(), 6);
        // error() holds the latest refusal, here 6 from the second write, while the spy keeps both
        // in order.
        QCOMPARE(m_form->field->error(), 6);
        // The refused -1 left the property as it was.
        QCOMPARE(m_form->field->maxLength(), 0);
        QVERIFY(!m_form->field->errorString().isEmpty());
    }

    // ---- Typing -------------------------------------------------------------------------------

    void keysGoThroughTheControlAndItsHandlers() {
        OstrelField& field = *m_form->field;
        field.setInputType(OstrelField::InputType::ebNumeric);
        QStringList seen;
        connect(&field, &OstrelField::keyPress, this, [&](OstrelFieldEvent* event) {
            // The code is noted before the handler changes it, so the record shows 55 for the 7
            // although the field receives an 8.
            seen << QString::number(event->keyAscii());
            if (event->keyAscii() == '7') {
                event->setKeyAscii('8');  // a handler changes the key
            }
        });
        connect(&field, &OstrelField::validateError, this,
                [&](OstrelFieldEvent* event) { seen << event->errText(); });
        m_form->Focus();
        QVERIFY(field.shownEditor().HasFocus());
        m_form->Type(QStringLiteral("17x"));
        // Of the three keys the 1 passes, the 7 arrives as 8, and the x is refused, which leaves
        // "18" in both the control and the item.
        QCOMPARE(field.text(), QStringLiteral("18"));
        QCOMPARE(m_form->Shown().property("text").toString(), QStringLiteral("18"));
        QCOMPARE(seen.mid(0, 2), (QStringList{"49", "55"}));
        QVERIFY(seen.last().startsWith(QStringLiteral("UnAuthorized Char")));
        // The caret keys move the editor's selection; the next key types there.
        m_form->Key(Qt::Key_Left);
        // The caret stood after "18", at 2; Left moved it to 1, so the 5 goes between the two
        // digits.
        m_form->Type(QStringLiteral("5"));
        QCOMPARE(field.text(), QStringLiteral("158"));
        m_form->Leave();
        // Leaving formats the number with two decimals. The item shows the plain text during the
        // edit and the formatted one afterwards.
        QCOMPARE(field.formatedText(), QStringLiteral("158.00"));
        QCOMPARE(m_form->Shown().property("text").toString(), QStringLiteral("158.00"));
    }

    // An InputType assignment while the user edits shows another editor, which takes the focus:
    // the next keys go into the field the user sees.
    void focusFollowsTheShownEditor() {
        OstrelField& field = *m_form->field;
        m_form->Focus();
        m_form->Type(QStringLiteral("abc"));
        field.setInputType(OstrelField::InputType::ebNumeric);
        // shownEditor() is asked again after the assignment, so this is the focus of the new
        // editor, not of the one that held "abc".
        QVERIFY(field.shownEditor().HasFocus());
        m_form->Type(QStringLiteral("5"));
        QCOMPARE(field.text(), QStringLiteral("5"));
        QCOMPARE(m_form->Shown().property("text").toString(), QStringLiteral("5"));
    }

    void pasteAndUndoAreTheControls() {
        OstrelField& field = *m_form->field;
        field.setInputType(OstrelField::InputType::ebNumeric);
        // A new field starts with its name as its text. Emptying it first makes the expected
        // result of each following paste just the pasted digits, or nothing.
        field.setText(QString());
        m_form->Focus();
        QGuiApplication::clipboard()->setText(QStringLiteral("12a3"));
        m_form->Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(field.text(), QString());  // by the field's rules: a letter refuses it all
        QGuiApplication::clipboard()->setText(QStringLiteral("123"));
        m_form->Key(Qt::Key_V, Qt::ControlModifier);
        // Handling pending events first gives a second insertion the chance to show: were the item
        // to paste as well as the control, the text would be "123123".
        Settle();
        QCOMPARE(field.text(), QStringLiteral("123"));  // once
        field.setSelStart(0);
        field.setSelLength(3);
        m_form->Key(Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(field.text(), QString());
        m_form->Key(Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("123"));
        m_form->Key(Qt::Key_Z, Qt::ControlModifier);
        Settle();
        // One undo takes back only the latest step. The text returns to the empty state the cut
        // left, not to the "123" before it, and redo then brings the paste back.
        QCOMPARE(field.text(), QString());  // the paste undone
        m_form->Key(Qt::Key_Y, Qt::ControlModifier);
        Settle();
        QCOMPARE(field.text(), QStringLiteral("123"));
    }

    void anInputMethodsCommitIsTypedThroughTheRules() {
        OstrelField& field = *m_form->field;
        // The é is allowed and the x is not, so the commit below has one character of each kind.
        // Unlike a paste, which one bad character refuses whole, a commit is judged character by
        // character.
        field.setAuthorizedChars(QStringLiteral("abcé"));
        m_form->Focus();  // the name is wholly selected
        QQuickItem& shown = m_form->Shown();
        QInputMethodEvent composing(QStringLiteral("e"), {});
        QCoreApplication::sendEvent(&shown, &composing);
        // The composition shows, and is no part of the text.
        QCOMPARE(field.text(), QStringLiteral("Amount"));
        // The six characters of "Amount" stay selected during the composition; only the commit
        // replaces them.
        QCOMPARE(field.selLength(), 6);
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("éx"));  // the x is refused
        QCoreApplication::sendEvent(&shown, &commit);
        QCOMPARE(field.text(), QStringLiteral("é"));
        QCOMPARE(shown.property("text").toString(), QStringLiteral("é"));
    }

    // Checks both directions: a write to the item reaches the control, and a write to the control
    // reaches the item.
    void theItemsEnabledIsTheControls() {
        OstrelField& field = *m_form->field;
        field.setEnabled(false);
        QVERIFY(!field.control().GetEnabled());
        field.control().SetEnabled(true);
        QVERIFY(field.isEnabled());
    }

    void leavingConvertsWithTheWidgetsRates() {
        // The rate must be stored before the field is made, and init() has already made one, so
        // the form is built again below. The references and the spy are taken after that, because
        // the old field is gone.
        qt::QtSettingsStore::Default().Put(u"Money", u"Values", u"GBP", u"0.7");
        m_form.emplace();  // a new field reads the rates
        OstrelField& field = *m_form->field;
        QSignalSpy converted(&field, &OstrelField::convValueChanged);
        field.setInputType(OstrelField::InputType::ebCurrency);
        field.setMoneyRef(OstrelField::Money::GBP);
        m_form->Focus();
        m_form->Type(QStringLiteral("7"));
        m_form->Leave();
        // 7 divided by the rate 0.7 is 10. QCOMPARE compares doubles with a tolerance, which
        // matters since 0.7 has no exact binary form.
        QCOMPARE(field.convValue(), 10.0);
        QVERIFY(converted.count() >= 1);
        // The default store is shared beyond this form, so the rate is removed before other tests
        // make fields.
        qt::QtSettingsStore::Default().Clear();
    }

    // ---- What the user sees -------------------------------------------------------------------

    void theEditorIsDescribedAndWritesInTheFieldsDirection() {
        OstrelField& field = *m_form->field;
        field.setInputType(OstrelField::InputType::ebNumeric);
        Settle();
        QQuickItem& shown = m_form->Shown();
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&shown);
        QVERIFY(accessible != nullptr);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        QCOMPARE(accessible->text(QAccessible::Name), QStringLiteral("Amount"));
        QCOMPARE(accessible->text(QAccessible::Description),
                 QStringLiteral("Number entry, 2 decimals"));
        // Numbers are aligned right, and right-to-left writing mirrors that to the left. The
        // second value is read without Settle(), so the item must follow the assignment at once.
        QCOMPARE(shown.property("horizontalAlignment").toInt(), int{Qt::AlignRight});
        field.setRightToLeft(true);
        QCOMPARE(shown.property("horizontalAlignment").toInt(), int{Qt::AlignLeft});
        field.setPasswordChar(QStringLiteral("*"));
        field.setInputType(OstrelField::InputType::ebAlpa);
        Settle();
        // The item is fetched anew because the InputType assignment shows another editor. The
        // password character was set while the numeric editor was shown, so it must reach this one
        // as well.
        QCOMPARE(m_form->Shown().property("echoMode").toInt(), 2);  // TextInput.Password
    }

    // The first field of a new engine shows its editor as it is made, as the next ones do.
    void aFieldOfANewEngineShowsItsEditorAtOnce() {
        // The form's engine has already served a field, so the first use of an engine can only be
        // seen with a fresh one. The loop's first pass covers that and its second covers the next
        // field.
        QQmlEngine engine;
        QQuickWindow window;
        for (int i = 0; i < 2; ++i) {
            const OstrelField field(QStringLiteral("Fresh"), window.contentItem(),
                                    OstrelField::Start::kNew, {}, &engine);
            // GetItem() is asked rather than EnsureItem(), which would make the missing item
            // itself and hide the failure.
            QVERIFY(field.shownEditor().GetItem() != nullptr);
        }
    }

    // The tooltip is Qt Quick Controls' ToolTip of the editor's item, shown while the pointer is
    // over it and while there is a text to show; an item made later shows it too.
    void theEditorsToolTipShowsWhileThePointerIsOverIt() {
        OstrelField& field = *m_form->field;
        // The shown item is looked up at each call, so the same lambda reads the new editor after
        // the InputType change. The item's QML context is passed because the attached name
        // "ToolTip" is resolved through that context's imports.
        const auto toolTip = [this](const char* name) {
            QQuickItem& shown = m_form->Shown();
            return QQmlProperty::read(&shown, QStringLiteral("ToolTip.") + QLatin1String(name),
                                      qmlContext(&shown));
        };
        QQuickItem& shown = m_form->Shown();
        // Qt Quick Controls update a control's hovered property only while hoverEnabled is set.
        shown.setProperty("hoverEnabled", true);
        field.setToolTipText(QStringLiteral("Amount due"));
        QCOMPARE(toolTip("text").toString(), QStringLiteral("Amount due"));
        QVERIFY(!toolTip("visible").toBool());
        // The mouse is moved in window coordinates, so the middle of the item is mapped to the
        // scene first.
        const QPoint over =
            shown.mapToScene(QPointF(shown.width() / 2, shown.height() / 2)).toPoint();
        QTest::mouseMove(m_form->window.get(), over);
        // Hovering is noticed through the event loop, so the check is repeated until it holds or
        // times out.
        QTRY_VERIFY(shown.property("hovered").toBool());
        QVERIFY(toolTip("visible").toBool());
        // An empty text hides the tooltip though the pointer has not moved, and a new text brings
        // it back in the same way.
        field.setToolTipText(QString());
        QVERIFY(!toolTip("visible").toBool());
        field.setToolTipText(QStringLiteral("Amount"));
        QVERIFY(toolTip("visible").toBool());
        // In a window 240 high, y 230 is still inside the window but off the editor.
        QTest::mouseMove(m_form->window.get(), QPoint(over.x(), 230));
        QTRY_VERIFY(!shown.property("hovered").toBool());
        QVERIFY(!toolTip("visible").toBool());

        field.setInputType(OstrelField::InputType::ebNumeric);
        Settle();
        // A different address proves that the editor was replaced, so the text read next comes
        // from an item that was not shown when the tooltip was set.
        QVERIFY(&m_form->Shown() != &shown);
        QCOMPARE(toolTip("text").toString(), QStringLiteral("Amount"));
    }
};

}  // namespace vornel::quick::testing

// Makes the application object and runs the test slots. The moc file is included after it because
// the Q_OBJECT class is defined in this source file rather than in a header.
QTEST_MAIN(vornel::quick::testing::OstrelFieldTest)
#include "ostrel_field_test.moc"
