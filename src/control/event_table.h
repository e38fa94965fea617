// The control's published events as data: one row per event, in the published order, with its
// identifier, name, parameters and description. The rows are the only place where an event's
// name is written.
//
// Using the table:
//
//     for (const EventRow& row : Events()) { ... }         // every event, in published order
//     const EventRow& change = GetEvent(EventId::Change);  // one event, by its identifier
//     const EventRow* row = FindEvent(u"keypress");        // by name, ASCII case ignored
//     const EventRow* byId = FindEvent(std::int32_t{4});   // by DISPID
//
// GetEvent is an index into the table; FindEvent walks the rows and is for callers that start
// from a name or a number (scripts, a container's event sink).
#pragma once

#include <cstdint>
#include <span>

#include "control/property_table.h"
#include "runtime/core_export.h"
#include "runtime/text.h"

namespace vornel {

// An event's identifier is its DISPID, the number it is raised under.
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
// How many events the control publishes.
inline constexpr std::size_t kEventCount = 16;

// One published event: what the type description, the host's handlers and the scripting host
// know of it.
struct EventRow {
    EventId id;           // the event itself
    std::int32_t dispId;  // the published identifier
    TextView name;        // the published spelling
    // In the published order; every one is passed by reference, so the host's handler may
    // change it and the control reads it back.
    std::span<const Parameter> parameters;
    TextView helpString;  // the published description; empty for none
    bool raised;          // false for the drag-and-drop events, published but never raised
};

// Every event, in published order.
[[nodiscard]] VORNEL_CORE_EXPORT std::span<const EventRow> Events();
[[nodiscard]] VORNEL_CORE_EXPORT const EventRow& GetEvent(EventId id);
// By name (compared as member names are, see FindMember) or by DISPID; null when there is none.
[[nodiscard]] VORNEL_CORE_EXPORT const EventRow* FindEvent(TextView name);
[[nodiscard]] VORNEL_CORE_EXPORT const EventRow* FindEvent(std::int32_t dispId);

}  // namespace vornel
