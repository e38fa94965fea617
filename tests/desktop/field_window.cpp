// A small window for the desktop tests: a dialog whose form holds a number field beside a
// QLineEdit and a locked text field, as an application would lay them out. It shows until it is
// closed.
//
//   vornel-field-window
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>

#include "qt/ostrel_widget.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vornel-field-window"));
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Order"));
    auto* form = new QFormLayout(&dialog);
    auto* reference = new QLineEdit(&dialog);
    form->addRow(QStringLiteral("Reference"), reference);
    auto* quantity = new Vornel::OstrelWidget(QStringLiteral("Quantity"), &dialog);
    quantity->setInputType(Vornel::OstrelWidget::InputType::ebNumeric);
    quantity->setText(QStringLiteral("12,5"));
    form->addRow(QStringLiteral("Quantity"), quantity);
    auto* code = new Vornel::OstrelWidget(QStringLiteral("Code"), &dialog);
    code->setText(QStringLiteral("AB-12"));
    code->setLocked(true);
    form->addRow(QStringLiteral("Code"), code);
    dialog.resize(420, dialog.sizeHint().height());
    dialog.show();
    return QApplication::exec();
}
