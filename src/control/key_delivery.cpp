// The key sequence every container delivers: the control's previews, the editor's key
// notifications and the typing rule's edit, in one order whatever the toolkit.
#include "control/key_delivery.h"

#include <optional>

#include "control/ostrel.h"
#include "platform/text_editing.h"
#include "runtime/runtime.h"

namespace vornel {

void Ostrel::DeliverKey(EditorId id, const Keystroke& key) {
    std::int16_t keyCode = key.keyCode;
    std::int16_t shift = key.shift;
    DeliverKeyDown(id, keyCode, shift);
    if (key.keyAscii) {
        DeliverKeyPress(id, *key.keyAscii);
    }
    // Key-up reports the key as it went down, whatever the host made of the key-down.
    std::int16_t upCode = key.keyCode;
    std::int16_t upShift = key.shift;
    DeliverKeyUp(id, upCode, upShift);
}

void Ostrel::DeliverKeyDown(EditorId id, std::int16_t& keyCode, std::int16_t& shift) {
    PreviewKeyDown(keyCode, shift);
    OnKeyDown(id, keyCode, shift);
}

void Ostrel::DeliverKeyPress(EditorId id, std::int16_t keyAscii) {
    PreviewKeyPress(keyAscii);
    if (keyAscii == 0) {
        return;
    }
    OnKeyPress(id, keyAscii);
    if (keyAscii == 0) {
        return;
    }
    const std::optional<char16_t> character = rt::CodeToChar(keyAscii);
    const TextView typed = character ? TextView(&*character, 1) : TextView();
    const editing::EditorSnapshot snapshot =
        editing::Snapshot(GetEditor(id), IsMultiLineEditor(id));
    const std::optional<editing::Edit> edit = editing::TypeKey(snapshot, keyAscii, typed);
    if (edit) {
        ApplyUserEdit(id, snapshot, *edit, UserEdit::kKey);
    }
}

void Ostrel::DeliverKeyUp(EditorId id, std::int16_t& keyCode, std::int16_t& shift) {
    OnKeyUp(id, keyCode, shift);
}

}  // namespace vornel
