// The container's property bag, where an instance's settings are saved and restored.
#pragma once

#include "runtime/core_export.h"
#include "runtime/text.h"
#include "runtime/variant.h"

namespace vornel {

// Keys compare exactly. A value equals its default when both are numbers or Booleans of the same
// value, whatever their widths (True is -1: a 16-bit 0 equals False, a 32-bit 0 equals a 16-bit
// 0), texts of the same characters, fonts of the same name, size, boldness and slant, pictures of
// the same name, or both Empty, both Null or both no object; values of different kinds (a text
// and a number, a font and a picture) are never equal.
class VORNEL_CORE_EXPORT PropertyBag {
public:
    virtual ~PropertyBag() = default;
    // The stored value of `key`, or `defaultValue` when the key is absent.
    [[nodiscard]] virtual Variant Read(TextView key, const Variant& defaultValue) const = 0;
    // Stores `value` under `key`; stores nothing (and removes nothing) when it equals the default.
    virtual void Write(TextView key, const Variant& value, const Variant& defaultValue) = 0;
};

}  // namespace vornel
