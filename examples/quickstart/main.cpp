/*
 * Shows a form with a plain name field and a numeric price field, and copies the price into a
 * label each time its editing finishes.
 */
#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <Vornel/OstrelWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    auto* form = new QFormLayout(&window);

    auto* name = new QLineEdit(&window);
    form->addRow("Name", name);

    // A number with two decimals: "12,5" shows "12.50" once the user leaves the field.
    auto* price = new Vornel::OstrelWidget(&window);
    price->setInputType(Vornel::OstrelWidget::InputType::ebNumeric);
    price->setDecimals(2);
    form->addRow("Price", price);

    auto* shown = new QLabel(&window);
    form->addRow("Read back", shown);
    // The lambda copies the two pointers; with the label as context, the connection ends when the
    // label is destroyed.
    QObject::connect(price, &Vornel::OstrelWidget::editingFinished, shown,
                     [=] { shown->setText(price->text() + " / " + price->formatedText()); });

    window.show();
    return app.exec();
}
