/*
 * Puts into words what an entry field accepts, for screen readers to speak. DescribeEntry builds
 * the sentence from the control's input kind and settings, with a refusal in front if there is
 * one; ApplyAccessibleTexts writes such texts to a widget. Nothing is kept between calls, so a
 * caller has to run both again after a setting changes.
 */
#include "qt/accessibility.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QWidget>

#include "control/input_kind.h"
#include "control/ostrel.h"
#include "currency/currency_table.h"
#include "qt/qt_text.h"

namespace vornel::qt {
namespace {

// The English text is also the lookup key in this context: changing it loses its translations, and
// without one it is returned unchanged.
[[nodiscard]] QString Tr(const char* text) {
    return QCoreApplication::translate("Vornel::OstrelWidget", text);
}

// The code of a currency index, or the index itself when it is outside the table.
[[nodiscard]] QString CurrencyCode(std::int32_t index) {
    // Both bounds are tested before the cast to an unsigned index, where -1 would become huge; -1
    // is shown as "-1".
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
    switch (KindFromPublished(control.GetInputType())) {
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
            // The converted amount is taken from the tooltip of the Text2 editor; while that is
            // empty, the sentence names only the two currencies.
            const Text& conversion = control.GetEditor(EditorId::kText2).GetToolTipText();
            if (!conversion.empty()) {
                description += Tr(": %1").arg(ToQString(conversion));
            }
            return description;
        }
    }
    return Tr("Text entry");  // a kind outside the enumeration takes any text
}

}  // namespace

QString DescribeEntry(const Ostrel& control, const QString& refusal) {
    QString kind = DescribeKind(control);
    if (refusal.isEmpty()) {
        return kind;
    }
    // One arg call fills both places in a single pass. Chained calls would also replace a "%2"
    // that happens to stand inside the refusal.
    return Tr("Refused: %1. %2").arg(refusal, kind);
}

void ApplyAccessibleTexts(QWidget& widget, const QString& name, const QString& description) {
    if (widget.accessibleName() != name) {
        widget.setAccessibleName(name);
    }
    // An unchanged description ends the call here, so repeated updates raise no event for a text
    // already given.
    if (widget.accessibleDescription() == description) {
        return;
    }
    widget.setAccessibleDescription(description);
    // Raised after the new text is stored, so a client that reads the description in response gets
    // the new one.
    QAccessibleEvent changed(&widget, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

}  // namespace vornel::qt
