/*
 * Drives a shown gallery window from code by turning the Qt event loop itself. Settle pumps the
 * events, and waiting, focusing, typing and taking the picture are built on it. PlayDemonstration
 * pairs FocusField with TypeText, and the application's focus widget is the only link between the
 * two, so the window has to be active first (Activate). The two Describe functions do not turn the
 * loop: a caller settles it beforehand if layout work may still be pending.
 */
#include "vornel-gallery/session.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPixmap>
#include <QTextStream>

#include "qt/keys.h"
#include "qt/ostrel_widget.h"
#include "qt/qt_text.h"
#include "qt/qt_text_editor.h"
#include "runtime/text.h"
#include "vornel-gallery/event_log.h"
#include "vornel-gallery/gallery_window.h"
#include "vornel-gallery/property_panel.h"
#include "vornel-host/printer.h"

namespace vornel::gallery {
namespace {

// How long the platform may take to activate a window or move the focus.
constexpr int kPatience = 5000;

// Polls `done` between turns of the event loop. The condition is tested before the clock, so one
// that already holds returns at once, without an event being processed; false means that kPatience
// ran out.
template <class Done>
bool WaitFor(Done done) {
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > kPatience) {
            return false;
        }
        Settle(5);
    }
    return true;
}

[[nodiscard]] QString Quoted(const QString& text) {
    return QString::fromStdString(host::QuoteText(qt::ToText(text)));
}

}  // namespace

void Settle(int milliseconds) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds);
    // With 0 the single pass above is all: what is already queued gets handled, without waiting
    // for more.
    if (milliseconds <= 0) {
        return;
    }
    QElapsedTimer timer;
    timer.start();
    // processEvents comes back as soon as nothing is pending, so one call may return early;
    // repeating it with the time left fills the interval. With 15 of 40 ms gone, the next call may
    // take 25.
    while (timer.elapsed() < milliseconds) {
        QCoreApplication::processEvents(QEventLoop::AllEvents,
                                        milliseconds - static_cast<int>(timer.elapsed()));
    }
}

bool Activate(QWidget& window) {
    window.show();
    window.raise();
    window.activateWindow();
    return WaitFor([&window] { return window.isActiveWindow(); });
}

bool FocusField(Vornel::OstrelWidget& field) {
    Settle();  // the control places its editors' widgets when the event loop turns
    field.setFocus(Qt::TabFocusReason);
    // The editor is asked for again on each poll, so a change of the shown editor while the focus
    // moves is still followed. The null test matters because focusWidget() can be null too, and
    // two nulls would compare equal.
    return WaitFor([&field] {
        QWidget* shown = field.shownEditor().GetWidget();
        return shown != nullptr && QApplication::focusWidget() == shown;
    });
}

void TypeText(QStringView text, int delay) {
    const TextView units(reinterpret_cast<const char16_t*>(text.utf16()),
                         static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair is two UTF-16 units but has to go out as one key. With a pair at units
        // 1 and 2, length is 2, i ends the pass at 2 and the loop goes on at 3.
        const qsizetype length = StartsSurrogatePair(units, static_cast<std::size_t>(i)) ? 2 : 1;
        // Looked up again for each character, because a key may move the focus. Once no widget has
        // it, the rest of the text is dropped.
        QWidget* target = QApplication::focusWidget();
        if (target == nullptr) {
            return;
        }
        const qt::QtKey key = qt::QtKeyTyping(text.mid(i, length));
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.text);
        QApplication::sendEvent(target, &release);
        i += length - 1;
        Settle(delay);
    }
}

void PlayDemonstration(GalleryWindow& window, int delay) {
    // An unknown name or a focus that does not arrive skips the typing, and the session goes on
    // with the next step.
    const auto typeInto = [&window, delay](const char* name, QStringView text) {
        if (Vornel::OstrelWidget* field = window.FindField(QString::fromLatin1(name))) {
            if (FocusField(*field)) {
                TypeText(text, delay);
            }
        }
        Settle(delay * 4);
    };
    // A name takes letters only: the digit is refused and the log says why.
    typeInto("Name", u"Ada Lovelace7");
    typeInto("Notes", u"Analytical engine\nNotes by the translator, A. A. L.");
    window.GetDatePatterns().setCurrentText(QStringLiteral("dd/mmm/yyyy"));
    typeInto("Due", u"101243");
    typeInto("Amount", u"1500");
    // Leaving the amount converts it (francs into euros). In a number a comma is the decimal
    // point, and a letter is refused.
    typeInto("Quantity", u"-12,5x");
    PropertyPanel& properties = window.GetPropertyPanel();
    // Takes the focus out of Quantity, so the property is read with no field still being typed in.
    properties.GetValueEdit().setFocus(Qt::TabFocusReason);
    Settle(delay * 4);
    properties.Choose(QStringLiteral("Amount"), QStringLiteral("ConvValue"));
    properties.Get();
    Settle(delay * 4);
}

bool SaveScreenshot(QWidget& window, const QString& path) {
    // Pending layout and posted events are handled first, so the picture shows the latest changes.
    // grab() renders the widget itself instead of copying the screen, which is why it also works
    // offscreen.
    Settle();
    return window.grab().save(path, "PNG");
}

QString DescribeLayout(const GalleryWindow& window) {
    QString report;
    QTextStream out(&report);
    for (Vornel::OstrelWidget* field : window.GetFields()) {
        const QWidget* shown = field->shownEditor().GetWidget();
        // A field whose editor has no widget is reported by its own rectangle, so it still gets
        // its line.
        const QWidget& target = shown != nullptr ? *shown : *field;
        const QPoint topLeft = target.mapTo(&window, QPoint(0, 0));
        out << "field " << field->objectName() << ' ' << topLeft.x() << ' ' << topLeft.y() << ' '
            << target.width() << ' ' << target.height() << '\n';
    }
    out << "ready\n";
    return report;
}

QString DescribeValues(const GalleryWindow& window) {
    QString report;
    QTextStream out(&report);
    for (Vornel::OstrelWidget* field : window.GetFields()) {
        out << "value " << field->objectName() << " text " << Quoted(field->text()) << " formated "
            << Quoted(field->formatedText());
        // Chosen by input type, not by field name. QString::number ignores the locale: 1500 is
        // written as 1500.00.
        if (field->inputType() == Vornel::OstrelWidget::InputType::ebCurrency) {
            out << " conv " << QString::number(field->convValue(), 'f', 2);
        }
        out << '\n';
    }
    for (Vornel::OstrelWidget* field : window.GetFields()) {
        const QString note = window.GetRefusalNote(*field);
        if (!note.isEmpty()) {
            out << "note " << field->objectName() << ' ' << Quoted(note) << '\n';
        }
    }
    out << "refusals " << window.GetEventLog().GetRefusalCount() << '\n';
    out << "window " << window.width() << ' ' << window.height() << '\n';
    return report;
}

}  // namespace vornel::gallery
