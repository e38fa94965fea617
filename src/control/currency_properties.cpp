// The Currency side of the control: the two currency indices, the converted amount, and the
// conversion step its callers (Text assignment, Text2 focus loss, restoring saved settings) share.
#include <limits>
#include <optional>
#include <utility>

#include "control/ostrel.h"
#include "currency/convert_currency.h"
#include "format/devav_modules.h"
#include "runtime/runtime.h"
#include "runtime/runtime_error.h"

namespace vornel {
namespace {

// The published Long narrowed to the 16-bit field; a value outside raises Overflow (6).
[[nodiscard]] std::int16_t NarrowCurrencyIndex(std::int32_t value) {
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        Raise(ErrorCode::kOverflow);
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace

std::int32_t Ostrel::GetMoneyRef() const {
    return m_state.MoneyRef;
}

void Ostrel::SetMoneyRef(std::int32_t vNewValue) {
    // Not tested against 0 to 15 and not converted again: the next conversion tests it.
    m_state.MoneyRef = NarrowCurrencyIndex(vNewValue);
    Notify(MemberId::MoneyRef);
}

std::int32_t Ostrel::GetMoneyTarget() const {
    return m_state.MoneyTarget;
}

void Ostrel::SetMoneyTarget(std::int32_t vNewValue) {
    m_state.MoneyTarget = NarrowCurrencyIndex(vNewValue);
    Notify(MemberId::MoneyTarget);
}

Variant Ostrel::GetConvValue() const {
    return {m_state.ConvertedValue};
}

void Ostrel::ConvertShownAmount(const std::optional<ShownConversion>& known) {
    // Everything that can fail runs before the state is written, except the zero guard, which
    // stays whatever the conversion then does.
    const Text shown = Text2().GetText();
    std::optional<Conversion> result;
    if (known && SameText(known->shown, shown)) {
        result = known->result;
    }
    const Currency amount =
        result ? Currency{} : Currency::FromDouble(DeVavModules::ParseDecimal(shown));
    GuardReferenceRate(m_state.Rates, m_state.MoneyRef);
    if (!result) {
        result = ConvertCurrency(amount, m_state.MoneyRef, m_state.MoneyTarget, m_state.Rates,
                                 m_state.CurrencyCodes, m_container.GetLocale());
    }
    Text2().SetToolTipText(result->toolTip);
    m_state.ConvertedValue = result->value;
}

std::optional<Ostrel::ShownConversion> Ostrel::ConvertAssignedAmount(const Text& rawText) {
    // What Text2 will show once the assignment has written the editors: the trimmed text while
    // editing, the trimmed display text otherwise.
    Text shown(rt::Trim(m_state.Editing ? rawText : FormatForDisplay(rawText)));
    try {
        const Currency amount = Currency::FromDouble(DeVavModules::ParseDecimal(shown));
        // The table is only read; a zero reference rate counts as 1, as the guard will make it.
        Conversion result =
            ConvertCurrency(amount, m_state.MoneyRef, m_state.MoneyTarget, m_state.Rates,
                            m_state.CurrencyCodes, m_container.GetLocale());
        return ShownConversion{std::move(shown), std::move(result)};
    } catch (const RuntimeError& error) {
        // An amount that cannot be converted is refused before anything changes, so that the
        // host's assignment either takes effect whole or not at all. A bad index is a setting
        // of the control, not of the amount: the text is taken and the conversion fails after.
        if (error.GetCode() == ErrorCode::kOverflow) {
            throw;
        }
        return std::nullopt;
    }
}

}  // namespace vornel
