// What a host that drives OstrelFields by script sees of them: every event and notification
// with its published name, before the item emits its signals.
#pragma once

#include <cstdint>
#include <span>

#include "control/property_table.h"
#include "runtime/text.h"
#include "runtime/variant.h"

class QDialog;

namespace Vornel {
class OstrelField;
}

namespace vornel {
class RuntimeError;
}

namespace vornel::quick {

class FieldObserver {
public:
    // The control raised an event. What the observer writes into the arguments is what the
    // signal's handlers, and then the control, see.
    virtual void OnEvent(Vornel::OstrelField& field, std::int32_t dispId, TextView name,
                         std::span<Variant> args) = 0;
    virtual void OnPropertyChanged(Vornel::OstrelField& field, MemberId member) = 0;
    // A runtime error reported instead of thrown; errorOccurred follows.
    virtual void OnError(Vornel::OstrelField& field, const RuntimeError& error) = 0;
    // The about dialog, about to be shown modally: true when the observer closed it itself.
    virtual bool OnAboutBox(Vornel::OstrelField& field, QDialog& dialog) = 0;

protected:
    ~FieldObserver() = default;
};

}  // namespace vornel::quick
