// FormatForDisplay: the one place where DisplayText is computed from RawText.
#include "control/ostrel.h"
#include "format/devav_modules.h"

namespace vornel {
namespace {

// `out` is another text than `text`: the module's procedures read their input while writing.
void FormatForDisplayInto(Text& out, const Text& text, StateRecord& state, const Locale& locale) {
    switch (state.Behaviour().display) {
        case DisplayRule::kNumber:
            DeVavModules::FormatNumericInto(out, text, state.Signed, state.Integers, state.Decimals,
                                            locale);
            return;
        case DisplayRule::kDate:
            // The pattern goes by reference: an empty one becomes "dd/mm/yy" in the state
            // record, without notification.
            DeVavModules::NormalizeDateInto(out, text, state.OutputFormat);
            return;
        case DisplayRule::kAsTyped:
            break;
    }
    out.assign(text);
}

}  // namespace

Text Ostrel::FormatForDisplay(const Text& text) {
    Text out;
    FormatForDisplayInto(out, text, m_state, m_container.GetLocale());
    return out;
}

void Ostrel::UpdateDisplayText() {
    const Locale locale = m_container.GetLocale();
    m_displayCurrent = false;
    FormatForDisplayInto(m_state.DisplayText, m_state.RawText, m_state, locale);
    m_displayBasis = DisplayBasisOf(m_state, locale);
    m_displayOutputFormat.assign(m_state.OutputFormat);  // within its capacity once it has one
    m_displayCurrent = true;
}

bool Ostrel::IsDisplayTextCurrent() const {
    return m_displayCurrent && m_displayBasis == DisplayBasisOf(m_state, m_container.GetLocale()) &&
           m_displayOutputFormat == m_state.OutputFormat;
}

}  // namespace vornel
