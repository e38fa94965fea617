// The per-user settings store the control reads its conversion rates from.
#pragma once

#include <optional>

#include "runtime/text.h"

namespace vornel {

// Application, section and key address one text value. The control only reads.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or nullopt when the entry does not exist.
    [[nodiscard]] virtual std::optional<Text> Read(TextView appName, TextView section,
                                                   TextView key) const = 0;
};

}  // namespace vornel
