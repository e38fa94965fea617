// Reference counting shared by the library's objects; every live object counts against unloading.
#pragma once

#include <atomic>
#include <cstdint>
#include <new>
#include <utility>

#include "library/guid.h"
#include "library/result.h"

namespace vornel::library::detail {

// The library's live objects and server locks.
void ObjectCreated();
void ObjectDestroyed();
void ServerLocked();
void ServerUnlocked();

// Implements Unknown's counting for `Derived`, an object with the interface `Interface`: the
// count starts at 1 and the object deletes itself when Release brings it to 0. While it lives,
// the object counts as a live object of the library.
template <class Derived, class Interface>
class Counted : public Interface {
public:
    Counted() { ObjectCreated(); }
    ~Counted() { ObjectDestroyed(); }
    Counted(const Counted&) = delete;
    Counted& operator=(const Counted&) = delete;

    std::uint32_t AddRef() override { return m_count.fetch_add(1, std::memory_order_relaxed) + 1; }
    std::uint32_t Release() override {
        const std::uint32_t left = m_count.fetch_sub(1, std::memory_order_acq_rel) - 1;
        if (left == 0) {
            delete static_cast<Derived*>(this);
        }
        return left;
    }

private:
    std::atomic<std::uint32_t> m_count{1};
};

// QueryInterface's answer: `self` (one more reference) when the object has the interface asked
// for (`known`), else null and kNoInterface.
template <class Interface>
HResult HandOut(Interface* self, bool known, void** object) {
    if (object == nullptr) {
        return kPointer;
    }
    *object = nullptr;
    if (!known) {
        return kNoInterface;
    }
    *object = self;
    self->AddRef();
    return kOk;
}

// Creates a T and hands out its interface `iid`; the creation's own reference is given back, so
// the object lives as long as the caller keeps the one handed out.
template <class T, class... Args>
HResult CreateAs(const Guid& iid, void** object, Args&&... args) {
    if (object == nullptr) {
        return kPointer;
    }
    *object = nullptr;
    T* created = new (std::nothrow) T(std::forward<Args>(args)...);
    if (created == nullptr) {
        return kOutOfMemory;
    }
    const HResult result = created->QueryInterface(iid, object);
    created->Release();
    return result;
}

}  // namespace vornel::library::detail
