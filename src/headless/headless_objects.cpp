#include "headless/headless_objects.h"

#include <algorithm>

namespace vornel {

std::optional<Text> HeadlessSettingsStore::Read(TextView appName, TextView section,
                                                TextView key) const {
    const auto it = m_entries.find(std::make_tuple(Text(appName), Text(section), Text(key)));
    if (it == m_entries.end()) {
        return std::nullopt;
    }
    return it->second;
}

void HeadlessSettingsStore::Put(TextView appName, TextView section, TextView key, TextView value) {
    m_entries[std::make_tuple(Text(appName), Text(section), Text(key))] = Text(value);
}

Variant HeadlessPropertyBag::Read(TextView key, const Variant& defaultValue) const {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [key](const auto& entry) { return entry.first == key; });
    return it == m_entries.end() ? defaultValue : it->second;
}

void HeadlessPropertyBag::Write(TextView key, const Variant& value, const Variant& defaultValue) {
    // A value equal to its default is not stored: reading gives the default back anyway.
    if (value == defaultValue) {
        return;
    }
    Put(key, value);
}

void HeadlessPropertyBag::Put(TextView key, Variant value) {
    const auto it = std::find_if(m_entries.begin(), m_entries.end(),
                                 [key](const auto& entry) { return entry.first == key; });
    if (it != m_entries.end()) {
        it->second = std::move(value);
        return;
    }
    m_entries.emplace_back(Text(key), std::move(value));
}

}  // namespace vornel
