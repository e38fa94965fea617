// The control's published events, with the identifiers they are raised under.
#pragma once

#include <cstdint>

#include "runtime/text.h"

namespace vornel {

enum class EventId : std::int32_t {
    Click = 1,
    DblClick = 2,
    KeyDown = 3,
    KeyPress = 4,
    KeyUp = 5,
    MouseDown = 6,
    MouseMove = 7,
    MouseUp = 8,
    Change = 9,
    OLEStartDrag = 10,
    OLESetData = 11,
    OLEGiveFeedback = 12,
    OLEDragOver = 13,
    OLEDragDrop = 14,
    OLECompleteDrag = 15,
    ValidateError = 16,
};

// The published name of an event ("KeyPress").
[[nodiscard]] TextView EventName(EventId id);

}  // namespace vornel
