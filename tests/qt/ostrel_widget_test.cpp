// OstrelWidget as Qt users meet it: its Qt properties, signals and enumerations are the
// published ones of the control's tables, and it works from the meta-object system, style
// sheets and QDataWidgetMapper.
#include "qt/ostrel_widget.h"

#include <QDataWidgetMapper>
#include <QMetaEnum>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <map>

#include "control/event_table.h"
#include "control/input_kind.h"
#include "control/ostrel.h"
#include "control/property_table.h"
#include "currency/currency_table.h"
#include "published_enumerations.h"
#include "qt/ostrel_widget_p.h"
#include "qt/qt_objects.h"
#include "qt/qt_text.h"
#include "qt/qt_text_editor.h"
#include "widget_fixture.h"

namespace vornel::qt::testing {
namespace {

using Vornel::OstrelWidget;

// Qt's lower camel case of a published name: the leading capitals lowered, an initial acronym
// as a whole ("OLEStartDrag" is "oleStartDrag", "X" is "x").
QString LowerCamel(TextView published) {
    // Trace of "OLEStartDrag": the first loop counts four capitals, O, L, E and S. The lower-case
    // "t" after them gives S back to the next word, so three are lowered, which yields
    // "oleStartDrag".
    QString name = ToQString(published);
    qsizetype capitals = 0;
    while (capitals < name.size() && name[capitals].isUpper()) {
        ++capitals;
    }
    // The test for more than one capital keeps "Text" from dropping to zero and staying
    // capitalised. The bound on the size comes before the index because a name made of capitals
    // alone, like "X", has no character after them.
    if (capitals > 1 && capitals < name.size() && name[capitals].isLower()) {
        --capitals;  // the last capital starts the next word
    }
    for (qsizetype i = 0; i < capitals; ++i) {
        name[i] = name[i].toLower();
    }
    return name;
}

// Published properties that QWidget already has, and the one name moc cannot take.
const std::map<MemberId, QString> kQtNames{
    {MemberId::Enabled, QStringLiteral("enabled")},
    {MemberId::Font, QStringLiteral("font")},
    {MemberId::RightToLeft, QStringLiteral("layoutDirection")},
    {MemberId::MousePointer, QStringLiteral("cursor")},
    {MemberId::Signed, QStringLiteral("isSigned")},
};
// This can't be replaced by a lookup in kQtNames: Signed is in that map because of its name alone,
// and the widget declares that property itself.
bool IsQWidgetProperty(MemberId id) {
    return id == MemberId::Enabled || id == MemberId::Font || id == MemberId::RightToLeft ||
           id == MemberId::MousePointer;
}

// The exceptions are looked up first, and other names follow the camel case rule. Both directions
// of the property check go through this function, so a new exception belongs in the map and not in
// a test.
QString QtNameOf(const MemberRow& row) {
    const auto found = kQtNames.find(row.id);
    return found != kQtNames.end() ? found->second : LowerCamel(row.name);
}

// The Qt type a published property is held in.
QString QtTypeOf(const MemberRow& row) {
    // These two rows are decided by their id before the published type is looked at, because that
    // type alone does not tell that one is held as an enumeration and the other as a double.
    switch (row.id) {
        case MemberId::InputType:
            return QStringLiteral("Vornel::OstrelWidget::InputType");  // the enumeration
        case MemberId::ConvValue:
            return QStringLiteral("double");  // a Currency amount
        default:
            break;
    }
    // Both integer widths become int here, unlike in the signals, where kInteger is a short. A
    // setter can therefore be handed a value that 16 bits cannot hold, which
    // aRefusedWriteIsReportedNotThrown tries with 40000.
    switch (row.type) {
        case PublishedType::kInteger:
        case PublishedType::kLong:
            return QStringLiteral("int");
        case PublishedType::kBoolean:
            return QStringLiteral("bool");
        case PublishedType::kString:
        case PublishedType::kVariant:  // Text and FormatedText: texts
            return QStringLiteral("QString");
        case PublishedType::kOleColor:
            return QStringLiteral("QColor");
        case PublishedType::kFont:
            return QStringLiteral("QFont");
        case PublishedType::kPicture:
            return QStringLiteral("QPixmap");
        case PublishedType::kMoney:
            return QStringLiteral("Vornel::OstrelWidget::Money");
        case PublishedType::kSignedConstants:
            return QStringLiteral("Vornel::OstrelWidget::SignedConstants");
        default:
            // No Qt type has this name, so a row with a type not handled above fails its
            // comparison instead of passing unnoticed.
            return QStringLiteral("?");
    }
}

// The type of an event's parameter in its signal: the published width, by reference.
QString SignalParameterTypeOf(const Parameter& parameter) {
    // A slot writes its answer into the control's argument, so the width has to match exactly:
    // kInteger is short& and kLong is int&. Types without a case give "?", which matches no
    // signal.
    switch (parameter.type) {
        case PublishedType::kInteger:
            return QStringLiteral("short&");
        case PublishedType::kLong:
            return QStringLiteral("int&");
        case PublishedType::kSingle:
            return QStringLiteral("float&");
        case PublishedType::kBoolean:
            return QStringLiteral("bool&");
        case PublishedType::kString:
            return QStringLiteral("QString&");
        case PublishedType::kDataObject:
            return QStringLiteral("QMimeData*&");
        default:
            return QStringLiteral("?");
    }
}

// The search starts at methodOffset(), so a method inherited from QWidget or QObject does not
// count as published. The first method with the name is returned and overloads are not told apart.
// Callers must test the result before they use it.
std::optional<QMetaMethod> OwnMethod(const QMetaObject& meta, const QString& name) {
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        if (QString::fromLatin1(meta.method(i).name()) == name) {
            return meta.method(i);
        }
    }
    return std::nullopt;
}

}  // namespace

// Qt Test runs each private slot as a test case, except init() and cleanup(), which it calls
// around each of them. The tests up to the enumerations compare the static meta-object with the
// published tables, and the later ones drive a live field.
class OstrelWidgetTest : public QObject {
    Q_OBJECT

private:
    // Held in an optional so that it can be built and destroyed around each test. Properties, text
    // and connections of one test's field then don't reach the next.
    std::optional<OneField> m_one;

private slots:
    void init() { m_one.emplace(); }
    void cleanup() { m_one.reset(); }

    // ---- The published surface ----------------------------------------------------------------

    void everyPublishedPropertyIsAQtProperty() {
        const QMetaObject& meta = OstrelWidget::staticMetaObject;
        for (const MemberRow& row : Members()) {
            // The table is indexed by the numeric value of the MemberId, as is kNotifySignals
            // below, so both must stay in step with that enumeration. A method keeps its slot in
            // the name table, with a null name.
            const char* tableName = kQtPropertyNames[static_cast<std::size_t>(row.id)];
            if (row.IsMethod()) {
                QVERIFY(tableName == nullptr);
                continue;
            }
            const QString name = QtNameOf(row);
            QCOMPARE(QString::fromLatin1(tableName), name);
            // indexOfProperty() searches the base classes too, so it also finds the properties
            // that QWidget declares. Which class an index belongs to is decided below with
            // propertyOffset().
            const int index = meta.indexOfProperty(name.toLatin1().constData());
            QVERIFY2(index >= 0, qPrintable(name));
            const QMetaProperty property = meta.property(index);
            // Either way of assigning, kLet or kSet, makes the Qt property writable. A row that
            // allows neither must be read-only in Qt as well.
            const bool writable = row.Allows(Access::kLet) || row.Allows(Access::kSet);
            QCOMPARE(property.isWritable(), writable);
            const auto notify = kNotifySignals[static_cast<std::size_t>(row.id)];
            if (IsQWidgetProperty(row.id)) {
                // An index below propertyOffset() belongs to a base class. If the widget declared
                // such a property again, the lookup would find the new one at or above the offset
                // and this check would fail.
                QVERIFY2(index < meta.propertyOffset(), qPrintable(name));  // QWidget's own
                // Inherited properties have no entry in the signal table. The type and NOTIFY
                // checks are skipped for them because QWidget sets both: layoutDirection, for
                // example, is an enumeration there and not a bool.
                QVERIFY2(notify == nullptr, qPrintable(name));
                continue;
            }
            QCOMPARE(QString::fromLatin1(property.typeName()), QtTypeOf(row));
            QVERIFY2(property.hasNotifySignal(), qPrintable(name));
            // The widget emits the property's own NOTIFY signal (text's carry the text).
            if (row.id == MemberId::Text) {
                QVERIFY(notify == nullptr);
            } else {
                QVERIFY2(notify != nullptr, qPrintable(name));
                // Comparing signatures covers the name and the parameter types, so a table entry
                // pointing at another property's signal is caught.
                QCOMPARE(QMetaMethod::fromSignal(notify).methodSignature(),
                         property.notifySignal().methodSignature());
            }
            QCOMPARE(property.isDesignable(), !row.Has(MemberFlag::kHidden));
            // The USER property is what QDataWidgetMapper takes when a mapping names no property,
            // so it has to be the text and no other. aDataWidgetMapperMapsTheText depends on this.
            QCOMPARE(property.isUser(), row.id == MemberId::Text);
        }
    }

    // The converse of the test before: starting at propertyOffset() leaves QWidget's properties
    // out, and rows that are methods are passed over, so a property can't be justified by a method
    // of the same name.
    void everyQtPropertyOfTheWidgetIsPublished() {
        const QMetaObject& meta = OstrelWidget::staticMetaObject;
        for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
            const QString name = QString::fromLatin1(meta.property(i).name());
            const bool published = std::any_of(
                Members().begin(), Members().end(),
                [&](const MemberRow& row) { return !row.IsMethod() && QtNameOf(row) == name; });
            QVERIFY2(published, qPrintable(name));
        }
    }

    void everyEventIsASignalWithItsParametersByReference() {
        const QMetaObject& meta = OstrelWidget::staticMetaObject;
        for (const EventRow& event : Events()) {
            const QString name = LowerCamel(event.name);
            const std::optional<QMetaMethod> signal = OwnMethod(meta, name);
            // The optional is tested before it is dereferenced. The method type is checked as
            // well, since a slot or an invokable method could carry the same name.
            QVERIFY2(signal && signal->methodType() == QMetaMethod::Signal, qPrintable(name));
            // The counts are compared before the loop because it indexes the signal's lists by the
            // table's positions. A failed QCOMPARE leaves the function, so a signal with too few
            // parameters is not read past its end.
            QCOMPARE(static_cast<std::size_t>(signal->parameterCount()), event.parameters.size());
            for (std::size_t i = 0; i < event.parameters.size(); ++i) {
                const Parameter& parameter = event.parameters[i];
                const auto at = static_cast<qsizetype>(i);
                QCOMPARE(QString::fromLatin1(signal->parameterNames()[at]),
                         LowerCamel(parameter.name));
                QCOMPARE(QString::fromLatin1(signal->parameterTypes()[at]),
                         SignalParameterTypeOf(parameter));
            }
        }
    }

    void everyMethodIsInvokable() {
        const QMetaObject& meta = OstrelWidget::staticMetaObject;
        for (const MemberRow& row : Members()) {
            if (!row.IsMethod()) {
                continue;
            }
            const QString name = LowerCamel(row.name);
            const std::optional<QMetaMethod> method = OwnMethod(meta, name);
            QVERIFY2(method && method->access() == QMetaMethod::Public, qPrintable(name));
            QCOMPARE(static_cast<std::size_t>(method->parameterCount()), std::size_t{row.arity});
        }
        // Starts at a value other than the expected 65, so a call that stored no result would
        // show.
        short result = -1;
        // The call goes by name through the meta-object, and Q_ARG and Q_RETURN_ARG must name the
        // types as the method declares them, here short. 65 is "A", which the field accepts and
        // hands back unchanged; a refused character comes back as 0, as the last test shows.
        QVERIFY(QMetaObject::invokeMethod(m_one->field, "controlChar", Q_RETURN_ARG(short, result),
                                          Q_ARG(short, 65)));
        QCOMPARE(result, 65);
    }

    void theEnumerationsArePublishedOnes() {
        ExpectPublishedEnumerations(OstrelWidget::staticMetaObject);
    }

    // ---- Qt's ways of using a widget --------------------------------------------------------

    void theMetaObjectSystemReadsAndWritesProperties() {
        // The enumeration is written once by its key as a string and once, for inputType, by its
        // number. Both go in before the text, so 100 is formatted with two decimals and converted
        // from GBP to 141.75.
        QVERIFY(m_one->field->setProperty("moneyRef", QStringLiteral("GBP")));
        QCOMPARE(m_one->field->moneyRef(), OstrelWidget::Money::GBP);
        QVERIFY(m_one->field->setProperty("inputType", 3));
        QCOMPARE(m_one->field->control().GetInputType(), 3);
        QVERIFY(m_one->field->setProperty("text", QStringLiteral("100")));
        QCOMPARE(m_one->field->property("formatedText").toString(), QStringLiteral("100.00"));
        QCOMPARE(m_one->field->property("convValue").toDouble(), 141.75);
    }

    void aPropertyChangeIsSignalledOnceWhoeverWritesIt() {
        QSignalSpy decimals(m_one->field, &OstrelWidget::decimalsChanged);
        QSignalSpy text(m_one->field, &OstrelWidget::textChanged);
        QSignalSpy formated(m_one->field, &OstrelWidget::formatedTextChanged);
        // One write goes through the widget and one straight to the control. Two signals in all
        // mean that the widget's setter doesn't announce its change a second time on top of the
        // control's.
        m_one->field->setDecimals(3);
        m_one->field->control().SetDecimals(4);
        QCOMPARE(decimals.count(), 2);
        m_one->field->setText(QStringLiteral("x"));
        QCOMPARE(text.count(), 1);
        QCOMPARE(formated.count(), 1);
    }

    void styleSheetsSetProperties() {
        // In a style sheet selector the "::" of a namespace is written "--", and an enumeration is
        // given by its key.
        m_one->field->setStyleSheet(QStringLiteral(
            "Vornel--OstrelWidget { qproperty-inputType: ebNumeric; qproperty-decimals: 3; }"));
        // Qt applies qproperty- values when the widget is polished, so this makes sure they are
        // set before they are read.
        m_one->field->ensurePolished();
        QCOMPARE(m_one->field->inputType(), OstrelWidget::InputType::ebNumeric);
        QCOMPARE(m_one->field->decimals(), 3);
    }

    void aDataWidgetMapperMapsTheText() {
        QStandardItemModel model(1, 1);
        model.setData(model.index(0, 0), QStringLiteral("12,5"));
        m_one->field->setInputType(OstrelWidget::InputType::ebNumeric);
        QDataWidgetMapper mapper;
        mapper.setModel(&model);
        // No property name is passed, so the mapper uses the USER property, text. It therefore
        // carries the raw "12,5" and not the formatted "12.50", and submit() writes back "7"
        // without decimals.
        mapper.addMapping(m_one->field, 0);
        mapper.toFirst();
        QCOMPARE(m_one->field->text(), QStringLiteral("12,5"));
        QCOMPARE(m_one->field->formatedText(), QStringLiteral("12.50"));
        m_one->field->setText(QStringLiteral("7"));
        QVERIFY(mapper.submit());
        QCOMPARE(model.data(model.index(0, 0)).toString(), QStringLiteral("7"));
    }

    void aRefusedWriteIsReportedNotThrown() {
        QSignalSpy errors(m_one->field, &OstrelWidget::errorOccurred);
        // A refused write must leave three traces: one signal with number and message, no
        // exception, and the old value in place. The second write below reads the number from
        // error() instead of the signal.
        m_one->field->setMaxLength(-1);
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.at(0).at(0).toInt(), 380);
        QCOMPARE(errors.at(0).at(1).toString(), QStringLiteral("Invalid property value"));
        QCOMPARE(m_one->field->maxLength(), 0);
        m_one->field->setIntegers(40000);  // beyond the published 16 bits
        QCOMPARE(m_one->field->error(), 6);
        QCOMPARE(m_one->field->integers(), 9);
    }

    void theWidgetsOwnPropertiesCarryThePublishedOnes() {
        // Enabled, both ways.
        m_one->field->setEnabled(false);
        // Each property is written once from the widget's side and once from the control's, and
        // read on the other side, so both directions of the link are covered. The editor inside is
        // checked too, because it is what the user works in.
        QVERIFY(!m_one->field->control().GetEnabled());
        QVERIFY(!m_one->field->control().GetEditor(EditorId::kText2).IsEnabled());
        m_one->field->control().SetEnabled(true);
        QVERIFY(m_one->field->isEnabled());
        // Font.
        QFont serif(QStringLiteral("Serif"));
        serif.setPointSizeF(12);
        m_one->field->setFont(serif);
        QCOMPARE(ToQString(m_one->field->control().GetFont()->GetName()), QStringLiteral("Serif"));
        QCOMPARE(m_one->field->control().GetFont()->GetSize(), 12.0);
        auto mono = std::make_shared<QtFont>(QFont(QStringLiteral("Monospace"), 10));
        m_one->field->control().SetFont(mono);
        QCOMPARE(m_one->field->font().family(), QStringLiteral("Monospace"));
        // This compares shared pointers, so the editor must hold the very font object given to the
        // control, not an equal copy.
        QCOMPARE(m_one->field->control().GetEditor(EditorId::kText1Single).GetFont(), mono);
        // RightToLeft is the layout direction.
        m_one->field->setLayoutDirection(Qt::RightToLeft);
        QVERIFY(m_one->field->control().GetRightToLeft());
        m_one->field->control().SetRightToLeft(false);
        QCOMPARE(m_one->field->layoutDirection(), Qt::LeftToRight);
        // MousePointer is the cursor: 11 the hourglass.
        m_one->field->setCursor(Qt::WaitCursor);
        QCOMPARE(m_one->field->control().GetMousePointer(), 11);
        m_one->field->control().SetMousePointer(2);
        QCOMPARE(m_one->field->cursor().shape(), Qt::CrossCursor);
        // The inner editor covers the field, so a cursor set on the outer widget alone would not
        // be enough.
        QCOMPARE(ShownWidget(*m_one->field)->cursor().shape(), Qt::CrossCursor);
    }

    void aDirectlyConnectedSlotChangesByReferenceArguments() {
        EventRecorder events(*m_one->field);
        // The recorder answers the key event by writing 0 through the short&. That reaches the
        // control because a direct connection runs the slot before the emission returns.
        events.keyAsciiAnswer = 0;  // every typed key cancelled
        QWidget* editor = ShownWidget(*m_one->field);
        editor->setFocus();
        // Emptied before the key is sent, so an empty text afterwards shows that the "a" was
        // dropped.
        m_one->field->setText(QString());
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(editor, &press);
        QCOMPARE(m_one->field->text(), QString());
        // ValidateError's text is a fresh one each time: what a slot writes is dropped.
        connect(m_one->field, &OstrelWidget::validateError, this,
                [](QString& errText) { errText = QStringLiteral("changed"); });
        // Character 13 is refused, so the result is 0 and ValidateError is raised. The second call
        // raises it again after the slot has already overwritten the first text.
        QCOMPARE(m_one->field->controlChar(13), 0);
        QCOMPARE(m_one->field->controlChar(13), 0);
        QVERIFY(events.Take().contains(QStringLiteral("ValidateError Invalid Char")));
    }
};

}  // namespace vornel::qt::testing

// Supplies main() with the application object that widgets need. The .moc file has to be included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(vornel::qt::testing::OstrelWidgetTest)
#include "ostrel_widget_test.moc"
