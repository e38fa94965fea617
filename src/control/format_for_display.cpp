// FormatForDisplay: the one place where DisplayText is computed from RawText.
#include "control/ostrel.h"
#include "format/devav_modules.h"

namespace vornel {

Text Ostrel::FormatForDisplay(const Text& text) {
    switch (static_cast<InputKind>(m_state.InputType)) {
        case InputKind::ebNumeric:
        case InputKind::ebCurrency:
            return DeVavModules::FormatNumeric(text, m_state.Signed, m_state.Integers,
                                               m_state.Decimals, m_container.GetLocale());
        case InputKind::ebDate:
            // The pattern goes by reference: an empty one becomes "dd/mm/yy" in the state
            // record, without notification.
            return DeVavModules::NormalizeDate(text, m_state.OutputFormat);
        case InputKind::ebAlpa:
            break;
    }
    // Alpha, and kinds outside 0 to 3: the text as it is.
    return text;
}

}  // namespace vornel
