// The property page class Text as a created object. Its interface _Text has no members of its
// own: the page is driven by its property-page host, not through late binding.
#include "library/identifiers.h"
#include "library/interfaces.h"
#include "library/objects.h"
#include "library/ref_counted.h"

namespace vornel::library::detail {
namespace {

class TextPageObject final : public Counted<TextPageObject, Dispatch> {
public:
    HResult QueryInterface(const Guid& iid, void** object) override {
        return HandOut<Dispatch>(
            this, iid == kUnknownId || iid == kDispatchId || iid == kTextInterfaceId, object);
    }

    HResult GetIdOfName(TextView, std::int32_t* dispId) override {
        return dispId == nullptr ? kPointer : kUnknownName;
    }
    HResult Invoke(std::int32_t, Access, std::span<const Variant>, Variant*, ErrorInfo*) override {
        return kMemberNotFound;
    }
};

}  // namespace

HResult CreateTextPageObject(const Guid& iid, void** object) {
    return CreateAs<TextPageObject>(iid, object);
}

}  // namespace vornel::library::detail
