#include "qt/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "control/input_kind.h"
#include "control/ostrel.h"
#include "currency/currency_table.h"
#include "format/devav_modules.h"
#include "qt/ostrel_widget.h"
#include "qt/qt_text.h"

namespace vornel::qt {
namespace {

[[nodiscard]] QString Tr(const char* text) {
    return QCoreApplication::translate("Vornel::OstrelWidget", text);
}

// The code of a currency index, or the index itself when it is outside the table.
[[nodiscard]] QString CurrencyCode(std::int32_t index) {
    if (index < 0 || index >= static_cast<std::int32_t>(kCurrencies.size())) {
        return QString::number(index);
    }
    return ToQString(kCurrencies[static_cast<std::size_t>(index)].code);
}

[[nodiscard]] QString DescribeText(const Ostrel& control) {
    QString description = Tr("Text entry");
    if (!control.GetAuthorizedChars().empty()) {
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
    return BehaviourOf(control.GetInputKind()).display == DisplayRule::kNumber;
}

// The number a number or amount field holds, as it shows it formatted (an empty field shows a
// zero).
[[nodiscard]] double NumberOf(const Ostrel& control) {
    return DeVavModules::ParseDecimal(control.GetFormatedText().Get<Text>());
}

// The widget as assistive technology sees it: Qt's view of a widget, read-only while the
// control is Locked, and a value for a number or amount.
class FieldAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit FieldAccessible(Vornel::OstrelWidget* field) : QAccessibleWidget(field) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface && HoldsNumber(Control())) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    [[nodiscard]] QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        if (Control().GetLocked()) {
            state.readOnly = true;
        }
        return state;
    }

    // ---- QAccessibleValueInterface ------------------------------------------------------------
    [[nodiscard]] QVariant currentValue() const override { return NumberOf(Control()); }
    void setCurrentValue(const QVariant& value) override {
        // As a program would write it: the number with the field's decimals, a point for the
        // decimal separator (which the control reads in any locale).
        if (Control().GetLocked() || !HoldsNumber(Control())) {
            return;
        }
        const int decimals = std::max<int>(0, Control().GetDecimals());
        Field().setText(QString::number(value.toDouble(), 'f', decimals));
    }
    [[nodiscard]] QVariant maximumValue() const override {
        // Integers digits before the point and Decimals after it.
        const int integers = std::max<int>(1, Control().GetIntegers());
        return std::pow(10.0, integers) - StepSize();
    }
    [[nodiscard]] QVariant minimumValue() const override {
        return Control().GetSigned() ? -maximumValue().toDouble() : 0.0;
    }
    [[nodiscard]] QVariant minimumStepSize() const override { return StepSize(); }

private:
    [[nodiscard]] Vornel::OstrelWidget& Field() const {
        return *static_cast<Vornel::OstrelWidget*>(widget());
    }
    [[nodiscard]] const Ostrel& Control() const { return Field().control(); }
    [[nodiscard]] double StepSize() const {
        return std::pow(10.0, -std::max<int>(0, Control().GetDecimals()));
    }
};

QAccessibleInterface* FieldAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String("Vornel::OstrelWidget") && object != nullptr &&
        object->isWidgetType()) {
        return new FieldAccessible(static_cast<Vornel::OstrelWidget*>(object));
    }
    return nullptr;
}

}  // namespace

void InstallFieldAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(FieldAccessibleFactory);
        return true;
    }();
    static_cast<void>(installed);
}

void AnnounceValueChange(QWidget& field, const Ostrel& control) {
    if (!QAccessible::isActive() || !HoldsNumber(control)) {
        return;
    }
    QAccessibleValueChangeEvent changed(&field, NumberOf(control));
    QAccessible::updateAccessibility(&changed);
}

void ApplyReadOnly(QWidget& editorWidget, bool readOnly) {
    if (auto* line = qobject_cast<QLineEdit*>(&editorWidget)) {
        if (line->isReadOnly() != readOnly) {
            line->setReadOnly(readOnly);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(&editorWidget)) {
        if (plain->isReadOnly() != readOnly) {
            plain->setReadOnly(readOnly);
            if (readOnly) {
                // The caret keys still move and select, as in the single-line editors.
                plain->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                               Qt::TextSelectableByKeyboard);
            }
        }
    }
}

QString DescribeEntry(const Ostrel& control, const QString& refusal) {
    QString kind = DescribeKind(control);
    if (refusal.isEmpty()) {
        return kind;
    }
    return Tr("Refused: %1. %2").arg(refusal, kind);
}

void ApplyAccessibleTexts(QWidget& widget, const QString& name, const QString& description) {
    if (widget.accessibleName() != name) {
        widget.setAccessibleName(name);
    }
    if (widget.accessibleDescription() == description) {
        return;
    }
    widget.setAccessibleDescription(description);
    QAccessibleEvent changed(&widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace vornel::qt
