#include "control/state_view.h"

#include <array>

#include "control/ostrel.h"
#include "control/property_table.h"

namespace vornel {
namespace {

using F = StateInspector::Field;

// The lambdas capture nothing, so they convert to plain function pointers and the table can be
// constexpr. Keep the extent equal to the rows: a missing row would compile as an empty name with
// a null `read`. Unindexed rows ignore the index, so index 99 on Signed still reads Signed.
constexpr std::array<F, 15> kFields{{
    {u"Editing", false, [](const StateRecord& s, std::int32_t) { return Variant(s.Editing); }},
    {u"InputType", false,
     [](const StateRecord& s, std::int32_t) { return Variant(ToPublished(s.InputType)); }},
    {u"Signed", false, [](const StateRecord& s, std::int32_t) { return Variant(s.Signed); }},
    {u"EditorIndex", false,
     [](const StateRecord& s, std::int32_t) { return Variant(s.EditorIndex); }},
    {u"Integers", false, [](const StateRecord& s, std::int32_t) { return Variant(s.Integers); }},
    {u"Decimals", false, [](const StateRecord& s, std::int32_t) { return Variant(s.Decimals); }},
    {u"AuthorizedChars", false,
     [](const StateRecord& s, std::int32_t) { return Variant(s.AuthorizedChars); }},
    {u"RawText", false, [](const StateRecord& s, std::int32_t) { return Variant(s.RawText); }},
    {u"DisplayText", false,
     [](const StateRecord& s, std::int32_t) { return Variant(s.DisplayText); }},
    {u"OutputFormat", false,
     [](const StateRecord& s, std::int32_t) { return Variant(s.OutputFormat); }},
    {u"MoneyRef", false, [](const StateRecord& s, std::int32_t) { return Variant(s.MoneyRef); }},
    {u"MoneyTarget", false,
     [](const StateRecord& s, std::int32_t) { return Variant(s.MoneyTarget); }},
    {u"Rates", true, [](const StateRecord& s, std::int32_t i) { return Variant(s.Rates(i)); }},
    {u"CurrencyCodes", true,
     [](const StateRecord& s, std::int32_t i) { return Variant(s.CurrencyCodes(i)); }},
    {u"ConvertedValue", false,
     [](const StateRecord& s, std::int32_t) { return Variant(s.ConvertedValue); }},
}};

}  // namespace

StateInspector::StateInspector(const Ostrel& control) : m_control(control) {}

const StateRecord& StateInspector::Record() const {
    m_control.SettleRawText();
    m_control.SettleDisplayText();
    return m_control.m_state;
}

const Text& StateInspector::RawText() const {
    return m_control.RawText();
}

std::span<const StateInspector::Field> StateInspector::Fields() {
    return kFields;
}

const StateInspector::Field* StateInspector::FindField(TextView name) {
    // By reference, since the address returned must be the table's own row; a copy would dangle.
    for (const Field& field : kFields) {
        if (IsSameName(field.name, name)) {
            return &field;
        }
    }
    return nullptr;
}

}  // namespace vornel
