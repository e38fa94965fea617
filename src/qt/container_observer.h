// What a host that drives OstrelWidgets by script sees of them: every event and notification
// with its published name, before the widget emits its signals.
#pragma once

#include <cstdint>
#include <span>

#include "control/property_table.h"
#include "runtime/text.h"
#include "runtime/variant.h"

class QDialog;

namespace Vornel {
class OstrelWidget;
}

namespace vornel {
class RuntimeError;
}

namespace vornel::qt {

class ContainerObserver {
public:
    // The control raised an event. The arguments are passed by reference: what the observer
    // writes into them is what the signal's slots, and then the control, see.
    virtual void OnEvent(Vornel::OstrelWidget& widget, std::int32_t dispId, TextView name,
                         std::span<Variant> args) = 0;
    virtual void OnPropertyChanged(Vornel::OstrelWidget& widget, MemberId member) = 0;
    // A runtime error the control raised in a notification that has no caller (a key, a focus
    // change), reported instead of thrown; errorOccurred follows.
    virtual void OnError(Vornel::OstrelWidget& widget, const RuntimeError& error) = 0;
    // The about dialog, loaded and about to be shown modally. Returns true when the observer
    // closed it itself (a script reads it instead of a user), false to show it.
    virtual bool OnAboutBox(Vornel::OstrelWidget& widget, QDialog& dialog) = 0;

protected:
    ~ContainerObserver() = default;
};

}  // namespace vornel::qt
