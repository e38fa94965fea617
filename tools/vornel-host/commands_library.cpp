// The library's entry points, called as a component host calls them: register, unregister,
// canunload, create, and typelib for the published description.
#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "library/class_factory.h"
#include "library/entry_points.h"
#include "library/identifiers.h"
#include "library/idl_writer.h"
#include "library/interfaces.h"
#include "vornel-host/host.h"
#include "vornel-host/printer.h"

namespace vornel::host {
namespace {

// Calls the library's exported functions directly and prints each HResult in one common line
// format. RunRegister and RunUnregister share RunRegistration and differ in the function they
// pass. RunCreate follows the usual COM route: class identifier, class object, factory, then a new
// object, which for the control's class becomes the form's current instance through
// AdoptNewInstance. Interface pointers obtained on the way have to be given back with Release.
[[nodiscard]] std::string ResultLine(std::string_view entryPoint, library::HResult result) {
    return "result " + std::string(entryPoint) + " " + FormatHex32(result);
}

// Releases an interface pointer handed out by the library.
struct Releaser {
    // Serves as the deleter of a shared_ptr: the object counts its own references, so it is
    // released and not deleted.
    void operator()(library::Unknown* object) const { object->Release(); }
};

// libvornel.so, the library a component host loads: beside the host in a build tree, in the
// library folder of an installed one (VORNEL_HOST_LIBRARY_DIR, relative to the host's folder;
// the build sets it from the install layout).
#ifndef VORNEL_HOST_LIBRARY_DIR
#define VORNEL_HOST_LIBRARY_DIR "../lib"
#endif
[[nodiscard]] std::optional<std::filesystem::path> ComponentLibrary() {
    std::error_code error;
    const std::filesystem::path host = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return std::nullopt;
    }
    for (const std::filesystem::path& folder :
         {host.parent_path(), host.parent_path() / VORNEL_HOST_LIBRARY_DIR}) {
        const std::filesystem::path candidate = folder / "libvornel.so";
        if (std::filesystem::is_regular_file(candidate, error)) {
            return std::filesystem::canonical(candidate, error);
        }
    }
    return std::nullopt;
}

// Registers libvornel.so, not the host program: a component host reading the records loads
// the file they name.
[[nodiscard]] library::RegistrationResult RegisterComponentLibrary() {
    const std::optional<std::filesystem::path> file = ComponentLibrary();
    if (!file) {
        return {library::kSelfRegisterClass,
                "libvornel.so is neither beside vornel-host nor in its library folder"};
    }
    return library::RegisterServer(file->string());
}

}  // namespace

void Host::RunRegister(LineLexer& lexer) {
    RunRegistration(lexer, "DllRegisterServer", &RegisterComponentLibrary);
}

void Host::RunUnregister(LineLexer& lexer) {
    RunRegistration(lexer, "DllUnregisterServer", [] { return library::UnregisterServer(); });
}

void Host::RunRegistration(LineLexer& lexer, std::string_view entryPoint,
                           library::RegistrationResult (*run)()) {
    if (!lexer.ExpectEnd()) {
        return;
    }
    // The reason of a failure first, then what the entry point answered.
    const library::RegistrationResult outcome = run();
    if (!outcome.message.empty()) {
        PrintFailure(outcome.message);
    }
    Print(ResultLine(entryPoint, outcome.result));
}

void Host::RunCanUnload(LineLexer& lexer) {
    if (!lexer.ExpectEnd()) {
        return;
    }
    Print(ResultLine("DllCanUnloadNow", DllCanUnloadNow()));
}

void Host::RunCreate(LineLexer& lexer) {
    const std::optional<Text> word = lexer.ReadName("a class: Ostrel, Text or {...}");
    if (!word) {
        return;
    }
    std::optional<library::Guid> classId;
    if (EqualsIgnoringCase(*word, "Ostrel")) {
        classId = library::kOstrelClassId;
    } else if (EqualsIgnoringCase(*word, "Text")) {
        classId = library::kTextClassId;
    } else {
        // Any other word is tried as a class identifier. It may spell out the control's own
        // identifier, so the choice further down compares classId and not the word.
        classId = library::ParseGuid(TextToUtf8(*word));
    }
    if (!classId) {
        lexer.Fail("expected Ostrel, Text or a class identifier {...}, not " + TextToUtf8(*word));
        return;
    }
    // A name is accepted for either class, but only the control's branch uses it.
    std::optional<Text> name = ReadInstanceName(lexer);
    if (!name) {
        return;
    }
    void* created = nullptr;
    const library::HResult result =
        DllGetClassObject(&*classId, &library::kClassFactoryId, &created);
    // Printed before the failure test, so that a refused class shows its result code too.
    Print(ResultLine("DllGetClassObject", result));
    if (library::Failed(result)) {
        return;
    }
    // The cast from void* adjusts nothing, so the entry point must have stored a ClassFactory
    // pointer. The maker below holds a copy of the shared_ptr, which keeps the factory alive while
    // it may be called; Release runs once, when the last copy goes.
    const std::shared_ptr<library::ClassFactory> factory(
        static_cast<library::ClassFactory*>(created), Releaser());
    if (*classId == library::kOstrelClassId) {
        AdoptNewInstance(
            std::move(*name), [](Ostrel& control) { control.InitProperties(); },
            [factory](Container& site) { return library::CreateControl(*factory, site); });
        return;
    }
    // A property page is created and dropped: it has nothing for a script to drive.
    void* page = nullptr;
    if (library::Failed(factory->CreateInstance(nullptr, library::kUnknownId, &page))) {
        PrintFailure(TextToUtf8(*word) + ": the class factory created no object");
        return;
    }
    static_cast<library::Unknown*>(page)->Release();
}

void Host::RunTypeLib(LineLexer& lexer) {
    if (!lexer.ExpectEnd()) {
        return;
    }
    const std::string idl = library::WriteIdl();
    std::string_view rest = idl;
    // Print gets one line at a time without its newline. For "a\nb\n" the passes print a and b,
    // each cutting off the newline as well, until rest is empty; the text has to end in a newline.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        Print(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
}

}  // namespace vornel::host
