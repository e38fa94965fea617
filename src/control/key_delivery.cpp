// The key sequence every container delivers: the control's previews, the editor's key
// notifications, the editor's own keys and the typing rule's edit, in one order whatever the
// toolkit; and the coding of the characters a key types.
#include "control/key_delivery.h"

#include <optional>
#include <span>
#include <utility>

#include "control/ostrel.h"
#include "platform/editor_model.h"
#include "platform/key_codes.h"
#include "platform/text_editing.h"
#include "runtime/ascii.h"
#include "runtime/runtime.h"

namespace vornel {
namespace {

using keys::kAltMask;
using keys::kBackspaceKey;
using keys::kCtrlMask;
using keys::kEnterKey;
using keys::kKeypadDecimalKey;
constexpr char16_t kDeleteCharacter = u'\x7f';
constexpr char16_t kFirstPrintable = u' ';
constexpr char16_t kPoint = u'.';

}  // namespace

std::optional<CodedCharacter> CodeTypedCharacter(const Keystroke& key, TextView character,
                                                 bool numbers) {
    const char16_t c = character.front();
    if (character.size() == 1 && c < 0x80) {
        if (c == kDeleteCharacter) {
            // Some toolkits send it with Delete (which types nothing) and with Ctrl+Backspace.
            if (key.keyCode != kBackspaceKey) {
                return std::nullopt;
            }
            return CodedCharacter{kBackspaceKey, {}};
        }
        const bool ctrl = (key.shift & kCtrlMask) != 0 && (key.shift & kAltMask) == 0;
        if (ctrl && key.keyCode == kEnterKey && c == u'\r') {
            return CodedCharacter{keys::kLineFeed, {}};
        }
        // Ctrl with a letter types its control character (Ctrl+V is 22), also where the toolkit
        // gives the letter itself.
        if (ctrl && key.keyCode >= 'A' && key.keyCode <= 'Z' &&
            (c == key.keyCode || c == key.keyCode + ('a' - 'A'))) {
            return CodedCharacter{keys::ControlCharacterOf(key.keyCode), {}};
        }
        if (numbers && key.keyCode == kKeypadDecimalKey) {
            return CodedCharacter{kPoint, {}};
        }
        return CodedCharacter{static_cast<std::int16_t>(c), {}};
    }
    if (numbers && key.keyCode == kKeypadDecimalKey) {
        // The keypad's decimal key is the decimal point in numbers, as on its label.
        return CodedCharacter{kPoint, {}};
    }
    const std::int16_t code = CharacterCode(character);
    return CodedCharacter{code, code == kNoCodeKeyAscii ? character : TextView()};
}

namespace {

// Whether the key types any character at all.
[[nodiscard]] bool TypesCharacter(const Keystroke& key) {
    if (key.keyAscii) {
        return true;
    }
    return !key.typed.empty() && !(key.typed.size() == 1 && key.typed.front() == kDeleteCharacter &&
                                   key.keyCode != kBackspaceKey);
}

[[nodiscard]] std::size_t CharacterLength(TextView text, std::size_t i) {
    return StartsSurrogatePair(text, i) ? 2 : 1;
}

}  // namespace

namespace detail {

std::int16_t CharacterCodeBeyondAscii(TextView character) {
    if (character.size() == 1) {
        if (const std::optional<std::uint8_t> code = rt::CharToCode(character.front())) {
            return static_cast<std::int16_t>(*code);
        }
    }
    return kNoCodeKeyAscii;
}

}  // namespace detail

// Every edit of the user is recorded in the undo history and written here; inline where a typed
// key writes its edit, about 13 instructions a typed key.
[[gnu::always_inline]] inline void Ostrel::ApplyUserEditInline(
    EditorId id, const editing::EditorSnapshot& before, const editing::Edit& edit, UserEdit kind) {
    if (before.password) {
        m_undo.Clear();  // no earlier state of a password is kept
    } else if (m_state.Editing) {
        // Only while the user edits: keys that reach a field while no editor has the focus
        // change what it shows but not its value, which is no step to undo.
        m_undo.Record(id, before.text, before.selection, edit, kind);
    }
    GetEditor(id).GetModel().Apply(edit);
}

void Ostrel::ApplyUserEdit(EditorId id, const editing::EditorSnapshot& before,
                           const editing::Edit& edit, UserEdit kind) {
    ApplyUserEditInline(id, before, edit, kind);
}

// The editor's key-press: bypass keys, the filter, KeyPress, then the direct change handling.
// (Here, inline in DeliverKeyPress and OnKeyPress, its only callers: about 14 instructions a
// typed key.)
[[gnu::always_inline]] inline void Ostrel::HandleEditorKeyPress(EditorId id, std::int16_t& keyAscii,
                                                                TextView typed) {
    // Backspace and line feed are neither filtered nor followed by the direct change handling.
    if (keyAscii == keys::kBackspace || keyAscii == keys::kLineFeed) {
        Variant arg{keyAscii};
        Raise(EventId::KeyPress, std::span<Variant>(&arg, 1));
        keyAscii = ReadBackInteger(arg);
        return;
    }
    // A character without an 8-bit code is judged as itself, not as the "?" it travels as. What
    // is typed most passes its rules as itself whatever the rest of the context, without a call
    // (about 50 instructions a key): a digit in numbers and dates (and kAny), a printable ASCII
    // character in Alpha while every character is authorised.
    const KeyRule rule = m_state.Behaviour().keys;
    const bool passes =
        typed.empty() && (rule == KeyRule::kAlpha ? keyAscii >= u' ' && keyAscii < u'\x7f' &&
                                                        m_state.AuthorizedChars.empty()
                                                  : ascii::IsDigit(keyAscii));
    if (!passes) {
        keyAscii = JudgeTypedKey(keyAscii, typed);
    }
    if (keyAscii == 0) {
        return;
    }
    {
        Variant arg{keyAscii};
        Raise(EventId::KeyPress, std::span<Variant>(&arg, 1));
        keyAscii = ReadBackInteger(arg);
    }
    // Runs whatever the host left in KeyAscii, on the text before the editor inserts the key;
    // the editor's own change notification follows the insertion.
    HandleChange(id);
}

void Ostrel::OnKeyPress(EditorId id, std::int16_t& keyAscii) {
    HandleEditorKeyPress(id, keyAscii, {});
}

// The key-press preview: the character a clipboard key produces is the control's, and a line
// feed is dropped in single-line mode. (Here, beside its one caller, at every typed key.)
void Ostrel::PreviewKeyPress(std::int16_t& keyAscii) {
    const std::int16_t pending = std::exchange(m_pendingClipboardChar, 0);
    if (pending != 0 && keyAscii == pending) {
        keyAscii = 0;  // the clipboard key's own character: handled, not a refused key
        return;
    }
    if (keyAscii == keys::kLineFeed && m_state.EditorIndex == 0) {
        keyAscii = 0;
    }
}

// Inline in the usual key's delivery, where its arguments are known (no character without a
// code, no Ctrl+Backspace): about 42 instructions a typed key in every kind of entry.
[[gnu::always_inline]] inline void Ostrel::DeliverKeyPressInline(EditorId id, std::int16_t keyAscii,
                                                                 TextView typed, bool wordBack) {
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
    const EditorModel& model = GetEditor(id).GetModel();
    if (wordBack && keyAscii == editing::kBackspace) {
        // Ctrl+Backspace: the word before the caret goes, as backspace takes a character (and
        // in the same run of the history).
        if (const std::optional<editing::Edit> edit =
                model.DeletionFor(EditorKey::kDeleteWordBack)) {
            ApplyUserEdit(id, model.Snapshot(), *edit, UserEdit::kKey);
        }
        return;
    }
    // The character the user typed goes in as typed unless a handler changed its code; a code
    // a handler chose stands for its own character (printable ASCII, the usual key, is itself).
    const std::optional<char16_t> ofCode =
        keyAscii >= u' ' && keyAscii < u'\x7f' && typed.empty()
            ? std::optional<char16_t>(static_cast<char16_t>(keyAscii))
            : rt::CodeToChar(keyAscii);
    TextView character = ofCode ? TextView(&*ofCode, 1) : TextView();
    if (!typed.empty() && keyAscii == keystroke::kNoCodeKey) {
        character = typed;
    }
    const editing::EditorSnapshot snapshot = model.Snapshot();
    const std::optional<editing::Edit> edit = editing::TypeKey(snapshot, keyAscii, character);
    if (edit) {
        ApplyUserEditInline(id, snapshot, *edit, UserEdit::kKey);
    }
}

void Ostrel::DeliverKeyPress(EditorId id, std::int16_t keyAscii, TextView typed, bool wordBack) {
    DeliverKeyPressInline(id, keyAscii, typed, wordBack);
}

// An editor's key event, forwarded to the host; what it leaves is written back. Inline where the
// usual key is delivered, its arguments in a plain array (no call to destroy them): about 49
// instructions a typed key in every kind of entry.
[[gnu::always_inline]] inline void Ostrel::ForwardKeyEventInline(EventId id, std::int16_t& keyCode,
                                                                 std::int16_t& shift) {
    Variant args[2] = {Variant{keyCode}, Variant{shift}};
    Raise(id, args);
    keyCode = ReadBackInteger(args[0]);
    shift = ReadBackInteger(args[1]);
}

void Ostrel::ForwardKeyEvent(EventId id, std::int16_t& keyCode, std::int16_t& shift) {
    ForwardKeyEventInline(id, keyCode, shift);
}

void Ostrel::DeliverKey(EditorId id, const Keystroke& key) {
    std::int16_t keyCode = key.keyCode;
    std::int16_t shift = key.shift;
    if (!key.keyAscii && key.typed.size() == 1 && key.typed.front() >= kFirstPrintable &&
        key.typed.front() < kDeleteCharacter && (shift & (kCtrlMask | kAltMask)) == 0 &&
        keyCode != kKeypadDecimalKey) {
        // A printable ASCII character typed on its own, the usual key: it has no meaning of the
        // editor's own, the key preview has nothing to do with it but to forget a clipboard
        // key's character, and it is its own code. The steps below, without their choices (KeyDown
        // and KeyUp forwarded as OnKeyDown and OnKeyUp forward them).
        m_pendingClipboardChar = 0;
        ForwardKeyEventInline(EventId::KeyDown, keyCode, shift);
        DeliverKeyPressInline(id, static_cast<std::int16_t>(key.typed.front()), {}, false);
        std::int16_t upCode = key.keyCode;
        std::int16_t upShift = key.shift;
        ForwardKeyEventInline(EventId::KeyUp, upCode, upShift);
        return;
    }
    const bool types = TypesCharacter(key);
    // A key that types without Ctrl, the usual key, has no meaning of the editor's own.
    const EditorKeyMeaning meaning = types && (shift & kCtrlMask) == 0
                                         ? EditorKeyMeaning{}
                                         : MeaningOfKey(keyCode, shift, types);
    DeliverKeyDown(id, keyCode, shift, meaning);
    // The editor's own keys act after the host's KeyDown, unless it set KeyCode to 0.
    if (keyCode != 0 && meaning.key != EditorKey::kNone) {
        RunEditorKey(id, meaning);
    }
    const bool wordBack = meaning.key == EditorKey::kDeleteWordBack;
    if (key.keyAscii) {
        DeliverKeyPress(id, *key.keyAscii, key.typed, wordBack);
    } else {
        const bool numbers =
            key.keyCode == kKeypadDecimalKey && m_state.Behaviour().keys == KeyRule::kNumber;
        for (std::size_t i = 0; i < key.typed.size(); i += CharacterLength(key.typed, i)) {
            const TextView character = key.typed.substr(i, CharacterLength(key.typed, i));
            if (const std::optional<CodedCharacter> coded =
                    CodeTypedCharacter(key, character, numbers)) {
                DeliverKeyPress(id, coded->code, coded->character, wordBack);
            }
        }
    }
    // Key-up reports the key as it went down, whatever the host made of the key-down.
    std::int16_t upCode = key.keyCode;
    std::int16_t upShift = key.shift;
    OnKeyUp(id, upCode, upShift);
}

void Ostrel::DeliverKeyDown(EditorId id, std::int16_t& keyCode, std::int16_t& shift,
                            const EditorKeyMeaning& meaning) {
    PreviewKeyDown(keyCode, shift, meaning);
    OnKeyDown(id, keyCode, shift);
}

void Ostrel::RunEditorKey(EditorId id, const EditorKeyMeaning& meaning) {
    if (IsCaretMove(meaning.key)) {
        GetEditor(id).GetModel().MoveCaret(meaning.key, meaning.extend);
        return;
    }
    if (meaning.key != EditorKey::kDeleteNext && meaning.key != EditorKey::kDeleteWordNext) {
        return;
    }
    const EditorModel& model = GetEditor(id).GetModel();
    if (const std::optional<editing::Edit> edit = model.DeletionFor(meaning.key)) {
        ApplyUserEdit(id, model.Snapshot(), *edit, UserEdit::kDelete);
    }
}

}  // namespace vornel
