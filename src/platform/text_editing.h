// The editing rules every editor widget follows, as pure functions: what a typed key, a cut, a
// copy and a paste do to one editor's text. Every container applies them the same way, so the
// headless editors and the widgets of a real toolkit edit alike; none of them edits by rules of
// its own (see TextEditor).
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

#include "platform/editor_basics.h"
#include "platform/key_codes.h"
#include "runtime/core_export.h"
#include "runtime/text.h"

namespace vornel {
class TextEditor;
}  // namespace vornel

namespace vornel::editing {

// What the rules read of one editor. The views must outlive the call that reads them.
struct EditorSnapshot {
    TextView text;
    // Read through WholeCharacters: clamped to the text, on whole characters.
    Selection selection;
    bool multiLine = false;
    // 0 for no limit.
    std::int32_t maxLength = 0;
    bool locked = false;
    // A password character is set.
    bool password = false;
};

// One change of an editor's text: `length` characters from `start` are replaced by `insert`,
// and the caret then stands just after the inserted text with nothing selected.
struct Edit {
    std::int32_t start = 0;
    std::int32_t length = 0;
    // Views the caller's storage: the typed character, or the text being pasted.
    TextView insert;

    [[nodiscard]] std::int32_t GetCaret() const {
        return start + static_cast<std::int32_t>(insert.size());
    }
    friend bool operator==(const Edit&, const Edit&) = default;
};

// Writes `edit` into `editor` as one text write, which raises the editor's change notification
// once, before this returns.
void ApplyEdit(TextEditor& editor, const Edit& edit);

// ---- Whole characters -----------------------------------------------------------------------
// A character beyond U+FFFF takes two positions (a surrogate pair); no position between the two
// is a place for a caret or a selection's end, so an emoji is never split into two broken
// halves. Positions outside the text are returned as they are.

// One character: one UTF-16 unit that is no surrogate, or one surrogate pair.
[[nodiscard]] VORNEL_CORE_EXPORT bool IsWholeCharacter(TextView text);
// `position`, moved back before the pair when it falls inside one.
[[nodiscard]] constexpr std::int32_t CharacterStart(TextView text, std::int32_t position) {
    return position > 0 && StartsSurrogatePair(text, static_cast<std::size_t>(position - 1))
               ? position - 1
               : position;
}
// `position`, moved forward past the pair when it falls inside one.
[[nodiscard]] constexpr std::int32_t CharacterEnd(TextView text, std::int32_t position) {
    return position > 0 && StartsSurrogatePair(text, static_cast<std::size_t>(position - 1))
               ? position + 1
               : position;
}
// `selection` clamped to the text (a start beyond it is its end, a length beyond it reaches the
// end, negative values are 0) with its start moved back and its end forward to whole
// characters; a caret (nothing selected) inside a pair moves before it.
[[nodiscard]] VORNEL_CORE_EXPORT Selection WholeCharacters(TextView text, Selection selection);

namespace detail {
// WholeCharacters, inline where every typed key reads it (TypeKey).
[[nodiscard]] constexpr Selection WholeCharactersInline(TextView text, Selection selection) {
    const auto size = static_cast<std::int32_t>(text.size());
    const std::int32_t start = std::clamp(selection.start, 0, size);
    const std::int32_t end = start + std::clamp(selection.length, 0, size - start);
    const std::int32_t wholeStart = CharacterStart(text, start);
    // A caret stays a caret: inside a pair it stands before it.
    const std::int32_t wholeEnd = end == start ? wholeStart : CharacterEnd(text, end);
    return Selection{wholeStart, wholeEnd - wholeStart};
}
}  // namespace detail

// ---- Typing ---------------------------------------------------------------------------------

using keys::kBackspace;
using keys::kLineFeed;

// The typing rule: what a key does to the editor once its key-press notifications have
// returned with `keyAscii` (Windows-1252), `character` being the character that code stands
// for (empty when it stands for none). Returns the edit, or nullopt when the key leaves the text
// as it is (and so writes nothing and raises no change notification):
// - a locked editor changes nothing;
// - backspace (8) deletes the selection, else the character before the caret (both units of a
//   surrogate pair; nothing at 0);
// - a line feed (10) inserts itself in a multi-line editor and nothing in a single-line one;
// - every other code below 32, and a code without a character, inserts nothing;
// - a character (one or two units) replaces the selection, unless `maxLength` is above 0 and
//   the text would then be longer than it.
// (Inline: every typed key comes here, and its caller then builds no snapshot nor edit in
// memory for it; about 33 instructions a key in every kind of entry.)
[[nodiscard, gnu::always_inline]] inline std::optional<Edit> TypeKey(const EditorSnapshot& editor,
                                                                     std::int16_t keyAscii,
                                                                     TextView character) {
    if (editor.locked) {
        return std::nullopt;
    }
    const Selection selection = detail::WholeCharactersInline(editor.text, editor.selection);
    if (keyAscii == kBackspace) {
        if (selection.length > 0) {
            return Edit{selection.start, selection.length, {}};
        }
        if (selection.start == 0) {
            return std::nullopt;
        }
        const std::int32_t previous = CharacterStart(editor.text, selection.start - 1);
        return Edit{previous, selection.start - previous, {}};
    }
    if (keyAscii == kLineFeed) {
        if (!editor.multiLine) {
            return std::nullopt;
        }
        character = u"\n";
    } else if (keyAscii < 32 || character.empty()) {
        return std::nullopt;  // a control character, or a code without a character
    }
    const auto newLength = static_cast<std::int32_t>(editor.text.size()) - selection.length +
                           static_cast<std::int32_t>(character.size());
    if (editor.maxLength > 0 && newLength > editor.maxLength) {
        return std::nullopt;
    }
    return Edit{selection.start, selection.length, character};
}

// ---- Inserting -------------------------------------------------------------------------------

// What of `insert` fits in place of the editor's selection: all of it when `maxLength` is 0,
// else its longest start (never ending inside a surrogate pair) with which the text is not
// longer than `maxLength`; nothing when the text is that long already without the selection.
// Pastes and the host's SelText are cut to it, as text boxes cut what they are given.
[[nodiscard]] TextView FitToMaxLength(const EditorSnapshot& editor, TextView insert);

// ---- Clipboard actions ----------------------------------------------------------------------

// What Ctrl+X or Ctrl+C does: the text the clipboard receives (nullopt: the clipboard keeps
// what it holds) and the edit of the editor (nullopt: the text stays as it is). `copied` views
// the snapshot's text: put it on the clipboard before applying the edit.
struct ClipboardOutcome {
    std::optional<TextView> copied;
    std::optional<Edit> edit;
};

// Cut: the selected text goes to the clipboard and is removed, leaving the caret where it
// began. A locked editor only copies. With a password character set, cut does nothing at all:
// the secret neither reaches the clipboard nor is lost from the field.
[[nodiscard]] ClipboardOutcome Cut(const EditorSnapshot& editor);
// Copy: the selected text goes to the clipboard (unless a password character is set); an empty
// selection puts an empty text. The editor is left as it is.
[[nodiscard]] ClipboardOutcome Copy(const EditorSnapshot& editor);
// Paste: `pasted` (the clipboard's text, empty when it holds none), cut to what fits
// (FitToMaxLength), replaces the selection, leaving the caret after it. A locked editor changes
// nothing (nullopt).
[[nodiscard]] std::optional<Edit> Paste(const EditorSnapshot& editor, TextView pasted);

}  // namespace vornel::editing
