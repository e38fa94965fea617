// The library's two classes, the factories that create them, and what keeps the library loaded.
#pragma once

#include <cstdint>
#include <memory>

#include "library/guid.h"
#include "library/result.h"

namespace vornel {

class Container;
class Ostrel;

namespace library {

class ClassFactory;
class ControlObject;

// DllGetClassObject's work: the class factory of `classId` (Ostrel or Text) as interface `iid`
// (the factory's own or Unknown's). kInvalidArgument for a null identifier, kPointer for a null
// `object`, kClassNotAvailable for a class the library does not have, kNoInterface for another
// interface; `*object` is null after a failure.
[[nodiscard]] HResult GetClassObject(const Guid* classId, const Guid* iid, void** object);

// True when no object of the library is alive (factories included) and no server lock is held:
// DllCanUnloadNow answers kOk then, else kFalse.
[[nodiscard]] bool CanUnloadNow();

// The counts behind CanUnloadNow.
[[nodiscard]] std::uint32_t LiveObjectCount();
[[nodiscard]] std::uint32_t ServerLockCount();

// For a container built with the library's sources: creates a control with `factory` (the
// factory of Ostrel), puts it on `site` and gives the control itself. The pointer holds the
// object's reference; the object, counted as live, goes when the last copy does. `object`, when
// given, receives the object (no reference of its own: it lives as long as the control). Throws
// std::bad_alloc when memory runs out and std::invalid_argument when `factory` creates no
// control.
[[nodiscard]] std::shared_ptr<Ostrel> CreateControl(ClassFactory& factory, Container& site,
                                                    ControlObject** object = nullptr);

}  // namespace library
}  // namespace vornel
