#include "headless/headless_objects.h"

#include <algorithm>
#include <cstdint>
#include <optional>

namespace vornel {

std::optional<Text> HeadlessSettingsStore::Read(TextView appName, TextView section,
                                                TextView key) const {
    if (m_entries.empty()) {
        return std::nullopt;
    }
    // Looked up by the views themselves: nothing is copied to find an entry, or to miss one.
    const auto it = m_entries.find(KeyView(appName, section, key));
    if (it == m_entries.end()) {
        return std::nullopt;
    }
    return it->second;
}

bool HeadlessSettingsStore::HasSection(TextView appName, TextView section) const {
    if (m_entries.empty()) {
        return false;
    }
    // The entries sort by application, then section: the first at or after the section's empty
    // key is in the section when any is.
    const auto it = m_entries.lower_bound(KeyView(appName, section, TextView()));
    return it != m_entries.end() && std::get<0>(it->first) == appName &&
           std::get<1>(it->first) == section;
}

void HeadlessSettingsStore::Put(TextView appName, TextView section, TextView key, TextView value) {
    m_entries[std::make_tuple(Text(appName), Text(section), Text(key))] = Text(value);
}

}  // namespace vornel
