// FormatForDisplay: the one place where DisplayText is computed from RawText.
#include "control/ostrel.h"
#include "format/devav_modules.h"

namespace vornel {

// The module's procedures read their input while writing `out`.
void Ostrel::FormatWithPattern(Text& out, const Text& text, const Locale& locale,
                               const rt::DatePattern* pattern) const {
    switch (m_state.Behaviour().display) {
        case DisplayRule::kNumber:
            DeVavModules::FormatNumericInto(out, text, m_state.Signed, m_state.Integers,
                                            m_state.Decimals, locale);
            return;
        case DisplayRule::kDate:
            DeVavModules::NormalizeDateInto(out, text, *pattern);
            return;
        case DisplayRule::kAsTyped:
            break;
    }
    out.assign(text);
}

void Ostrel::FormatForDisplayInto(Text& out, const Text& text, const Locale& locale) {
    const bool date = m_state.Behaviour().display == DisplayRule::kDate;
    FormatWithPattern(out, text, locale, date ? &OutputPattern() : nullptr);
}

const rt::DatePattern& Ostrel::OutputPattern() {
    // As the module does with a pattern it is given by reference.
    if (m_state.OutputFormat.empty()) {
        m_state.OutputFormat = DeVavModules::kDefaultDatePattern;
    }
    if (!m_outputPattern || !SameText(m_outputPattern->GetSource(), m_state.OutputFormat)) {
        // A DisplayText left to be formatted is written with the pattern this one replaces.
        SettleDisplayText();
        m_outputPattern = std::make_unique<rt::DatePattern>(m_state.OutputFormat);
    }
    return *m_outputPattern;
}

Text Ostrel::FormatForDisplay(const Text& text) {
    Text out;
    FormatForDisplayInto(out, text, m_container.GetLocale());
    return out;
}

void Ostrel::UpdateDisplayText() {
    const Locale locale = m_container.GetLocale();
    m_displayDeferred = false;
    FormatForDisplayInto(m_state.DisplayText, RawText(), locale);
}

void Ostrel::StartDeferringDisplayText() {
    const Locale locale = m_container.GetLocale();
    if (m_state.Behaviour().display == DisplayRule::kDate) {
        // Read now, as a format now would: an empty OutputFormat becomes "dd/mm/yy" here.
        static_cast<void>(OutputPattern());
    }
    m_deferredLocale = locale;
    m_displayDeferred = true;
}

void Ostrel::SettleDisplayText() const {
    if (!m_displayDeferred) {
        return;
    }
    m_displayDeferred = false;
    FormatWithPattern(m_state.DisplayText, RawText(), m_deferredLocale, m_outputPattern.get());
}

}  // namespace vornel
