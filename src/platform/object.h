// The font and picture objects of the control, carried by reference in a Variant.
#pragma once

#include <memory>

#include "runtime/core_export.h"
#include "runtime/object.h"
#include "runtime/text.h"

namespace vornel {

// The standard font object: what the control and its editors need to know of a font.
class VORNEL_CORE_EXPORT Font : public Object {
public:
    [[nodiscard]] virtual Text GetName() const = 0;
    [[nodiscard]] virtual double GetSize() const = 0;  // in points
    [[nodiscard]] virtual bool IsBold() const = 0;
    [[nodiscard]] virtual bool IsItalic() const = 0;
};

// The standard picture object, used as a custom mouse icon.
class VORNEL_CORE_EXPORT Picture : public Object {
public:
    [[nodiscard]] virtual Text GetName() const = 0;
};

}  // namespace vornel
