// A control's property bag in memory, as a form file keeps it: its keys with their values, in
// the order they were first written.
#pragma once

#include "forms/form.h"
#include "forms/forms_export.h"
#include "platform/property_bag.h"

namespace vornel::forms {

// Whether a bag stores nothing for `value` against `defaultValue` (the rule of PropertyBag).
[[nodiscard]] VORNEL_FORMS_EXPORT bool EqualsBagDefault(const Variant& value,
                                                        const Variant& defaultValue);

// Keeps the keys in the order they were first written.
class VORNEL_FORMS_EXPORT FormBag final : public PropertyBag {
public:
    FormBag() = default;
    // A bag holding `entries` as they are (a key given twice keeps its last value).
    explicit FormBag(const BagEntries& entries);

    [[nodiscard]] Variant Read(TextView key, const Variant& defaultValue) const override;
    void Write(TextView key, const Variant& value, const Variant& defaultValue) override;

    // Stores `value` under `key` as it is, replacing a value stored before (in its place).
    void Put(TextView key, Variant value);
    void Clear() { m_entries.clear(); }
    [[nodiscard]] const BagEntries& GetEntries() const { return m_entries; }

private:
    BagEntries m_entries;
};

}  // namespace vornel::forms
