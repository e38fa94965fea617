/*
 * Presents the control and its editors to assistive technology through Qt's accessibility
 * framework. Once the factory is installed, Qt asks it for an interface to a widget: the control
 * reports a state and a value, an editor view also its text, caret and selection. These interfaces
 * keep no copy of what they report; they read the control or the editor's model on each call. A
 * written value goes in through the widget, a selection through the model. One test, whether the
 * input kind displays a number, decides if a value is offered, accepted or announced.
 */
#include "qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "control/input_kind.h"
#include "control/ostrel.h"
#include "currency/currency_table.h"
#include "format/devav_modules.h"
#include "qt/editor_view.h"
#include "qt/ostrel_widget.h"
#include "qt/qt_text.h"
#include "qt/qt_text_editor.h"

namespace vornel::qt {
namespace {

// Looks `text` up in the control widget's translation context, so a translation file must list
// these strings under that name; without a translation the English text comes back.
[[nodiscard]] QString Tr(const char* text) {
    return QCoreApplication::translate("Vornel::OstrelWidget", text);
}

// The code of a currency index, or the index itself when it is outside the table.
[[nodiscard]] QString CurrencyCode(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(kCurrencies.size())) {
        // The sign is tested before the index is cast to an unsigned one; an index of -1 is
        // described as "-1" rather than read from the table.
        return QString::number(index);
    }
    return ToQString(kCurrencies[static_cast<std::size_t>(index)].code);
}

[[nodiscard]] QString DescribeText(const Ostrel& control) {
    QString description = Tr("Text entry");
    if (!control.GetAuthorizedChars().empty()) {
        // The placeholder is filled in this piece alone before it is appended, so a "%1" among the
        // permitted characters is not taken for one.
        description +=
            Tr(", limited to the characters %1").arg(ToQString(control.GetAuthorizedChars()));
    }
    if (control.GetMultiligne()) {
        description += Tr(", several lines");
    }
    return description;
}

[[nodiscard]] QString DescribeKind(const Ostrel& control) {
    switch (control.GetInputKind()) {
        case InputKind::ebAlpa:
            return DescribeText(control);
        case InputKind::ebNumeric:
            return Tr("Number entry, %1 decimals").arg(control.GetDecimals());
        case InputKind::ebDate: {
            const Text pattern = control.GetOutputFormat();
            return Tr("Date entry, shown as %1")
                .arg(pattern.empty() ? QStringLiteral("dd/mm/yy") : ToQString(pattern));
        }
        case InputKind::ebCurrency: {
            QString description = Tr("Amount in %1, converted into %2")
                                      .arg(CurrencyCode(control.GetMoneyRef()),
                                           CurrencyCode(control.GetMoneyTarget()));
            // The conversion is read from the tool tip of the kText2 editor. The getter returns by
            // value; binding the result to a const reference keeps it alive to the end of this
            // block.
            const Text& conversion = control.GetEditor(EditorId::kText2).GetToolTipText();
            if (!conversion.empty()) {
                description += Tr(": %1").arg(ToQString(conversion));
            }
            return description;
        }
    }
    return Tr("Text entry");  // a kind outside the enumeration takes any text
}

[[nodiscard]] bool HoldsNumber(const Ostrel& control) {
    // Asks the behaviour table rather than naming kinds, so a kind whose display rule is kNumber
    // gets a value without a change here.
    return BehaviourOf(control.GetInputKind()).display == DisplayRule::kNumber;
}

// The number a number or amount field holds, as it shows it formatted (an empty field shows a
// zero).
[[nodiscard]] double NumberOf(const Ostrel& control) {
    return DeVavModules::ParseDecimal(control.GetFormatedText().Get<Text>());
}

// The value of a number or amount field, for assistive technology: the number it shows, its
// bounds from Integers and Decimals, and a step of one last decimal.
class FieldValue {
public:
    explicit FieldValue(Vornel::OstrelWidget& field) : m_field(field) {}

    [[nodiscard]] QVariant Current() const { return NumberOf(Control()); }
    // Does nothing on a locked control or on a kind that shows no number, since a caller may still
    // hold the interface after the kind or the lock has changed.
    void SetCurrent(const QVariant& value) const {
        // As a program would write it: the number with the field's decimals, a point for the
        // decimal separator (which the control reads in any locale).
        if (Control().GetLocked() || !HoldsNumber(Control())) {
            return;
        }
        // Negative Decimals count as 0. With 2 decimals, 12.5 is written as "12.50".
        const int decimals = std::max<int>(0, Control().GetDecimals());
        m_field.setText(QString::number(value.toDouble(), 'f', decimals));
    }
    // With Integers 3 and Decimals 2 this is 1000 - 0.01 = 999.99. Integers below 1 count as one
    // digit, so with no decimals the largest value is then 10 - 1 = 9.
    [[nodiscard]] double Maximum() const {
        // Integers digits before the point and Decimals after it.
        const int integers = std::max<int>(1, Control().GetIntegers());
        return std::pow(10.0, integers) - Step();
    }
    [[nodiscard]] double Minimum() const { return Control().GetSigned() ? -Maximum() : 0.0; }
    // Decimals 2 gives 0.01, and 0 or less gives 1. Maximum subtracts this step, so both must
    // treat negative Decimals alike.
    [[nodiscard]] double Step() const {
        return std::pow(10.0, -std::max<int>(0, Control().GetDecimals()));
    }

private:
    [[nodiscard]] const Ostrel& Control() const { return m_field.control(); }
    Vornel::OstrelWidget& m_field;
};

// Qt's accessible value interface over a field's value.
class ValueOfField : public QAccessibleValueInterface {
public:
    [[nodiscard]] QVariant currentValue() const override { return Value().Current(); }
    void setCurrentValue(const QVariant& value) override { Value().SetCurrent(value); }
    [[nodiscard]] QVariant maximumValue() const override { return Value().Maximum(); }
    [[nodiscard]] QVariant minimumValue() const override { return Value().Minimum(); }
    [[nodiscard]] QVariant minimumStepSize() const override { return Value().Step(); }

protected:
    [[nodiscard]] virtual Vornel::OstrelWidget& Field() const = 0;

private:
    // Built anew for each call and holding only a reference to the widget, so there is nothing to
    // refresh when the control's settings change.
    [[nodiscard]] FieldValue Value() const { return FieldValue(Field()); }
};

// The widget as assistive technology sees it: Qt's view of a widget, read-only while the
// control is Locked, and a value for a number or amount.
class FieldAccessible final : public QAccessibleWidget, public ValueOfField {
public:
    explicit FieldAccessible(Vornel::OstrelWidget* field) : QAccessibleWidget(field) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface && HoldsNumber(Field().control())) {
            // The cast to the exact interface matters: the result travels as void*, and with
            // several base classes `this` itself may be a different address. The kind is tested on
            // each request, so the value interface comes and goes with it.
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (Field().control().GetLocked()) {
            state.readOnly = true;
        }
        return state;
    }

private:
    [[nodiscard]] Vornel::OstrelWidget& Field() const override {
        // Valid because the factory creates this object only for a widget of that class.
        return *static_cast<Vornel::OstrelWidget*>(widget());
    }
};

// An editor as assistive technology sees it: an editable text (read-only while Locked) whose
// text is the model's as the editor shows it (a password's characters masked), with its caret
// and selection, and for a number or amount the field's value.
class EditorAccessible final : public QAccessibleWidget,
                               public QAccessibleTextInterface,
                               public ValueOfField {
public:
    explicit EditorAccessible(EditorView* view)
        : QAccessibleWidget(view, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        if (type == QAccessible::ValueInterface && HoldsNumber(Field().control())) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (Model().IsLocked()) {
            state.readOnly = true;
        } else {
            state.editable = true;
        }
        state.selectableText = true;
        state.passwordEdit = View().IsPassword();
        state.multiLine = View().Editor().IsMultiLine();
        return state;
    }
    [[nodiscard]] QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            // The shown text, not the model's, is handed out here, so a password's characters stay
            // masked.
            return View().DisplayText();
        }
        return QAccessibleWidget::text(t);
    }

    // ---- QAccessibleTextInterface ---------------------------------------------------------
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
        // Both offsets are already 0, which is what an index other than 0 or a bare caret reports.
        const Selection selection = Model().GetSelection();
        if (selectionIndex == 0 && selection.length > 0) {
            *startOffset = selection.start;
            *endOffset = selection.start + selection.length;
        }
    }
    [[nodiscard]] int selectionCount() const override {
        // The model holds one selection at most, and a caret without selected text counts as none,
        // in step with what `selection` reports.
        return Model().GetSelection().length > 0 ? 1 : 0;
    }
    void addSelection(int startOffset, int endOffset) override {
        // With room for one selection only, adding one replaces the current one.
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) {
            // Selecting from the caret to the caret drops the selection and leaves the caret where
            // it is.
            Model().Select(Model().GetCaret(), Model().GetCaret());
        }
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) {
            Model().Select(startOffset, endOffset);
        }
    }
    [[nodiscard]] int cursorPosition() const override { return Model().GetCaret(); }
    void setCursorPosition(int position) override { Model().Select(position, position); }
    [[nodiscard]] QString text(int startOffset, int endOffset) const override {
        const QString shown = View().DisplayText();
        startOffset = std::clamp<int>(startOffset, 0, static_cast<int>(shown.size()));
        // The lower bound is the clamped start, so the length is never negative: of five
        // characters, 3 to 99 gives the last two, and 4 to 2 gives an empty text.
        endOffset = std::clamp<int>(endOffset, startOffset, static_cast<int>(shown.size()));
        return shown.mid(startOffset, endOffset - startOffset);
    }
    [[nodiscard]] int characterCount() const override {
        // Counts UTF-16 units, so a character beyond U+FFFF counts as two, as it does in the
        // model's caret positions.
        return static_cast<int>(Model().GetText().size());
    }
    [[nodiscard]] QRect characterRect(int offset) const override {
        const QRect rect = View().CharacterRect(offset);
        // Qt expects screen coordinates here, while the view answers in its own; only the corner
        // needs mapping, as the size is the same in both.
        return QRect(View().mapToGlobal(rect.topLeft()), rect.size());
    }
    [[nodiscard]] int offsetAtPoint(const QPoint& point) const override {
        return View().PositionAt(View().mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override {
        static_cast<void>(startIndex);
        static_cast<void>(endIndex);
    }
    // The whole text has one alignment: the editor's (Text2, a number's editor, is
    // right-aligned).
    [[nodiscard]] QString attributes(int offset, int* startOffset, int* endOffset) const override {
        static_cast<void>(offset);
        *startOffset = 0;
        *endOffset = characterCount();
        // The range set above covers the whole text whatever `offset` is, so one answer serves
        // every position.
        switch (View().Editor().GetAlignment()) {
            case Alignment::kRight:
                return QStringLiteral("text-align:right;");
            case Alignment::kCenter:
                return QStringLiteral("text-align:center;");
            default:
                return QStringLiteral("text-align:left;");
        }
    }

private:
    [[nodiscard]] EditorView& View() const { return *static_cast<EditorView*>(widget()); }
    [[nodiscard]] EditorModel& Model() const { return View().Editor().GetModel(); }
    [[nodiscard]] Vornel::OstrelWidget& Field() const override {
        // Relies on the view being a direct child of the control's widget; putting a container
        // between the two would make this cast invalid.
        return *static_cast<Vornel::OstrelWidget*>(View().parentWidget());
    }
};

// Qt calls this with the class name of the object and then with those of its base classes until an
// interface is returned, so a class derived from one of these two is served as well. The names
// must match the classes' meta-object names exactly. A null result leaves the object to other
// factories, and Qt takes ownership of a returned interface.
QAccessibleInterface* FieldAccessibleFactory(const QString& className, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    if (className == QLatin1String("Vornel::OstrelWidget")) {
        return new FieldAccessible(static_cast<Vornel::OstrelWidget*>(object));
    }
    if (className == QLatin1String("vornel::qt::EditorView")) {
        return new EditorAccessible(static_cast<EditorView*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallFieldAccessibility() {
    // The initializer of a local static runs once, even with concurrent callers, so this may be
    // called for each widget and the factory is still installed a single time.
    static const bool installed = [] {
        QAccessible::installFactory(FieldAccessibleFactory);
        return true;
    }();
    static_cast<void>(installed);
}

void AnnounceValueChange(QWidget& field, const Ostrel& control) {
    // Activity is tested first, which spares formatting and parsing the number when no assistive
    // technology is listening.
    if (!QAccessible::isActive() || !HoldsNumber(control)) {
        return;
    }
    QAccessibleValueChangeEvent changed(&field, NumberOf(control));
    QAccessible::updateAccessibility(&changed);
}

QString DescribeEntry(const Ostrel& control, const QString& refusal) {
    QString kind = DescribeKind(control);
    if (refusal.isEmpty()) {
        return kind;
    }
    // The refusal comes before the kind, so the reason is heard first. Both are inserted in one
    // pass, so a percent sign in the refusal stays as it is.
    return Tr("Refused: %1. %2").arg(refusal, kind);
}

void ApplyAccessibleTexts(QWidget& widget, const QString& name, const QString& description) {
    // The name is handled before the description, whose early return would otherwise skip it.
    if (widget.accessibleName() != name) {
        widget.setAccessibleName(name);
    }
    if (widget.accessibleDescription() == description) {
        // An unchanged description raises no event, so calling this repeatedly with the same texts
        // does not make a screen reader repeat itself.
        return;
    }
    widget.setAccessibleDescription(description);
    QAccessibleEvent changed(&widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace vornel::qt
