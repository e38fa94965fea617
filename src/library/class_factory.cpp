/*
 * Hands out class factories by identifier and keeps the two counts that decide whether the library
 * may be unloaded. GetClassObject picks a creation function by class identifier and wraps it in a
 * Factory, whose CreateInstance passes the interface request on to it. The live-object and
 * server-lock counts are shared by the whole library and read by CanUnloadNow. CreateControl goes
 * the container's way through a factory and turns the object's reference into a shared pointer.
 */
#include "library/class_factory.h"

#include <atomic>
#include <new>
#include <stdexcept>

#include "library/identifiers.h"
#include "library/interfaces.h"
#include "library/objects.h"
#include "library/ref_counted.h"

namespace vornel::library {
namespace {

// Both counts are changed with relaxed order: no other data is published through them, so it is
// enough that no update is lost.
std::atomic<std::uint32_t> g_liveObjects{0};
std::atomic<std::uint32_t> g_serverLocks{0};

using Create = HResult (*)(const Guid& iid, void** object);

// The factory of one class. Each DllGetClassObject hands out a new one; it counts as a live
// object of the library while it is referenced.
class Factory final : public detail::Counted<Factory, ClassFactory> {
public:
    explicit Factory(Create create) : m_create(create) {}

    HResult QueryInterface(const Guid& iid, void** object) override {
        return detail::HandOut<ClassFactory>(this, iid == kUnknownId || iid == kClassFactoryId,
                                             object);
    }

    HResult CreateInstance(Unknown* outer, const Guid& iid, void** object) override {
        if (object == nullptr) {
            return kPointer;
        }
        *object = nullptr;
        if (outer != nullptr) {
            return kNoAggregation;
        }
        return m_create(iid, object);
    }

    HResult LockServer(bool lock) override {
        if (lock) {
            detail::ServerLocked();
        } else {
            detail::ServerUnlocked();
        }
        return kOk;
    }

private:
    Create m_create;
};

}  // namespace

namespace detail {

void ObjectCreated() {
    g_liveObjects.fetch_add(1, std::memory_order_relaxed);
}
void ObjectDestroyed() {
    g_liveObjects.fetch_sub(1, std::memory_order_relaxed);
}
void ServerLocked() {
    g_serverLocks.fetch_add(1, std::memory_order_relaxed);
}
void ServerUnlocked() {
    // An unlock without a lock is ignored rather than wrapping the count.
    std::uint32_t locks = g_serverLocks.load(std::memory_order_relaxed);
    // A failed exchange reloads locks, so the test for zero runs again on the current count: with
    // one lock and two unlocks at once, one takes 1 to 0 and the other then sees 0 and stops.
    while (locks > 0 &&
           !g_serverLocks.compare_exchange_weak(locks, locks - 1, std::memory_order_relaxed)) {
    }
}

}  // namespace detail

HResult GetClassObject(const Guid* classId, const Guid* iid, void** object) {
    if (object == nullptr) {
        return kPointer;
    }
    *object = nullptr;
    if (classId == nullptr || iid == nullptr) {
        return kInvalidArgument;
    }
    Create create = nullptr;
    if (*classId == kOstrelClassId) {
        create = &detail::CreateOstrelObject;
    } else if (*classId == kTextClassId) {
        create = &detail::CreateTextPageObject;
    } else {
        return kClassNotAvailable;
    }
    return detail::CreateAs<Factory>(*iid, object, create);
}

bool CanUnloadNow() {
    return LiveObjectCount() == 0 && ServerLockCount() == 0;
}

std::uint32_t LiveObjectCount() {
    return g_liveObjects.load(std::memory_order_relaxed);
}

std::uint32_t ServerLockCount() {
    return g_serverLocks.load(std::memory_order_relaxed);
}

std::shared_ptr<Ostrel> CreateControl(ClassFactory& factory, Container& site,
                                      ControlObject** given) {
    void* created = nullptr;
    const HResult result = factory.CreateInstance(nullptr, kControlObjectId, &created);
    if (result == kOutOfMemory) {
        throw std::bad_alloc();
    }
    if (Failed(result)) {
        throw std::invalid_argument("the class factory creates no control");
    }
    auto* object = static_cast<ControlObject*>(created);
    // Takes over the reference from CreateInstance before anything below can throw, so that a
    // bad_alloc from here on still releases the object.
    const std::shared_ptr<ControlObject> keeper(object, [](ControlObject* o) { o->Release(); });
    if (object->SetClientSite(&site) == kOutOfMemory) {
        throw std::bad_alloc();
    }
    if (given != nullptr) {
        *given = object;
    }
    // Shares ownership with keeper but points to the control inside the object, so the last copy
    // to go calls Release on the object and never deletes the control directly.
    return std::shared_ptr<Ostrel>(keeper, object->GetControl());
}

}  // namespace vornel::library
