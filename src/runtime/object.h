// Objects a Variant can hold by reference.
#pragma once

#include <memory>

namespace vornel {

// Base of every object a Variant can carry. Objects are shared: assigning one to several
// editors hands each the same object.
class Object {
public:
    virtual ~Object() = default;
};

using ObjectRef = std::shared_ptr<Object>;

}  // namespace vornel
