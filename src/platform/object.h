// Objects a Variant can hold by reference: the font and picture objects of the control.
#pragma once

#include <memory>

#include "platform/text.h"

namespace vornel {

// Base of every object a Variant can carry. Objects are shared: assigning one to several
// editors hands each the same object.
class Object {
public:
    virtual ~Object() = default;
};

// The standard font object: what the control and its editors need to know of a font.
class Font : public Object {
public:
    [[nodiscard]] virtual Text GetName() const = 0;
    [[nodiscard]] virtual double GetSize() const = 0;  // in points
    [[nodiscard]] virtual bool IsBold() const = 0;
    [[nodiscard]] virtual bool IsItalic() const = 0;
};

// The standard picture object, used as a custom mouse icon.
class Picture : public Object {
public:
    [[nodiscard]] virtual Text GetName() const = 0;
};

using ObjectRef = std::shared_ptr<Object>;

}  // namespace vornel
