// The library's published description as IDL text: the whole contract hosts bind to, on one
// page, generated from the description (library/type_description.h) and the control's property
// and event tables. vornel-host's `typelib` prints it; tests/library/vornel.idl is the reviewed
// copy it is compared with.
#pragma once

#include <string>

namespace vornel::library {

// Lines ending in "\n", UTF-8 (the help strings are French).
[[nodiscard]] std::string WriteIdl();

}  // namespace vornel::library
