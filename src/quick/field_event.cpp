#include "quick/field_event.h"

#include <cstdint>
#include <limits>

#include "control/event_table.h"
#include "qt/qt_text.h"
#include "runtime/runtime_error.h"

namespace Vornel {

using vornel::Variant;

QString OstrelFieldEvent::name() const {
    return m_row != nullptr ? vornel::qt::ToQString(m_row->name) : QString();
}

vornel::Variant* OstrelFieldEvent::Argument(vornel::TextView parameter) const {
    if (m_row == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < m_row->parameters.size() && i < m_args.size(); ++i) {
        if (m_row->parameters[i].name == parameter) {
            return &m_args[i];
        }
    }
    return nullptr;
}

// A QML property read has no caller that could take a runtime error: an argument a handler left
// unreadable (a text where a number goes) reads as 0, and the control meets it when it reads it.
int OstrelFieldEvent::Integer(vornel::TextView parameter) const {
    const Variant* v = Argument(parameter);
    if (v == nullptr) {
        return 0;
    }
    try {
        return v->ToLong(m_locale);
    } catch (const vornel::RuntimeError&) {
        return 0;
    }
}

void OstrelFieldEvent::SetInteger(vornel::TextView parameter, int value) {
    if (Variant* v = Argument(parameter)) {
        // A value beyond 16 bits stays a Long: the control reports the overflow as it reads it.
        if (value >= std::numeric_limits<std::int16_t>::min() &&
            value <= std::numeric_limits<std::int16_t>::max() &&
            v->GetIf<std::int32_t>() == nullptr) {
            *v = Variant(static_cast<std::int16_t>(value));
        } else {
            *v = Variant(static_cast<std::int32_t>(value));
        }
    }
}

double OstrelFieldEvent::Number(vornel::TextView parameter) const {
    const Variant* v = Argument(parameter);
    if (v == nullptr) {
        return 0;
    }
    try {
        return v->ToDouble(m_locale);
    } catch (const vornel::RuntimeError&) {
        return 0;
    }
}

void OstrelFieldEvent::SetNumber(vornel::TextView parameter, double value) {
    if (Variant* v = Argument(parameter)) {
        *v = Variant(static_cast<float>(value));
    }
}

QString OstrelFieldEvent::errText() const {
    const Variant* v = Argument(u"ErrText");
    if (v == nullptr) {
        return {};
    }
    try {
        return vornel::qt::ToQString(v->ToText(m_locale));
    } catch (const vornel::RuntimeError&) {
        return {};
    }
}

void OstrelFieldEvent::setErrText(const QString& value) {
    if (Variant* v = Argument(u"ErrText")) {
        *v = Variant(vornel::qt::ToText(value));
    }
}

}  // namespace Vornel
