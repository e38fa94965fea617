// The plain typed-entry settings. Each assignment stores the value as it comes, then notifies the
// container; none validates, touches the editors or reformats: a new value takes effect at the
// next formatting (a DisplayText a key left to be formatted is formatted first, as it was).
#include "control/ostrel.h"

namespace vornel {

bool Ostrel::GetSigned() const {
    return m_state.Signed;
}

void Ostrel::SetSigned(bool New_Signed) {
    SettleDisplayText();
    m_state.Signed = New_Signed;
    Notify(MemberId::Signed);
}

std::int16_t Ostrel::GetIntegers() const {
    return m_state.Integers;
}

void Ostrel::SetIntegers(std::int16_t New_Integers) {
    SettleDisplayText();
    m_state.Integers = New_Integers;
    Notify(MemberId::Integers);
}

std::int16_t Ostrel::GetDecimals() const {
    return m_state.Decimals;
}

void Ostrel::SetDecimals(std::int16_t New_Decimals) {
    SettleDisplayText();
    m_state.Decimals = New_Decimals;
    Notify(MemberId::Decimals);
}

Text Ostrel::GetAuthorizedChars() const {
    return m_state.AuthorizedChars;
}

void Ostrel::SetAuthorizedChars(TextView New_AuthorizedChars) {
    m_state.AuthorizedChars = Text(New_AuthorizedChars);
    Notify(MemberId::AuthorizedChars);
}

Text Ostrel::GetOutputFormat() const {
    return m_state.OutputFormat;
}

void Ostrel::SetOutputFormat(TextView vNewValue) {
    SettleDisplayText();
    m_state.OutputFormat = Text(vNewValue);
    Notify(MemberId::OutputFormat);
}

}  // namespace vornel
