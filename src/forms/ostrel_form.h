// Ostrel in form files: its class name and the keys of its bag, as the property table gives them.
#pragma once

#include <span>

#include "forms/form.h"

namespace vornel::forms {

inline constexpr TextView kOstrelClass = u"Ostrel";

// The classes a form file of this library may hold: Ostrel, with the persisted keys of the
// property table, in their order, each of the kind its value is written with.
[[nodiscard]] std::span<const ClassSchema> OstrelFormClasses();

}  // namespace vornel::forms
