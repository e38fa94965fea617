/*
 * Ties the Ostrel control to form files through its property table. The rows that give the schema
 * its keys and kinds are those of PersistedMembers, while a saved control's entries come from its
 * own WriteProperties.
 */
#include "forms/ostrel_form.h"

#include <vector>

#include "control/ostrel.h"
#include "control/property_table.h"
#include "forms/form_bag.h"

namespace vornel::forms {
namespace {

// Maps the type a value is written with, not the one the property has in code.
[[nodiscard]] ValueKind KindOf(PublishedType written) {
    switch (written) {
        case PublishedType::kInteger:
            return ValueKind::kInteger;
        case PublishedType::kBoolean:
            return ValueKind::kBoolean;
        case PublishedType::kString:
            return ValueKind::kString;
        case PublishedType::kFont:
            return ValueKind::kFont;
        case PublishedType::kPicture:
            return ValueKind::kPicture;
        default:  // the persisted integers that are not 16-bit are 32-bit
            return ValueKind::kLong;
    }
}

[[nodiscard]] std::vector<KeySchema> OstrelKeys() {
    std::vector<KeySchema> keys;
    for (const MemberRow* row : PersistedMembers()) {
        keys.push_back({row->persisted.key, KindOf(row->persisted.written)});
    }
    return keys;
}

}  // namespace

FormControl SaveFormControl(TextView name, const Ostrel& control) {
    FormBag bag;
    control.WriteProperties(bag);
    return FormControl{Text(name), Text(kOstrelClass), bag.GetEntries()};
}

std::span<const ClassSchema> OstrelFormClasses() {
    // Built on the first call and kept for the whole run, because the returned span points into
    // `classes`; `keys` comes first as `classes` is made from it.
    static const std::vector<KeySchema> keys = OstrelKeys();
    static const ClassSchema classes[] = {{kOstrelClass, keys}};
    return classes;
}

}  // namespace vornel::forms
