// The fixed identifiers of the library, its classes and its interfaces.
//
// These values were chosen once and are part of the published contract: hosts, saved forms and
// the component registry refer to them. They never change, also when the interfaces grow; a
// changed interface gets a new identifier and keeps answering to the old one (as _Ostrel answers
// to the identifier of its earlier version).
#pragma once

#include "library/guid.h"

namespace vornel::library {

// The library Vornel (its type library).
inline constexpr Guid kLibraryId = MakeGuid("{AC53A75E-744A-4D36-8FF1-28F3019404E8}");

// The class Ostrel, the control.
inline constexpr Guid kOstrelClassId = MakeGuid("{8112A9A2-B2C4-4C97-9CA6-6467B2D80708}");
// _Ostrel, the control's dispatch interface.
inline constexpr Guid kOstrelInterfaceId = MakeGuid("{0AD3F5FC-0CA6-43EF-87F5-8F0EDD00369A}");
// The earlier version of _Ostrel, carried by the alias Ostrel___v0.
inline constexpr Guid kOstrelEarlierInterfaceId =
    MakeGuid("{3A0B569D-8CC0-4F72-AAD1-3F993F5FBCC3}");
// __Ostrel, the control's event interface.
inline constexpr Guid kOstrelEventsId = MakeGuid("{F52737D7-CF1D-4C30-949C-6271BF63FDEE}");
// The earlier version of __Ostrel; the library describes it no further.
inline constexpr Guid kOstrelEarlierEventsId = MakeGuid("{5B62073B-9C69-4878-8809-31250B096FE6}");

// The class Text, the control's property page.
inline constexpr Guid kTextClassId = MakeGuid("{A2657BA7-568A-4101-87DB-ADD9527F0273}");
// _Text, the property page's dispatch interface.
inline constexpr Guid kTextInterfaceId = MakeGuid("{3787DA86-156F-44E0-80AE-6BE53E93C8F9}");

// The interfaces of this platform's control objects (library/interfaces.h): the site and
// event connection of a created control, and its event source.
inline constexpr Guid kControlObjectId = MakeGuid("{F161E21C-937C-4C12-A922-1F17898ABE26}");
inline constexpr Guid kEventSourceId = MakeGuid("{ED56A2D0-62C6-46F8-B184-C6A5591F2106}");

// The platform's standard interfaces, by their well-known identifiers.
inline constexpr Guid kUnknownId = MakeGuid("{00000000-0000-0000-C000-000000000046}");
inline constexpr Guid kClassFactoryId = MakeGuid("{00000001-0000-0000-C000-000000000046}");
inline constexpr Guid kDispatchId = MakeGuid("{00020400-0000-0000-C000-000000000046}");

}  // namespace vornel::library
