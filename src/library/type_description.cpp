#include "library/type_description.h"

#include <array>

#include "control/enumerations.h"
#include "library/identifiers.h"

namespace vornel::library {
namespace {

// The standard miscellaneous status flags of a control class.
constexpr std::uint32_t kRecomposeOnResize = 0x1;
constexpr std::uint32_t kCantLinkInside = 0x10;
constexpr std::uint32_t kInsideOut = 0x80;
constexpr std::uint32_t kActivateWhenVisible = 0x100;
// With the flags above, the control's entry carries 0x1 + 0x10 + 0x80 + 0x100 + 0x20000 = 0x20191;
// the property page carries 0.
constexpr std::uint32_t kSetClientSiteFirst = 0x20000;

constexpr std::uint16_t kToolboxBitmap = 30000;

constexpr std::uint8_t kDispatchFlags =
    TypeFlag::kHidden | TypeFlag::kDual | TypeFlag::kNonExtensible | TypeFlag::kOleAutomation;

// Version 2.1 is written here by hand and does not follow the build's version settings used in
// version_info.cpp.
constexpr LibraryDescription kLibrary{
    u"Vornel", u"Vornel", kLibraryId, 2, 1, 0x0409, static_cast<std::uint8_t>(TypeFlag::kControl)};

constexpr std::array kTextDispatchIds{kTextInterfaceId};
constexpr std::array kOstrelDispatchIds{kOstrelEarlierInterfaceId, kOstrelInterfaceId};
constexpr std::array kOstrelEventIds{kOstrelEarlierEventsId, kOstrelEventsId};
// Of these names, only Text has an entry in kTypes.
constexpr std::array<TextView, 3> kOstrelPages{u"Text", u"StandardColor", u"StandardFont"};

constexpr std::size_t kTypeCount = 6 + kPublishedEnums.size();

// The interfaces, the classes and their alias, then the enumerations.
const std::array<TypeDescription, kTypeCount> kTypes = [] {
    std::array<TypeDescription, kTypeCount> types{
        InterfaceDescription{u"_Text", kTextInterfaceId, kDispatchFlags, false,
                             InterfaceContent::kNothing},
        ClassDescription{u"Text",
                         kTextClassId,
                         0,
                         ClassKind::kPropertyPage,
                         u"_Text",
                         u"",
                         kTextDispatchIds,
                         {},
                         0,
                         std::nullopt,
                         {}},
        InterfaceDescription{u"_Ostrel", kOstrelInterfaceId, kDispatchFlags, false,
                             InterfaceContent::kMembers},
        ClassDescription{u"Ostrel", kOstrelClassId, static_cast<std::uint8_t>(TypeFlag::kControl),
                         ClassKind::kControl, u"_Ostrel", u"__Ostrel", kOstrelDispatchIds,
                         kOstrelEventIds,
                         kRecomposeOnResize | kCantLinkInside | kInsideOut | kActivateWhenVisible |
                             kSetClientSiteFirst,
                         kToolboxBitmap, kOstrelPages},
        AliasDescription{u"Ostrel___v0", kOstrelEarlierInterfaceId,
                         static_cast<std::uint8_t>(TypeFlag::kHidden), u"_Ostrel"},
        InterfaceDescription{u"__Ostrel", kOstrelEventsId,
                             TypeFlag::kHidden | TypeFlag::kNonExtensible, true,
                             InterfaceContent::kEvents},
    };
    for (std::size_t i = 0; i < kPublishedEnums.size(); ++i) {
        types[kTypeCount - kPublishedEnums.size() + i] =
            EnumDescription{kPublishedEnums[i].name, kPublishedEnums[i].constants};
    }
    return types;
}();

}  // namespace

const LibraryDescription& GetLibrary() {
    return kLibrary;
}

std::span<const TypeDescription> GetTypes() {
    return kTypes;
}

const ClassDescription* FindClass(const Guid& id) {
    for (const TypeDescription& type : kTypes) {
        // Yields null for the other kinds of type, so an interface's or alias's identifier is
        // never compared.
        const auto* found = std::get_if<ClassDescription>(&type);
        if (found != nullptr && found->id == id) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace vornel::library
