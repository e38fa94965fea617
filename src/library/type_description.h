// The library's published description: the library, its two classes, the interfaces and the
// enumerations, in the order of the library. Hosts and property browsers bind to the control by
// what this says; the IDL text (library/idl_writer.h), the registry records and the class
// factory are read from it.
//
// The members of _Ostrel and the events of __Ostrel are not repeated here: an interface names
// the table that holds them (control/property_table.h, control/event_table.h), and readers take
// DISPIDs, access, types, flags and help strings from there; the enumerations are those of
// control/enumerations.h.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <variant>

#include "control/enumerations.h"
#include "library/guid.h"
#include "runtime/text.h"

namespace vornel::library {

// Flags of a type in the description; a type carries a set of these.
enum class TypeFlag : std::uint8_t {
    kHidden = 1,
    kDual = 2,
    kNonExtensible = 4,
    kOleAutomation = 8,  // automation-compatible
    kControl = 16,
};

[[nodiscard]] constexpr std::uint8_t operator|(TypeFlag a, TypeFlag b) {
    return static_cast<std::uint8_t>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
[[nodiscard]] constexpr std::uint8_t operator|(std::uint8_t a, TypeFlag b) {
    return static_cast<std::uint8_t>(a | static_cast<std::uint8_t>(b));
}
[[nodiscard]] constexpr bool HasFlag(std::uint8_t flags, TypeFlag flag) {
    return (flags & static_cast<std::uint8_t>(flag)) != 0;
}

struct LibraryDescription {
    TextView name;
    TextView helpString;
    Guid id;
    std::uint16_t majorVersion;
    std::uint16_t minorVersion;
    std::uint32_t locale;  // of the description's texts
    std::uint8_t flags;    // TypeFlag::kControl: a control library
};

// What an interface holds.
enum class InterfaceContent : std::uint8_t {
    kNothing,  // no members of its own
    kMembers,  // the control's properties and methods (control/property_table.h)
    kEvents,   // the control's events (control/event_table.h)
};

struct InterfaceDescription {
    TextView name;
    Guid id;
    std::uint8_t flags;
    // A dispatch interface, or one only for events (no dual entries, no status results).
    bool events;
    InterfaceContent content;
};

enum class ClassKind : std::uint8_t { kControl, kPropertyPage };

struct ClassDescription {
    TextView name;
    Guid id;
    std::uint8_t flags;  // TypeFlag::kControl for the control; neither class can be created
                         // by a host's plain "new"
    ClassKind kind;
    TextView defaultInterface;
    TextView defaultSource;  // the default event interface; empty for none
    // The identifiers the class answers to, earlier version first, then current.
    std::span<const Guid> dispatchIds;
    std::span<const Guid> eventIds;
    // The standard miscellaneous status flags recorded at registration.
    std::uint32_t miscStatus;
    std::optional<std::uint16_t> toolboxBitmap;  // resource number of the toolbox picture
    // The property pages the class lists as a whole, in order.
    std::span<const TextView> propertyPages;
};

// Another name for an interface, carrying an identifier of its own.
struct AliasDescription {
    TextView name;
    Guid id;
    std::uint8_t flags;
    TextView target;
};

// The constants of an enumeration (control/enumerations.h).
using vornel::EnumConstant;

struct EnumDescription {
    TextView name;
    std::span<const EnumConstant> constants;
};

using TypeDescription =
    std::variant<InterfaceDescription, ClassDescription, AliasDescription, EnumDescription>;

[[nodiscard]] const LibraryDescription& GetLibrary();
// Every type of the library, in the library's order.
[[nodiscard]] std::span<const TypeDescription> GetTypes();
// The class with identifier `id`, or null.
[[nodiscard]] const ClassDescription* FindClass(const Guid& id);

}  // namespace vornel::library
