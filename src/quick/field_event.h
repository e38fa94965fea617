// Vornel::OstrelFieldEvent: the arguments of one of the control's events, as a QML handler
// receives them.
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>
#include <span>

#include "runtime/locale.h"
#include "runtime/variant.h"

namespace vornel {
struct EventRow;
}

namespace Vornel {

// The event object every event signal of OstrelField carries (`onKeyPress: (event) => ...`).
// Each of the event's published parameters is a property under its name in lower camel case
// (`keyCode`, `shift`, `keyAscii`, `button`, `x`, `y`, `errText`, ...); a parameter the event
// does not have reads as 0 (or empty) and ignores writes. Every parameter is passed by
// reference: what a handler writes is what the control goes on with, as `Keys.onPressed` hands
// `event.accepted`: `event.keyAscii = 0` drops the key, `event.keyCode = 0` keeps the editor from
// acting on it, `event.errText = "..."` changes the message a refused key reports.
//
// The object is valid while the signal is emitted; the field hands the same one to every event.
class OstrelFieldEvent : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QString name READ name)
    Q_PROPERTY(int keyCode READ keyCode WRITE setKeyCode)
    Q_PROPERTY(int shift READ shift WRITE setShift)
    Q_PROPERTY(int keyAscii READ keyAscii WRITE setKeyAscii)
    Q_PROPERTY(int button READ button WRITE setButton)
    Q_PROPERTY(double x READ x WRITE setX)
    Q_PROPERTY(double y READ y WRITE setY)
    Q_PROPERTY(QString errText READ errText WRITE setErrText)
    Q_PROPERTY(QVariant data READ data)
    Q_PROPERTY(int allowedEffects READ allowedEffects WRITE setAllowedEffects)
    Q_PROPERTY(int dataFormat READ dataFormat WRITE setDataFormat)
    Q_PROPERTY(int effect READ effect WRITE setEffect)
    Q_PROPERTY(bool defaultCursors READ defaultCursors WRITE setDefaultCursors)
    Q_PROPERTY(int state READ state WRITE setState)

public:
    explicit OstrelFieldEvent(QObject* parent = nullptr) : QObject(parent) {}

    // Points the object at one raised event's row and arguments (until the next one).
    void Bind(const vornel::EventRow& row, std::span<vornel::Variant> args, vornel::Locale locale) {
        m_row = &row;
        m_args = args;
        m_locale = locale;
    }

    // The event's published name ("KeyPress").
    [[nodiscard]] QString name() const;
    [[nodiscard]] int keyCode() const { return Integer(u"KeyCode"); }
    void setKeyCode(int value) { SetInteger(u"KeyCode", value); }
    [[nodiscard]] int shift() const { return Integer(u"Shift"); }
    void setShift(int value) { SetInteger(u"Shift", value); }
    [[nodiscard]] int keyAscii() const { return Integer(u"KeyAscii"); }
    void setKeyAscii(int value) { SetInteger(u"KeyAscii", value); }
    [[nodiscard]] int button() const { return Integer(u"Button"); }
    void setButton(int value) { SetInteger(u"Button", value); }
    [[nodiscard]] double x() const { return Number(u"X"); }
    void setX(double value) { SetNumber(u"X", value); }
    [[nodiscard]] double y() const { return Number(u"Y"); }
    void setY(double value) { SetNumber(u"Y", value); }
    [[nodiscard]] QString errText() const;
    void setErrText(const QString& value);
    // The drag-and-drop events' data object: they are never raised, it is always null.
    [[nodiscard]] QVariant data() const { return {}; }
    [[nodiscard]] int allowedEffects() const { return Integer(u"AllowedEffects"); }
    void setAllowedEffects(int value) { SetInteger(u"AllowedEffects", value); }
    [[nodiscard]] int dataFormat() const { return Integer(u"DataFormat"); }
    void setDataFormat(int value) { SetInteger(u"DataFormat", value); }
    [[nodiscard]] int effect() const { return Integer(u"Effect"); }
    void setEffect(int value) { SetInteger(u"Effect", value); }
    [[nodiscard]] bool defaultCursors() const { return Integer(u"DefaultCursors") != 0; }
    void setDefaultCursors(bool value) { SetInteger(u"DefaultCursors", value ? -1 : 0); }
    [[nodiscard]] int state() const { return Integer(u"State"); }
    void setState(int value) { SetInteger(u"State", value); }

private:
    // The argument of the parameter named so, or null when the event has none.
    [[nodiscard]] vornel::Variant* Argument(vornel::TextView parameter) const;
    [[nodiscard]] int Integer(vornel::TextView parameter) const;
    void SetInteger(vornel::TextView parameter, int value);
    [[nodiscard]] double Number(vornel::TextView parameter) const;
    void SetNumber(vornel::TextView parameter, double value);

    const vornel::EventRow* m_row = nullptr;
    std::span<vornel::Variant> m_args;
    vornel::Locale m_locale;
};

}  // namespace Vornel
