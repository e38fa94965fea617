// An order form with three typed fields: an amount in French francs, shown converted to euros
// when the user leaves it, a delivery date, and a reference of letters and digits only. What a
// field refuses is said in the status line.
//
//   embed           the window
//   embed --check   types into the amount as a user would and checks the conversion, and that
//                   the library's toolbox picture is there (exit 0)
#include <QApplication>
#include <QFile>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <Vornel/OstrelWidget>

using Vornel::OstrelWidget;

namespace {

struct OrderForm {
    QWidget window;
    OstrelWidget* amount = new OstrelWidget(QStringLiteral("Amount"), &window);
    QLabel* converted = new QLabel(&window);
    OstrelWidget* delivery = new OstrelWidget(QStringLiteral("Delivery"), &window);
    OstrelWidget* reference = new OstrelWidget(QStringLiteral("Reference"), &window);
    QLabel* status = new QLabel(&window);

    OrderForm() {
        amount->setInputType(OstrelWidget::InputType::ebCurrency);
        amount->setMoneyRef(OstrelWidget::Money::FRF);
        amount->setMoneyTarget(OstrelWidget::Money::EUR);
        delivery->setInputType(OstrelWidget::InputType::ebDate);
        delivery->setOutputFormat(QStringLiteral("dd/mm/yyyy"));
        reference->setAuthorizedChars(
            QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789"));
        reference->setText(QString());

        // The converted amount is announced once the user leaves the field.
        QObject::connect(amount, &OstrelWidget::convValueChanged, converted, [this] {
            converted->setText(QString::number(amount->convValue(), 'f', 2) +
                               QStringLiteral(" EUR"));
        });
        // Every refused key says why; a slot may also change a key, here to upper case.
        for (OstrelWidget* field : {amount, delivery, reference}) {
            QObject::connect(field, &OstrelWidget::validateError, status,
                             [this](QString& message) { status->setText(message); });
        }
        QObject::connect(reference, &OstrelWidget::keyPress, reference, [](short& keyAscii) {
            if (keyAscii >= 'a' && keyAscii <= 'z') {
                keyAscii = static_cast<short>(keyAscii - 'a' + 'A');
            }
        });

        auto* layout = new QFormLayout(&window);
        layout->addRow(QStringLiteral("Amount (FRF)"), amount);
        layout->addRow(QStringLiteral("In euros"), converted);
        layout->addRow(QStringLiteral("Delivery"), delivery);
        layout->addRow(QStringLiteral("Reference"), reference);
        layout->addRow(status);
        window.setWindowTitle(QStringLiteral("Order"));
    }
};

// Types `text` into the widget that has the focus, key by key.
void Type(const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(QApplication::focusWidget(), &release);
    }
}

// The user types 100 francs with a letter by mistake, a letter into the date and a reference
// with a dash.
int Check(OrderForm& form) {
    form.window.show();
    form.window.activateWindow();
    for (int i = 0; i < 100 && !form.window.isActiveWindow(); ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    form.amount->setFocus();
    Type(QStringLiteral("1x00"));
    form.delivery->setFocus();
    Type(QStringLiteral("l"));
    form.reference->setFocus();
    Type(QStringLiteral("ab-1"));
    const bool ok = form.converted->text() == QStringLiteral("15.24 EUR") &&
                    form.amount->formatedText() == QStringLiteral("100.00") &&
                    form.status->text() == QStringLiteral("UnAuthorized Char") &&
                    form.reference->text() == QStringLiteral("AB1");
    // The library's own resources come with it: its toolbox picture (the about box shows it).
    const bool picture = QFile::exists(QStringLiteral(":/vornel/library/toolbox.bmp"));
    qInfo("amount %s, %s; reference %s; last refusal: %s; toolbox picture: %s",
          qPrintable(form.amount->text()), qPrintable(form.converted->text()),
          qPrintable(form.reference->text()), qPrintable(form.status->text()),
          picture ? "yes" : "missing");
    return ok && picture ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    OrderForm form;
    if (app.arguments().contains(QStringLiteral("--check"))) {
        return Check(form);
    }
    form.window.show();
    return app.exec();
}
