// The key sequence every container delivers: the control's previews, the editor's key
// notifications and the typing rule's edit, in one order whatever the toolkit.
#include "control/key_delivery.h"

#include <optional>

#include "control/ostrel.h"
#include "platform/text_editing.h"
#include "runtime/runtime.h"

namespace vornel {
namespace detail {

Keystroke KeystrokeWithoutAsciiCode(std::int16_t keyCode, std::int16_t shift, TextView character) {
    const std::optional<std::uint8_t> code =
        character.size() == 1 ? rt::CharToCode(character.front()) : std::nullopt;
    if (code) {
        return Keystroke{keyCode, shift, static_cast<std::int16_t>(*code), {}};
    }
    const TextView typed = editing::IsWholeCharacter(character) ? character : TextView();
    return Keystroke{keyCode, shift, kNoCodeKeyAscii, typed};
}

}  // namespace detail

void Ostrel::DeliverKey(EditorId id, const Keystroke& key) {
    std::int16_t keyCode = key.keyCode;
    std::int16_t shift = key.shift;
    DeliverKeyDown(id, keyCode, shift);
    if (key.keyAscii) {
        DeliverKeyPress(id, *key.keyAscii, key.typed);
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

void Ostrel::DeliverKeyPress(EditorId id, std::int16_t keyAscii, TextView typed) {
    // The typed character stands in for a code only where there is none.
    if (keyAscii != keystroke::kNoCodeKey || !editing::IsWholeCharacter(typed)) {
        typed = {};
    }
    PreviewKeyPress(keyAscii);
    if (keyAscii == 0) {
        return;
    }
    HandleEditorKeyPress(id, keyAscii, typed);
    if (keyAscii == 0) {
        return;
    }
    // The character the user typed goes in as typed unless a handler changed its code; a code
    // a handler chose stands for its own character.
    const std::optional<char16_t> ofCode = rt::CodeToChar(keyAscii);
    TextView character = ofCode ? TextView(&*ofCode, 1) : TextView();
    if (!typed.empty() && keyAscii == keystroke::kNoCodeKey) {
        character = typed;
    }
    const editing::EditorSnapshot snapshot =
        editing::Snapshot(GetEditor(id), IsMultiLineEditor(id));
    const std::optional<editing::Edit> edit = editing::TypeKey(snapshot, keyAscii, character);
    if (edit) {
        ApplyUserEdit(id, snapshot, *edit, UserEdit::kKey);
    }
}

void Ostrel::DeliverKeyUp(EditorId id, std::int16_t& keyCode, std::int16_t& shift) {
    OnKeyUp(id, keyCode, shift);
}

}  // namespace vornel
