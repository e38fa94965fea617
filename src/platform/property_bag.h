// The container's property bag, where an instance's settings are saved and restored.
#pragma once

#include "runtime/text.h"
#include "runtime/variant.h"

namespace vornel {

class PropertyBag {
public:
    virtual ~PropertyBag() = default;
    // The stored value of `key`, or `defaultValue` when the key is absent.
    [[nodiscard]] virtual Variant Read(TextView key, const Variant& defaultValue) const = 0;
    // Stores `value` under `key`; stores nothing (and removes nothing) when it equals the default.
    virtual void Write(TextView key, const Variant& value, const Variant& defaultValue) = 0;
};

}  // namespace vornel
