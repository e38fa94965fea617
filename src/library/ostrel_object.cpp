// The control as a created object: its site, its dispatch interface and its event source.
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "control/ostrel.h"
#include "library/dispatch.h"
#include "library/identifiers.h"
#include "library/interfaces.h"
#include "library/objects.h"
#include "library/ref_counted.h"
#include "platform/container.h"
#include "runtime/runtime_error.h"

namespace vornel::library::detail {
namespace {

// Uses a member, turning a runtime error into the call's failure status.
HResult InvokeMember(Ostrel& control, const MemberRow& member, Access access,
                     std::span<const Variant> args, const Locale& locale, Variant* result,
                     ErrorInfo* error) {
    // Failures leave as a status here: a member that raises error 13, for example, returns
    // kException with 13 in the code of `*error`, while running out of memory gives its own status
    // and leaves `*error` untouched.
    try {
        Variant value = library::Invoke(control, member, access, args, locale);
        // Reached only when the member succeeded, so a failed call leaves the caller's `*result`
        // as it was.
        if (result != nullptr) {
            *result = std::move(value);
        }
        return kOk;
    } catch (const RuntimeError& e) {
        if (error != nullptr) {
            *error = ErrorInfo{e.GetNumber(), Utf8ToText(e.what())};
        }
        return kException;
    } catch (const std::bad_alloc&) {
        return kOutOfMemory;
    }
}

// The control is created on the object itself as its container: every call goes on to the
// site, and events go to the site and then to the connected sinks.
class OstrelObject final : public Counted<OstrelObject, ControlObject>, private Container {
public:
    HResult QueryInterface(const Guid& iid, void** object) override {
        // Either identifier of the dispatch interface gives the current one.
        const bool known = iid == kUnknownId || iid == kDispatchId || iid == kControlObjectId ||
                           iid == kOstrelInterfaceId || iid == kOstrelEarlierInterfaceId;
        // One ControlObject pointer serves all five identifiers, because ControlObject derives
        // from Dispatch and Dispatch from Unknown.
        return HandOut<ControlObject>(this, known, object);
    }

    HResult GetIdOfName(TextView name, std::int32_t* dispId) override {
        if (dispId == nullptr) {
            return kPointer;
        }
        // The lookup needs no control, so names can be resolved before the site is set.
        const MemberRow* member = FindMember(name);
        if (member == nullptr) {
            return kUnknownName;
        }
        *dispId = member->dispId;
        return kOk;
    }

    HResult Invoke(std::int32_t dispId, Access access, std::span<const Variant> args,
                   Variant* result, ErrorInfo* error) override {
        // m_control exists only after SetClientSite succeeded, so this test also covers the use of
        // m_site below.
        if (!m_control) {
            return kUnexpected;
        }
        const MemberRow* member = FindMember(dispId);
        if (member == nullptr) {
            return kMemberNotFound;
        }
        // The locale is asked of the site at each call, so argument conversions follow the one it
        // reports at that moment.
        return InvokeMember(*m_control, *member, access, args, m_site->GetLocale(), result, error);
    }

    HResult SetClientSite(Container* site) override {
        if (site == nullptr) {
            return kPointer;
        }
        if (m_site != nullptr) {
            return kUnexpected;
        }
        // Must come before the control is built: the control gets this object as its container,
        // and a call it makes while being constructed is forwarded through m_site.
        m_site = site;
        try {
            m_control = std::make_unique<Ostrel>(static_cast<Container&>(*this));
        } catch (const std::bad_alloc&) {
            // Without this reset, a retry after the failure would be refused with kUnexpected as a
            // second site.
            m_site = nullptr;
            return kOutOfMemory;
        }
        return kOk;
    }

    HResult FindConnectionPoint(const Guid& iid, EventSource** source) override {
        if (source == nullptr) {
            return kPointer;
        }
        *source = nullptr;
        if (iid != kOstrelEventsId && iid != kOstrelEarlierEventsId) {
            return kNoConnection;
        }
        *source = &m_events;
        // This counts on the control object itself, so a host that holds only the event source
        // still keeps the whole control alive.
        m_events.AddRef();
        return kOk;
    }

    Ostrel* GetControl() override { return m_control.get(); }

private:
    // The connection point: shares the control's reference count.
    class Events final : public EventSource {
    public:
        explicit Events(OstrelObject& owner) : m_owner(owner) {}

        HResult QueryInterface(const Guid& iid, void** object) override {
            return HandOut<EventSource>(this, iid == kUnknownId || iid == kEventSourceId, object);
        }
        // The event source is a member of its owner and has no lifetime of its own; giving back
        // its last reference can delete the owner and this object with it.
        std::uint32_t AddRef() override { return m_owner.AddRef(); }
        std::uint32_t Release() override { return m_owner.Release(); }

        HResult Advise(EventSink* sink, std::uint32_t* cookie) override {
            if (sink == nullptr || cookie == nullptr) {
                return kPointer;
            }
            *cookie = ++m_lastCookie;
            // Cookies count up from 1 and a removed one is not handed out again: connect two sinks
            // (1, 2), disconnect 1, and the next gets 3. A sink connected twice has two entries
            // and receives each event twice.
            m_sinks.push_back({*cookie, sink});
            return kOk;
        }
        HResult Unadvise(std::uint32_t cookie) override {
            for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
                if (it->cookie == cookie) {
                    // Erasing keeps the remaining sinks in connection order. The iterator is
                    // invalid afterwards, so the loop must end here.
                    m_sinks.erase(it);
                    return kOk;
                }
            }
            return kNoConnection;
        }

        void Raise(std::int32_t dispId, std::span<Variant> args) const {
            // A handler may disconnect sinks: walk a copy.
            const std::vector<Connection> sinks = m_sinks;
            // All sinks get the same `args`, so each sees what the earlier ones left there, and
            // the last change is what the control reads back.
            for (const Connection& connection : sinks) {
                connection.sink->OnEvent(dispId, args);
            }
        }

    private:
        struct Connection {
            std::uint32_t cookie;
            // Not owned: the host keeps the sink alive while it is connected.
            EventSink* sink;
        };
        OstrelObject& m_owner;
        std::vector<Connection> m_sinks;
        std::uint32_t m_lastCookie = 0;
    };

    // Container: the site's, events also to the sinks.
    [[nodiscard]] std::unique_ptr<TextEditor> CreateEditor(EditorId id, const EditorDesign& design,
                                                           EditorListener& listener) override {
        return m_site->CreateEditor(id, design, listener);
    }
    void RaiseEvent(std::int32_t dispId, TextView name, std::span<Variant> args) override {
        // The site goes first, so the sinks see the arguments as the site left them.
        m_site->RaiseEvent(dispId, name, args);
        m_events.Raise(dispId, args);
    }
    void PropertyChanged(MemberId member) override { m_site->PropertyChanged(member); }
    [[nodiscard]] bool GetUserMode() const override { return m_site->GetUserMode(); }
    [[nodiscard]] std::shared_ptr<Font> GetAmbientFont() const override {
        return m_site->GetAmbientFont();
    }
    [[nodiscard]] Locale GetLocale() const override { return m_site->GetLocale(); }
    [[nodiscard]] std::optional<Text> GetExtenderName() const override {
        return m_site->GetExtenderName();
    }
    [[nodiscard]] Text GetExtenderToolTipText() const override {
        return m_site->GetExtenderToolTipText();
    }
    [[nodiscard]] Size GetInnerSize() const override { return m_site->GetInnerSize(); }
    void ShowAboutBox() override { m_site->ShowAboutBox(); }
    void MoveFocus(EditorId id) override { m_site->MoveFocus(id); }
    [[nodiscard]] Clipboard& GetClipboard() override { return m_site->GetClipboard(); }
    [[nodiscard]] const SettingsStore& GetSettingsStore() const override {
        return m_site->GetSettingsStore();
    }

    // Not owned. Null until SetClientSite, and the forwarding methods above use it unchecked,
    // since only the control, built after it is set, calls them.
    Container* m_site = nullptr;
    Events m_events{*this};
    // Last, so that the control (and its editors) go before the event source and the site.
    std::unique_ptr<Ostrel> m_control;
};

}  // namespace

HResult CreateOstrelObject(const Guid& iid, void** object) {
    return CreateAs<OstrelObject>(iid, object);
}

}  // namespace vornel::library::detail
