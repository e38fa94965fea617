// The order form of OrderForm.qml. Without a display it runs offscreen, types an amount and a
// reference, leaves the fields, writes quick.png and says what it read:
//
//   quick_form                  show the form (offscreen: play it and write quick.png)
//   quick_form --check          play it, check what the fields hold, exit non-zero if wrong
//   quick_form --screenshot F   play it and write the picture to F
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <cstdio>

namespace {

// Types `text` into the item with the keyboard focus, one key press and release a character.
void Type(QQuickWindow& window, const QString& text) {
    for (const QChar c : text) {
        const int key = c.isLetter() ? c.toUpper().unicode() : c.unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&window, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(&window, &release);
    }
}

void Settle() {
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool display =
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!display && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const bool check = arguments.contains(QStringLiteral("--check"));
    const qsizetype shot = arguments.indexOf(QStringLiteral("--screenshot"));
    const bool play = check || shot > 0 || QGuiApplication::platformName() == "offscreen";
    const QString picture =
        shot > 0 && shot + 1 < arguments.size() ? arguments[shot + 1] : QStringLiteral("quick.png");

    QQmlApplicationEngine engine;
    engine.addImportPath(QStringLiteral(VORNEL_QML_IMPORT_PATH));
    engine.load(QUrl(QStringLiteral("qrc:/OrderForm.qml")));
    if (engine.rootObjects().isEmpty()) {
        return 1;
    }
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!play) {
        return app.exec();
    }
    Settle();
    auto* reference = window->property("reference").value<QQuickItem*>();
    auto* amount = window->property("amount").value<QQuickItem*>();
    reference->forceActiveFocus();
    Settle();
    Type(*window, QStringLiteral("ab-12"));
    amount->forceActiveFocus();
    Settle();
    Type(*window, QStringLiteral("1x00"));  // the x is refused
    reference->forceActiveFocus();          // leaving the amount converts it
    Settle();
    window->grabWindow().save(picture);

    const QString converted =
        window->findChild<QObject*>(QStringLiteral("converted"))->property("text").toString();
    const QString status =
        window->findChild<QObject*>(QStringLiteral("status"))->property("text").toString();
    std::printf("Reference %s, amount %s FRF, %s; \"%s\"; wrote %s\n",
                qPrintable(reference->property("text").toString()),
                qPrintable(amount->property("text").toString()), qPrintable(converted),
                qPrintable(status), qPrintable(picture));
    if (check && (reference->property("text").toString() != QStringLiteral("AB-12") ||
                  converted != QStringLiteral("15.24 EUR") || status.isEmpty())) {
        std::fprintf(stderr, "quick_form: the form does not hold what was typed\n");
        return 1;
    }
    return 0;
}
