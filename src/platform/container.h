// The control container: what the control needs of the form (or designer) it lives on.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "platform/object.h"
#include "platform/text_editor.h"
#include "runtime/core_export.h"
#include "runtime/locale.h"
#include "runtime/text.h"
#include "runtime/variant.h"

namespace vornel {

class Clipboard;
class SettingsStore;

// A published member of the control (a property or method), as the control identifies it; its
// values and their names and DISPIDs are the control's property table (control/property_table.h).
enum class MemberId : std::uint8_t;

// Units of the control's own scale (twips).
struct Size {
    // The width and the height.
    std::int32_t width = 0;
    std::int32_t height = 0;

    friend bool operator==(const Size&, const Size&) = default;
};

// Everything the container offers the control. All calls arrive and return on the container's
// single user-interface thread.
class VORNEL_CORE_EXPORT Container {
public:
    virtual ~Container() = default;

    // Creates one of the control's editors, laid over the control, with its fixed settings; its
    // notifications go to `listener`. Called three times while the control is constructed.
    [[nodiscard]] virtual std::unique_ptr<TextEditor> CreateEditor(EditorId id,
                                                                   const EditorDesign& design,
                                                                   EditorListener& listener) = 0;

    // Raises an event to the host. The host's handler runs before the call returns; what it
    // writes into `args` (passed by reference) is what the control reads afterwards. `dispId`
    // and `name` are the event's published identifier and name.
    virtual void RaiseEvent(std::int32_t dispId, TextView name, std::span<Variant> args) = 0;

    // Marks the instance modified: property `member` changed.
    virtual void PropertyChanged(MemberId member) = 0;

    // Ambient.UserMode: true at run time, false at design time. Read afresh on every call.
    [[nodiscard]] virtual bool GetUserMode() const = 0;
    // Ambient.Font.
    [[nodiscard]] virtual std::shared_ptr<Font> GetAmbientFont() const = 0;
    // The user's number conventions. Read afresh on every call.
    [[nodiscard]] virtual Locale GetLocale() const = 0;

    // The extender's Name, or nullopt for a container that names no instance.
    [[nodiscard]] virtual std::optional<Text> GetExtenderName() const = 0;
    // The extender's ToolTipText: the tooltip the host gave the control.
    [[nodiscard]] virtual Text GetExtenderToolTipText() const = 0;

    // The control's inner (scale) width and height, in its own units.
    [[nodiscard]] virtual Size GetInnerSize() const = 0;

    // Shows the library's about dialog modally, loaded afresh for this call, and returns when
    // the user has closed it.
    virtual void ShowAboutBox() = 0;

    // Gives the keyboard focus to the control's editor `id`, which the control now shows, from
    // the one of its editors that has it (and which it hides): as a move of the user's, that
    // editor's focus-lost notification runs, then `id`'s focus-gained one, before this returns;
    // a runtime error they raise is the container's to catch, as for any focus notification.
    // The control calls it only while one of its editors has the focus.
    virtual void MoveFocus(EditorId id) = 0;

    // The clipboard the control's cut, copy and paste use.
    [[nodiscard]] virtual Clipboard& GetClipboard() = 0;
    // The per-user settings store the currency rates are read from.
    [[nodiscard]] virtual const SettingsStore& GetSettingsStore() const = 0;
};

}  // namespace vornel
