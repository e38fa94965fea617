/*
 * Uses the library as a client would: DllGetClassObject hands out a factory, the factory makes a
 * control or a property page, and the pointers received are queried, invoked and released. The
 * counts of live objects and locks belong to the library as a whole, so a test that kept a
 * reference would upset the DllCanUnloadNow checks of later ones; Held gives references back at
 * the end of a scope. A control needs a site before it answers Invoke, which HeadlessForm supplies
 * in the fixture and one test leaves out on purpose.
 */
#include "library/class_factory.h"

#include <gtest/gtest.h>
#include <utility>
#include <vector>

#include "headless/headless_form.h"
#include "library/entry_points.h"
#include "library/identifiers.h"
#include "library/interfaces.h"

namespace vornel::library {
namespace {

// An interface pointer handed out by the library, released at the end of the scope.
template <class T>
class Held {
public:
    Held() = default;
    // Takes over a reference the caller already owns, without adding one. The cast from void*
    // adjusts nothing, so the pointer must have been obtained as a T.
    explicit Held(void* object) : m_object(static_cast<T*>(object)) {}
    // A copy would release the same reference a second time. Declaring this also leaves the class
    // without a move.
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    ~Held() { Reset(); }
    void Reset() {
        if (m_object != nullptr) {
            m_object->Release();
            // Cleared so that a Reset by hand, followed by the destructor, releases just once.
            m_object = nullptr;
        }
    }
    T* operator->() const { return m_object; }
    T* get() const { return m_object; }
    // Lets a call write its result straight into this holder. Use it on an empty one: a pointer
    // already held would be overwritten and its reference never released.
    void** out() { return reinterpret_cast<void**>(&m_object); }
    T** typed() { return &m_object; }

private:
    T* m_object = nullptr;
};

Held<ClassFactory> GetFactory(const Guid& classId) {
    Held<ClassFactory> factory;
    EXPECT_EQ(DllGetClassObject(&classId, &kClassFactoryId, factory.out()), kOk);
    // Held can be neither copied nor moved, so the local cannot be returned by name. The exchange
    // empties it, so its destructor releases nothing, and the returned object is built directly in
    // the caller's place.
    return Held<ClassFactory>(std::exchange(*factory.out(), nullptr));
}

TEST(ClassFactoryTest, GetClassObjectAnswersWithTheStandardCodes) {
    // Starts as a non-null mark, so the null checks below prove that a failing call cleared the
    // result itself.
    void* object = reinterpret_cast<void*>(1);
    const Guid unknownClass = MakeGuid("{00000000-0000-0000-0000-000000000001}");
    EXPECT_EQ(DllGetClassObject(&kOstrelClassId, &kClassFactoryId, nullptr), kPointer);
    EXPECT_EQ(DllGetClassObject(nullptr, &kClassFactoryId, &object), kInvalidArgument);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(DllGetClassObject(&kOstrelClassId, nullptr, &object), kInvalidArgument);
    EXPECT_EQ(DllGetClassObject(&unknownClass, &kClassFactoryId, &object), kClassNotAvailable);
    EXPECT_EQ(object, nullptr);
    // The class is known here and it is the factory that does not answer to the interface asked
    // for, hence a different code from the one for an unknown class.
    EXPECT_EQ(DllGetClassObject(&kOstrelClassId, &kDispatchId, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(DllCanUnloadNow(), kOk);  // nothing was left alive
}

TEST(ClassFactoryTest, CountsFactoriesObjectsAndLocks) {
    // The counts below are absolute, so the test is pointless if something is still alive from
    // before.
    ASSERT_EQ(DllCanUnloadNow(), kOk);
    {
        Held<ClassFactory> factory = GetFactory(kTextClassId);
        EXPECT_EQ(DllCanUnloadNow(), kFalse);  // the factory is an object of the library
        Held<Dispatch> page;
        ASSERT_EQ(factory->CreateInstance(nullptr, kTextInterfaceId, page.out()), kOk);
        // The factory and the page.
        EXPECT_EQ(LiveObjectCount(), 2u);
        factory->LockServer(true);
        factory.Reset();
        page.Reset();
        EXPECT_EQ(LiveObjectCount(), 0u);
        EXPECT_EQ(DllCanUnloadNow(), kFalse);  // the lock
        Held<ClassFactory> again = GetFactory(kTextClassId);
        // The lock was taken through a factory that is gone by now. Releasing it through another
        // one works because the count belongs to the library.
        again->LockServer(false);
        again->LockServer(false);  // an unlock too many is ignored
        EXPECT_EQ(ServerLockCount(), 0u);
    }
    EXPECT_EQ(DllCanUnloadNow(), kOk);
}

TEST(ClassFactoryTest, CreateInstanceRefusesAggregationAndOtherInterfaces) {
    Held<ClassFactory> factory = GetFactory(kOstrelClassId);
    void* object = reinterpret_cast<void*>(1);
    // Any non-null outer object is refused; the factory serves as one because it is at hand.
    EXPECT_EQ(factory->CreateInstance(factory.get(), kUnknownId, &object), kNoAggregation);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(factory->CreateInstance(nullptr, kTextInterfaceId, &object), kNoInterface);
    EXPECT_EQ(factory->CreateInstance(nullptr, kUnknownId, nullptr), kPointer);
    // Released by hand, since the holder would otherwise keep the factory alive during the check
    // below. That check then shows that the refused calls left no half-made object behind.
    factory.Reset();
    EXPECT_EQ(DllCanUnloadNow(), kOk);
}

TEST(ClassFactoryTest, PropertyPageAnswersToTextAlone) {
    Held<ClassFactory> factory = GetFactory(kTextClassId);
    Held<Dispatch> page;
    ASSERT_EQ(factory->CreateInstance(nullptr, kUnknownId, page.out()), kOk);
    Held<Dispatch> text;
    EXPECT_EQ(page->QueryInterface(kTextInterfaceId, text.out()), kOk);
    // Both interfaces are the same pointer, but each query gave its own reference, so both holders
    // release one.
    EXPECT_EQ(text.get(), page.get());
    void* other = nullptr;
    EXPECT_EQ(page->QueryInterface(kOstrelInterfaceId, &other), kNoInterface);
    std::int32_t dispId = 0;
    EXPECT_EQ(page->GetIdOfName(u"Text", &dispId), kUnknownName);  // no members of its own
}

// A control created through its factory on a headless form, with an event sink.
class CreatedControlTest : public testing::Test, protected EventSink {
protected:
    // Builds the control through its factory while the form supplies the site. The factory is
    // released when this returns, and the control goes on without it.
    void SetUp() override {
        Held<ClassFactory> factory = GetFactory(kOstrelClassId);
        m_instance = &m_form.New(u"Ostrel1", [&](Container& site) {
            return CreateControl(*factory.get(), site, &m_object);
        });
    }

    void OnEvent(std::int32_t dispId, std::span<Variant> args) override {
        m_events.push_back(dispId);
        // The arguments are passed as a writable span: what the sink puts in args[0] is what the
        // control reads after the event, and 0 cancels the key.
        if (dispId == 4) {
            args[0] = Variant(std::int16_t{0});  // the sink cancels every KeyPress
        }
    }

    // Invoke with the error it reports.
    HResult Call(std::int32_t dispId, Access access, std::vector<Variant> args, Variant* result,
                 ErrorInfo* error = nullptr) {
        return m_object->Invoke(dispId, access, args, result, error);
    }

    HeadlessForm m_form;
    HeadlessInstance* m_instance = nullptr;
    ControlObject* m_object = nullptr;  // lives as long as the instance
    std::vector<std::int32_t> m_events;
};

TEST_F(CreatedControlTest, EitherIdentifierOfTheDispatchInterfaceGivesTheCurrentOne) {
    for (const Guid& iid : {kOstrelInterfaceId, kOstrelEarlierInterfaceId, kDispatchId,
                            kControlObjectId, kUnknownId}) {
        // A new holder in each round gives back that round's reference before the next query.
        Held<Dispatch> dispatch;
        EXPECT_EQ(m_object->QueryInterface(iid, dispatch.out()), kOk) << ToString(iid);
        EXPECT_EQ(static_cast<void*>(dispatch.get()), static_cast<void*>(m_object));
    }
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(m_object->QueryInterface(kTextInterfaceId, &other), kNoInterface);
    EXPECT_EQ(other, nullptr);
    // The events interface is reached through FindConnectionPoint, not by asking the control for
    // it.
    EXPECT_EQ(m_object->QueryInterface(kOstrelEventsId, &other), kNoInterface);
    EXPECT_EQ(m_object->QueryInterface(kUnknownId, nullptr), kPointer);
    EXPECT_EQ(m_object->GetControl(), &m_instance->GetControl());
    EXPECT_EQ(m_object->SetClientSite(m_instance), kUnexpected);  // once only
}

TEST_F(CreatedControlTest, BindsByNameAndByDispId) {
    std::int32_t dispId = 1;
    // Names match without regard to case.
    EXPECT_EQ(m_object->GetIdOfName(u"inputTYPE", &dispId), kOk);
    EXPECT_EQ(dispId, static_cast<std::int32_t>(0x6803FE07));
    EXPECT_EQ(m_object->GetIdOfName(u"Nope", &dispId), kUnknownName);
    EXPECT_EQ(m_object->GetIdOfName(u"Text", nullptr), kPointer);

    // DISPID 0 is Text, for reading and for assigning.
    ASSERT_EQ(Call(0, Access::kLet, {Variant(u"abc")}, nullptr), kOk);
    Variant text;
    ASSERT_EQ(Call(0, Access::kGet, {}, &text), kOk);
    EXPECT_EQ(text, Variant(u"abc"));
    // An unknown DISPID has its own result code, unlike the runtime errors below, which come back
    // as kException with a number.
    EXPECT_EQ(Call(0x12345, Access::kGet, {}, &text), kMemberNotFound);
}

TEST_F(CreatedControlTest, RuntimeErrorsComeBackWithTheirNumber) {
    struct Case {
        // Unsigned because 0xFFFFFE00 does not fit a signed 32-bit integer and would not compile
        // in a braced row. The cast at the call turns it into -512.
        std::uint32_t dispId;
        Access access;
        std::vector<Variant> args;
        std::int32_t code;
    };
    const Case cases[] = {
        {0x6803FE11, Access::kLet, {Variant(u"x")}, 438},              // FormatedText is read-only
        {0x6803FE31, Access::kLet, {Variant(u"x")}, 438},              // so is ConvValue
        {0xFFFFFE00, Access::kLet, {Variant(u"Sans")}, 438},           // Font takes set only
        {0xFFFFFE00, Access::kSet, {Variant(u"Sans")}, 13},            // ... of an object
        {0x6803FE0A, Access::kLet, {Variant(std::int32_t{1})}, 438},   // MouseIcon likewise
        {0x6003FE30, Access::kCall, {}, 450},                          // ControlChar takes one
        {0x6803FE09, Access::kLet, {Variant(std::int32_t{-1})}, 380},  // MaxLength's own
    };
    for (const Case& c : cases) {
        // New for each row, so a number left over from the row before cannot satisfy the check.
        ErrorInfo error;
        EXPECT_EQ(Call(static_cast<std::int32_t>(c.dispId), c.access, c.args, nullptr, &error),
                  kException)
            << std::hex << c.dispId;
        EXPECT_EQ(error.code, c.code) << std::hex << c.dispId;
        EXPECT_FALSE(error.description.empty());
    }
}

TEST_F(CreatedControlTest, EventsReachSinksConnectedUnderEitherIdentifier) {
    Held<EventSource> current;
    Held<EventSource> earlier;
    ASSERT_EQ(m_object->FindConnectionPoint(kOstrelEventsId, current.typed()), kOk);
    ASSERT_EQ(m_object->FindConnectionPoint(kOstrelEarlierEventsId, earlier.typed()), kOk);
    // One connection point serves both identifiers, so a sink advised through either pointer is in
    // the same list.
    EXPECT_EQ(current.get(), earlier.get());
    EventSource* none = nullptr;
    EXPECT_EQ(m_object->FindConnectionPoint(kOstrelInterfaceId, &none), kNoConnection);

    std::uint32_t cookie = 0;
    ASSERT_EQ(current->Advise(this, &cookie), kOk);
    // Comes after Advise, yet the list checked below begins with KeyDown: taking the focus adds no
    // event to it.
    m_form.Focus(m_instance->GetShownEditor());
    m_form.Type(*m_instance, u"a");
    // The sink's answer is what the control reads back: the key was cancelled, and the new
    // instance keeps its name as its text.
    Variant text;
    ASSERT_EQ(Call(0, Access::kGet, {}, &text), kOk);
    EXPECT_EQ(text, Variant(u"Ostrel1"));
    // KeyDown, KeyPress, the change handling's Change, KeyUp.
    EXPECT_EQ(m_events, (std::vector<std::int32_t>{3, 4, 9, 5}));

    EXPECT_EQ(current->Unadvise(cookie), kOk);
    // The cookie is spent after the first call, so using it again finds no connection.
    EXPECT_EQ(current->Unadvise(cookie), kNoConnection);
    m_form.Type(*m_instance, u"b");
    // Another key was typed, but the count stays at the four events of the first one.
    EXPECT_EQ(m_events.size(), 4u);
}

TEST(CreatedControlWithoutSiteTest, RefusesCallsUntilItHasOne) {
    Held<ClassFactory> factory = GetFactory(kOstrelClassId);
    Held<ControlObject> object;
    // Created directly from the factory, with no form involved, so nothing has given the object a
    // site.
    ASSERT_EQ(factory->CreateInstance(nullptr, kControlObjectId, object.out()), kOk);
    EXPECT_EQ(object->GetControl(), nullptr);
    Variant value;
    EXPECT_EQ(object->Invoke(0, Access::kGet, {}, &value, nullptr), kUnexpected);
    // A null site is refused as a bad pointer, not taken as a way to detach.
    EXPECT_EQ(object->SetClientSite(nullptr), kPointer);
    std::int32_t dispId = 0;
    EXPECT_EQ(object->GetIdOfName(u"Text", &dispId), kOk);  // the description needs no site
}

TEST(CreatedControlLifetimeTest, InstancesKeepTheLibraryLoadedUntilTheyGo) {
    {
        // Declared in the outer block so that it outlives the factory; its end is what lets the
        // control go.
        HeadlessForm form;
        {
            Held<ClassFactory> factory = GetFactory(kOstrelClassId);
            form.New(u"Ostrel1",
                     [&](Container& site) { return CreateControl(*factory.get(), site); });
        }
        // The factory was released with the inner block, so the one object left is the control,
        // and that alone keeps the library loaded.
        EXPECT_EQ(LiveObjectCount(), 1u);
        EXPECT_EQ(DllCanUnloadNow(), kFalse);
    }
    EXPECT_EQ(DllCanUnloadNow(), kOk);
}

}  // namespace
}  // namespace vornel::library
