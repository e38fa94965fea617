// Late binding: the control's published members (control/property_table.h), used by name or by
// DISPID with the checks of a dispatch interface.
#pragma once

#include <span>

#include "control/property_table.h"
#include "runtime/core_export.h"
#include "runtime/locale.h"
#include "runtime/variant.h"

namespace vornel::library {

// Uses `member` with `access`: a read returns the value, a write or a method without result
// returns Empty. An access the member lacks raises 438, a wrong argument count 450, a `set` of a
// non-object or a `let` of an object 13. Arguments are coerced to the parameter's type in the
// caller's locale (Type mismatch 13, Overflow 6 and Invalid use of Null 94 as the runtime raises
// them).
VORNEL_CORE_EXPORT Variant Invoke(Ostrel& control, const MemberRow& member, Access access,
                                  std::span<const Variant> args, const Locale& locale);

}  // namespace vornel::library
