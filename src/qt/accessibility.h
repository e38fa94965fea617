// What assistive technology learns of a control: its editors' accessible name and description,
// their text and the field's value, and the message of a refused key.
#pragma once

#include <QString>

class QWidget;

namespace vornel {
class Ostrel;
}

namespace vornel::qt {

// The accessible description of the control's editors: its kind of entry and what goes with it
// (the characters it is limited to, its decimals, the pattern of a date, the currencies of an
// amount and its last conversion as the tooltip shows it). After a refused key, `refusal` (the
// message of ValidateError) comes first, so that it is what a screen reader says.
[[nodiscard]] QString DescribeEntry(const Ostrel& control, const QString& refusal);

// Gives `widget` its accessible name and description. A changed description is also announced
// to assistive technology with a DescriptionChanged event (Qt 6.4 has no announcement event
// yet).
void ApplyAccessibleTexts(QWidget& widget, const QString& name, const QString& description);

// Gives every OstrelWidget and its editors' widgets their accessible interfaces: the widget's
// own, read-only while the control is Locked, which offers the value of a number or amount
// field through QAccessibleValueInterface (the typed amount, not its conversion); each editor an
// editable text over its model (QAccessibleTextInterface, read-only while Locked), with the
// field's value too. Once per application.
void InstallFieldAccessibility();

// The text of `field` changed: a number or amount field tells assistive technology its new
// value (only while a bridge listens).
void AnnounceValueChange(QWidget& field, const Ostrel& control);

}  // namespace vornel::qt
