// The objects the class factories create (library internals: hosts reach them through
// library/interfaces.h only).
#pragma once

#include "library/guid.h"
#include "library/result.h"

namespace vornel::library::detail {

// A new control without its site, as interface `iid` (Unknown, Dispatch, ControlObject, or
// either identifier of _Ostrel).
[[nodiscard]] HResult CreateOstrelObject(const Guid& iid, void** object);
// A new property page object, as interface `iid` (Unknown, Dispatch or _Text).
[[nodiscard]] HResult CreateTextPageObject(const Guid& iid, void** object);

}  // namespace vornel::library::detail
