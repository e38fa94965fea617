// Objects a Variant can hold by reference.
#pragma once

#include <memory>

#include "runtime/core_export.h"

namespace vornel {

// Base of every object a Variant can carry. Objects are shared: assigning one to several
// editors hands each the same object.
class VORNEL_CORE_EXPORT Object {
public:
    virtual ~Object() = default;
};

using ObjectRef = std::shared_ptr<Object>;

}  // namespace vornel
