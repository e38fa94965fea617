// Ostrel in form files: its class name and the keys of its bag, as the property table gives them.
#pragma once

#include <span>
#include <type_traits>

#include "forms/form.h"
#include "forms/forms_export.h"

namespace vornel {
class Ostrel;
}  // namespace vornel

namespace vornel::forms {

// The class name an Ostrel control has in a form file.
inline constexpr TextView kOstrelClass = u"Ostrel";

// The classes a form file of this library may hold: Ostrel, with the persisted keys of the
// property table, in their order, each of the kind its value is written with.
[[nodiscard]] VORNEL_FORMS_EXPORT std::span<const ClassSchema> OstrelFormClasses();

// One control as a form file keeps it: its name, its class and what WriteProperties saves.
[[nodiscard]] VORNEL_FORMS_EXPORT FormControl SaveFormControl(TextView name, const Ostrel& control);

// The form of a container's controls, in their order: `instances` holds each (or a pointer to
// each) with its GetName() and GetControl().
template <class Instances>
[[nodiscard]] Form SaveForm(const Instances& instances) {
    Form form;
    for (const auto& held : instances) {
        auto&& instance = [&]() -> decltype(auto) {
            if constexpr (std::is_pointer_v<std::remove_cvref_t<decltype(held)>>) {
                return *held;
            } else {
                return held;
            }
        }();
        form.controls.push_back(SaveFormControl(instance.GetName(), instance.GetControl()));
    }
    return form;
}

}  // namespace vornel::forms
