// A program that links the shared widgets library, as applications do, and loads a form made in
// Designer: the widgets QUiLoader makes through the plugin are the program's own
// Vornel::OstrelWidget (the plugin links the same library), so qobject_cast and the C++
// interface reach them.
#include <QApplication>
#include <QFile>
#include <QTest>
#include <QUiLoader>
#include <Vornel/Ostrel>
#include <Vornel/OstrelWidget>
#include <memory>

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void aDesignedWidgetIsTheApplicationsClass() {
        QUiLoader loader;
        loader.clearPluginPaths();
        loader.addPluginPath(QStringLiteral(VORNEL_PLUGIN_ROOT "/designer"));
        QFile file(QStringLiteral(VORNEL_TEST_FORM));
        QVERIFY(file.open(QIODevice::ReadOnly));
        std::unique_ptr<QWidget> form(loader.load(&file));
        QVERIFY2(form != nullptr, qPrintable(loader.errorString()));

        auto* amount = qobject_cast<Vornel::OstrelWidget*>(
            form->findChild<QWidget*>(QStringLiteral("amount")));
        QVERIFY(amount != nullptr);
        QCOMPARE(amount->metaObject(), &Vornel::OstrelWidget::staticMetaObject);
        QCOMPARE(amount->inputType(), Vornel::OstrelWidget::InputType::ebCurrency);
        // The control behind it, through its own header.
        QCOMPARE(amount->control().GetInputType(), 3);
        amount->setText(QStringLiteral("7"));
        QCOMPARE(amount->formatedText(), QStringLiteral("7.000"));
    }
};

QTEST_MAIN(ApplicationTest)
#include "application_test.moc"
