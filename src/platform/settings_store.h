// The per-user settings store the control reads its conversion rates from.
#pragma once

#include <optional>

#include "runtime/core_export.h"
#include "runtime/text.h"

namespace vornel {

// Application, section and key address one text value. The control only reads.
class VORNEL_CORE_EXPORT SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or nullopt when the entry does not exist.
    [[nodiscard]] virtual std::optional<Text> Read(TextView appName, TextView section,
                                                   TextView key) const = 0;
    // False only when no entry exists under `appName` and `section`, so that a reader of many
    // keys asks once instead of key by key. A store that cannot tell cheaply keeps this default.
    [[nodiscard]] virtual bool HasSection(TextView appName, TextView section) const {
        (void)appName;
        (void)section;
        return true;
    }
};

}  // namespace vornel
