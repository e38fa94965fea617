// The binary interfaces of the library's objects, as the class factory hands them out.
//
// A host that loaded the library reaches everything through these: DllGetClassObject gives a
// ClassFactory, the factory creates a control (ControlObject) or a property page (Dispatch), and
// members are bound by name or DISPID through Dispatch. Every object is reference counted: a
// pointer handed out (by QueryInterface, CreateInstance, FindConnectionPoint) carries one
// reference, which its receiver gives back with Release. Calls never throw: a runtime error of
// the control comes back as kException with its number and description in ErrorInfo.
//
// All calls arrive on the container's user-interface thread; only the reference counts may be
// touched from other threads.
#pragma once

#include <cstdint>
#include <span>

#include "library/dispatch.h"
#include "library/guid.h"
#include "library/result.h"
#include "runtime/text.h"
#include "runtime/variant.h"

namespace vornel {

class Container;
class Ostrel;

namespace library {

// Every object: its interfaces by identifier, and its reference count.
class Unknown {
public:
    // Puts the interface `iid` of this object into `*object` (with a reference), or null and
    // kNoInterface; kPointer when `object` is null.
    virtual HResult QueryInterface(const Guid& iid, void** object) = 0;
    // The new count; the object is deleted when Release brings it to 0.
    virtual std::uint32_t AddRef() = 0;
    virtual std::uint32_t Release() = 0;

protected:
    ~Unknown() = default;
};

// Creates the objects of one class.
class ClassFactory : public Unknown {
public:
    // Creates an object and hands out its interface `iid`. `outer` must be null (the objects
    // cannot be aggregated: kNoAggregation).
    virtual HResult CreateInstance(Unknown* outer, const Guid& iid, void** object) = 0;
    // A lock keeps the library loaded (DllCanUnloadNow answers kFalse) until as many unlocks.
    virtual HResult LockServer(bool lock) = 0;

protected:
    ~ClassFactory() = default;
};

// What a call that ended with a runtime error reports.
struct ErrorInfo {
    std::int32_t code = 0;  // 438, 450, 13, 6, ...
    Text description;
};

// Late binding: members by name or by DISPID.
class Dispatch : public Unknown {
public:
    // The DISPID of member `name` (ASCII letters in any case); kUnknownName when there is none.
    virtual HResult GetIdOfName(TextView name, std::int32_t* dispId) = 0;
    // Uses member `dispId` with `access`; a read puts the value into `*result` (which may be
    // null when the value is not wanted). kMemberNotFound for an unknown DISPID; kException for
    // a runtime error (a use the member lacks 438, a wrong argument count 450, a value of the
    // wrong kind 13, and the member's own errors), described in `*error` when it is not null.
    virtual HResult Invoke(std::int32_t dispId, Access access, std::span<const Variant> args,
                           Variant* result, ErrorInfo* error) = 0;

protected:
    ~Dispatch() = default;
};

// A host's handler of a control's events.
class EventSink {
public:
    // One event, by DISPID, its arguments by reference: what the handler leaves in `args` is
    // what the control reads back.
    virtual void OnEvent(std::int32_t dispId, std::span<Variant> args) = 0;

protected:
    ~EventSink() = default;
};

// A control's events (its connection point for the event interface).
class EventSource : public Unknown {
public:
    // Connects `sink` until Unadvise with the cookie given; the sink must stay alive until then.
    virtual HResult Advise(EventSink* sink, std::uint32_t* cookie) = 0;
    // kNoConnection for a cookie that is not connected.
    virtual HResult Unadvise(std::uint32_t cookie) = 0;

protected:
    ~EventSource() = default;
};

// A created control. Its site comes first: until SetClientSite, every member call fails with
// kUnexpected.
class ControlObject : public Dispatch {
public:
    // Puts the control on `site` and creates it there, with its three editors. `site` must stay
    // alive as long as the object; a second call is kUnexpected, a null site kPointer.
    virtual HResult SetClientSite(Container* site) = 0;
    // The event source of the event interface `iid`, which may be either identifier of the
    // pair (current or earlier version): both give the same source. kNoConnection for another
    // identifier. The control raises its events to the site first, then to each connected sink
    // in the order they were connected.
    virtual HResult FindConnectionPoint(const Guid& iid, EventSource** source) = 0;
    // The control itself, for a container built from the same sources; null before the site.
    virtual Ostrel* GetControl() = 0;

protected:
    ~ControlObject() = default;
};

}  // namespace library
}  // namespace vornel
