/*
 * Turns the persisted rows of the property table into the key list that a form file is checked
 * against. Each key takes the kind of the type it is written as, not of the property's own type.
 */
#include "forms/ostrel_form.h"

#include <vector>

#include "control/property_table.h"

namespace vornel::forms {
namespace {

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

std::span<const ClassSchema> OstrelFormClasses() {
    // Both are static because the returned span views them: they are made once, on the first call,
    // with keys first since classes is built from it.
    static const std::vector<KeySchema> keys = OstrelKeys();
    static const ClassSchema classes[] = {{kOstrelClass, keys}};
    return classes;
}

}  // namespace vornel::forms
