// The library's four entry points, as a component host finds them in libvornel.so:
//
//     void* library = dlopen("libvornel.so", RTLD_NOW);
//     auto getClassObject = reinterpret_cast<decltype(&DllGetClassObject)>(
//         dlsym(library, "DllGetClassObject"));
//     void* factory = nullptr;
//     getClassObject(&kOstrelClassId, &kClassFactoryId, &factory);  // a ClassFactory
//
// They have C linkage and never throw. A program built with the library's sources may call
// them, or the functions below them, directly.
#pragma once

#include <string>

#include "library/component_registry.h"
#include "library/export.h"
#include "library/guid.h"
#include "library/result.h"

extern "C" {

// Records the library, its type library and its two classes in the user's component registry
// (library/component_registry.h). kOk, or kSelfRegisterClass when the registry could not be
// read or written or was refused; the registry is then as it was.
VORNEL_EXPORT vornel::library::HResult DllRegisterServer();
// Removes exactly the records DllRegisterServer writes; kOk also when there were none.
VORNEL_EXPORT vornel::library::HResult DllUnregisterServer();
// The class factory of Ostrel or Text (library/class_factory.h gives the result codes).
VORNEL_EXPORT vornel::library::HResult DllGetClassObject(const vornel::library::Guid* classId,
                                                         const vornel::library::Guid* iid,
                                                         void** object);
// kOk when no object of the library is alive and no server lock is held, else kFalse.
VORNEL_EXPORT vornel::library::HResult DllCanUnloadNow();
}

namespace vornel::library {

// What DllRegisterServer and DllUnregisterServer do, with the reason of a failure: a message
// that names the registry file and what is wrong with it.
struct RegistrationResult {
    HResult result = kOk;  // kOk, or the failure's code
    std::string message;   // empty on success
};
// Registers, and unregisters, with the file that holds this code (ThisLibraryFile()).
[[nodiscard]] RegistrationResult RegisterServer();
[[nodiscard]] RegistrationResult UnregisterServer();
// Registers with `file` as the library's file: a program built with the library's sources
// registers libvornel.so, the library a component host loads, with exactly the records that
// library's DllRegisterServer writes.
[[nodiscard]] RegistrationResult RegisterServer(const std::string& file);

// The file that holds this code, as a canonical absolute path: libvornel.so, or the program the
// sources were built into; empty when it cannot be told.
[[nodiscard]] std::string ThisLibraryFile();

// The records registration writes: the library and its classes from the published description
// (library/type_description.h), with `file` as the file that holds the library's code.
[[nodiscard]] registry::LibraryRecord RegistrationRecords(std::string file = ThisLibraryFile());

}  // namespace vornel::library
