/*
 * Turns an event identifier into its published name by position in a list kept in EventId order.
 */
#include "control/events.h"

#include <array>

namespace vornel {

TextView EventName(EventId id) {
    static constexpr std::array<TextView, 16> kNames{
        u"Click",       u"DblClick",     u"KeyDown",         u"KeyPress",
        u"KeyUp",       u"MouseDown",    u"MouseMove",       u"MouseUp",
        u"Change",      u"OLEStartDrag", u"OLESetData",      u"OLEGiveFeedback",
        u"OLEDragOver", u"OLEDragDrop",  u"OLECompleteDrag", u"ValidateError",
    };
    // Id 4 gives index 3, KeyPress; 0 wraps to a huge index and yields an empty view.
    const auto index = static_cast<std::size_t>(id) - 1;
    return index < kNames.size() ? kNames[index] : TextView{};
}

}  // namespace vornel
