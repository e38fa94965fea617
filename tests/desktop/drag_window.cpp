// A small window for the desktop drag test: a dialog whose form holds a text field, a locked
// text field and a QLineEdit to drop into. It writes where each field's editor lies on the
// screen, then every text as it changes, to standard output:
//
//   field NAME X Y WIDTH HEIGHT     (once each, then "ready")
//   text NAME TEXT                  (after each change)
//
//   vornel-drag-window
#include <QApplication>
#include <QDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

#include "qt/ostrel_widget.h"

namespace {

void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void SayPlace(const QString& name, const QWidget& widget) {
    const QPoint at = widget.mapToGlobal(QPoint(0, 0));
    Say(QStringLiteral("field %1 %2 %3 %4 %5")
            .arg(name)
            .arg(at.x())
            .arg(at.y())
            .arg(widget.width())
            .arg(widget.height()));
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Drag"));
    auto* form = new QFormLayout(&dialog);
    auto* source = new Vornel::OstrelWidget(QStringLiteral("Source"), &dialog);
    source->setText(QStringLiteral("hello world"));
    form->addRow(QStringLiteral("Source"), source);
    auto* fixed = new Vornel::OstrelWidget(QStringLiteral("Fixed"), &dialog);
    fixed->setText(QStringLiteral("keep this"));
    fixed->setLocked(true);
    form->addRow(QStringLiteral("Fixed"), fixed);
    auto* target = new QLineEdit(&dialog);
    form->addRow(QStringLiteral("Target"), target);
    for (Vornel::OstrelWidget* field : {source, fixed}) {
        QObject::connect(field, &Vornel::OstrelWidget::textChanged, field,
                         [field](const QString& text) {
                             Say(QStringLiteral("text %1 %2").arg(field->objectName(), text));
                         });
    }
    QObject::connect(target, &QLineEdit::textChanged, target,
                     [](const QString& text) { Say(QStringLiteral("text Target ") + text); });
    dialog.resize(420, dialog.sizeHint().height());
    dialog.show();
    QTimer::singleShot(300, &dialog, [&] {
        SayPlace(QStringLiteral("Source"), *source);
        SayPlace(QStringLiteral("Fixed"), *fixed);
        SayPlace(QStringLiteral("Target"), *target);
        Say(QStringLiteral("ready"));
    });
    return QApplication::exec();
}
