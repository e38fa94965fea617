// FormatForDisplay: the one place where DisplayText is computed from RawText.
#include "control/ostrel.h"
#include "format/devav_modules.h"

namespace vornel {

// The module's procedures read their input while writing `out`.
void Ostrel::FormatForDisplayInto(Text& out, const Text& text, const Locale& locale) {
    switch (m_state.Behaviour().display) {
        case DisplayRule::kNumber:
            DeVavModules::FormatNumericInto(out, text, m_state.Signed, m_state.Integers,
                                            m_state.Decimals, locale);
            return;
        case DisplayRule::kDate:
            DeVavModules::NormalizeDateInto(out, text, OutputPattern());
            return;
        case DisplayRule::kAsTyped:
            break;
    }
    out.assign(text);
}

const rt::DatePattern& Ostrel::OutputPattern() {
    // As the module does with a pattern it is given by reference.
    if (m_state.OutputFormat.empty()) {
        m_state.OutputFormat = DeVavModules::kDefaultDatePattern;
    }
    if (!m_outputPattern || !SameText(m_outputPattern->GetSource(), m_state.OutputFormat)) {
        m_outputPattern = std::make_unique<rt::DatePattern>(m_state.OutputFormat);
        // DisplayText may have been written with the pattern this one replaces.
        ForgetDisplayText();
    }
    return *m_outputPattern;
}

Text Ostrel::FormatForDisplay(const Text& text) {
    Text out;
    FormatForDisplayInto(out, text, m_container.GetLocale());
    return out;
}

// Flattened: the format for the kind of entry is chosen here rather than in a call, at every key.
[[gnu::flatten]] void Ostrel::UpdateDisplayText() {
    const Locale locale = m_container.GetLocale();
    ForgetDisplayText();
    FormatForDisplayInto(m_state.DisplayText, m_state.RawText, locale);
    m_displayBasis = CurrentDisplayBasis(locale);
}

}  // namespace vornel
