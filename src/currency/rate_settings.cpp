#include "currency/rate_settings.h"

#include "platform/settings_store.h"

namespace vornel::rt {

// The default is turned into text only when it is needed, so a Null default raises Invalid use
// of Null (94) only for an absent entry.
Text GetSetting(const SettingsStore& store, TextView appName, TextView section, TextView key,
                const Variant& defaultValue, const Locale& locale) {
    if (std::optional<Text> stored = store.Read(appName, section, key)) {
        return std::move(*stored);
    }
    return defaultValue.ToText(locale);
}

}  // namespace vornel::rt
