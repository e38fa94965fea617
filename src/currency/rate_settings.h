// The settings-store read behind the rate store.
#pragma once

#include "runtime/locale.h"
#include "runtime/text.h"
#include "runtime/variant.h"

namespace vornel {

class SettingsStore;

namespace rt {

// The text stored under application, section and key, or the default's text form in the
// locale when the entry is absent.
[[nodiscard]] Text GetSetting(const SettingsStore& store, TextView appName, TextView section,
                              TextView key, const Variant& defaultValue, const Locale& locale);

}  // namespace rt
}  // namespace vornel
