/*
 * Builds registry records from the library's published type description and adds them to, or
 * removes them from, the user's registry file. Registration and removal share one path: Update
 * finds the registry file, builds the records and hands them to UpdateFile with the change to
 * apply. The C functions at the end wrap this and the class factory lookup for a host; the two
 * registration ones pass on just the result code, so a caller that wants the message uses the C++
 * functions.
 */
#include "library/entry_points.h"

#include <dlfcn.h>
#include <filesystem>
#include <new>

#include "library/class_factory.h"
#include "library/component_registry.h"
#include "library/type_description.h"

namespace vornel::library {

std::string ThisLibraryFile() {
    // The loader is asked which loaded file contains the address of DllGetClassObject, a function
    // defined in this source, so no file name is fixed in the code.
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&DllGetClassObject), &info) == 0 ||
        info.dli_fname == nullptr) {
        return {};
    }
    // The name the library was loaded by may be relative ("./libvornel.so"): a host reading the
    // record later, from another folder, needs the whole path.
    std::error_code error;
    // With an error code argument, a path that cannot be resolved, such as a file deleted since it
    // was loaded, does not throw; the loader's own name is then returned as it is.
    const std::filesystem::path canonical = std::filesystem::canonical(info.dli_fname, error);
    return error ? std::string(info.dli_fname) : canonical.string();
}

namespace {

[[nodiscard]] std::vector<Guid> Ids(std::span<const Guid> ids) {
    return {ids.begin(), ids.end()};
}

}  // namespace

registry::LibraryRecord RegistrationRecords(std::string file) {
    const LibraryDescription& library = GetLibrary();
    registry::LibraryRecord record{
        .libraryId = library.id,
        .name = TextToUtf8(library.name),
        .description = TextToUtf8(library.helpString),
        .majorVersion = library.majorVersion,
        .minorVersion = library.minorVersion,
        .locale = 0,  // registered for the neutral locale
        .helpDirectory = {},
        .file = std::move(file),
        .classes = {},
    };
    // Descriptions that are not classes get no record of their own; classes keep the order of
    // GetTypes().
    for (const TypeDescription& type : GetTypes()) {
        const auto* described = std::get_if<ClassDescription>(&type);
        if (described == nullptr) {
            continue;
        }
        // Any kind other than kControl is recorded as "propertyPage", so a new ClassKind needs its
        // own case here.
        const bool control = described->kind == ClassKind::kControl;
        record.classes.push_back(registry::ClassRecord{
            .classId = described->id,
            .name = TextToUtf8(described->name),
            .kind = control ? "control" : "propertyPage",
            .events = !described->defaultSource.empty(),
            .dispatchInterfaces = Ids(described->dispatchIds),
            .eventInterfaces = Ids(described->eventIds),
            .miscStatus = described->miscStatus,
            .toolboxBitmap = described->toolboxBitmap,
        });
    }
    return record;
}

namespace {

[[nodiscard]] RegistrationResult Update(registry::Change change, std::string file) {
    try {
        std::string error;
        const std::optional<std::filesystem::path> path = registry::UserRegistryPath(error);
        if (!path) {
            return {kSelfRegisterClass, error};
        }
        // A value returned by UpdateFile is the error message, so an engaged optional means
        // failure. Removal builds the full records too, because RemoveLibrary takes the
        // identifiers from them.
        if (std::optional<std::string> failure =
                registry::UpdateFile(*path, change, RegistrationRecords(std::move(file)))) {
            return {kSelfRegisterClass, std::move(*failure)};
        }
        return {};
    } catch (const std::bad_alloc&) {
        // This handler has to come before the one for std::exception, the base of std::bad_alloc,
        // or running out of memory would be reported as kUnexpected.
        return {kOutOfMemory, "out of memory"};
    } catch (const std::exception& e) {
        return {kUnexpected, e.what()};
    }
}

}  // namespace

RegistrationResult RegisterServer() {
    return Update(&registry::AddLibrary, ThisLibraryFile());
}

RegistrationResult RegisterServer(const std::string& file) {
    return Update(&registry::AddLibrary, file);
}

RegistrationResult UnregisterServer() {
    // Removal goes by identifier, so it also finds records that were registered with another file.
    return Update(&registry::RemoveLibrary, ThisLibraryFile());
}

}  // namespace vornel::library

extern "C" {

vornel::library::HResult DllRegisterServer() {
    return vornel::library::RegisterServer().result;
}

vornel::library::HResult DllUnregisterServer() {
    return vornel::library::UnregisterServer().result;
}

vornel::library::HResult DllGetClassObject(const vornel::library::Guid* classId,
                                           const vornel::library::Guid* iid, void** object) {
    // No exception may cross the C boundary into the host, so whatever escapes GetClassObject
    // becomes a result code.
    try {
        return vornel::library::GetClassObject(classId, iid, object);
    } catch (...) {
        return vornel::library::kUnexpected;
    }
}

vornel::library::HResult DllCanUnloadNow() {
    return vornel::library::CanUnloadNow() ? vornel::library::kOk : vornel::library::kFalse;
}
}
