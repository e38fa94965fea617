// What every editor has in common: which of the control's editors it is, its fixed design, its
// selection, and the listener that receives its notifications.
#pragma once

#include <cstdint>

#include "runtime/core_export.h"
#include "runtime/text.h"

namespace vornel {

// The three constituent editors of a control.
enum class EditorId : std::uint8_t {
    kText1Single = 0,  // Text1(0): single-line
    kText1Multi = 1,   // Text1(1): multi-line
    kText2 = 2,        // Text2: right-aligned, for numbers and amounts
};

// Positions count characters (UTF-16 units) from 0.
struct Selection {
    std::int32_t start = 0;
    std::int32_t length = 0;

    friend bool operator==(const Selection&, const Selection&) = default;
};

enum class ScrollBars : std::uint8_t { kNone = 0, kHorizontal = 1, kVertical = 2, kBoth = 3 };
enum class Alignment : std::uint8_t { kLeft = 0, kRight = 1, kCenter = 2 };

// The fixed settings the control gives an editor when it is created.
struct EditorDesign {
    bool multiLine = false;
    ScrollBars scrollBars = ScrollBars::kNone;
    Alignment alignment = Alignment::kLeft;
    bool border = false;
    bool visible = true;
    TextView initialText;
};

// Receives an editor's notifications. Implemented by the control; every call is synchronous and
// runs to completion before the editor goes on. Arguments passed by reference may be changed:
// the editor uses what the listener leaves (a key-press code of 0 drops the key).
class VORNEL_CORE_EXPORT EditorListener {
public:
    // The editor's text was written, by the user or by program (also by the control itself,
    // re-entrantly, from inside its own handlers), even when the text did not change.
    virtual void OnChange(EditorId id) = 0;
    virtual void OnGotFocus(EditorId id) = 0;
    virtual void OnLostFocus(EditorId id) = 0;
    virtual void OnClick(EditorId id) = 0;
    virtual void OnDblClick(EditorId id) = 0;
    // The three key notifications. Containers do not call them one by one: Ostrel::DeliverKey
    // runs them in their order, with the control's own key handling between them.
    virtual void OnKeyDown(EditorId id, std::int16_t& keyCode, std::int16_t& shift) = 0;
    // Before the character is inserted: the code is in the 8-bit character set.
    virtual void OnKeyPress(EditorId id, std::int16_t& keyAscii) = 0;
    virtual void OnKeyUp(EditorId id, std::int16_t& keyCode, std::int16_t& shift) = 0;
    virtual void OnMouseDown(EditorId id, std::int16_t& button, std::int16_t& shift, float& x,
                             float& y) = 0;
    virtual void OnMouseMove(EditorId id, std::int16_t& button, std::int16_t& shift, float& x,
                             float& y) = 0;
    virtual void OnMouseUp(EditorId id, std::int16_t& button, std::int16_t& shift, float& x,
                           float& y) = 0;

protected:
    ~EditorListener() = default;
};

}  // namespace vornel
