/*
 * Works out what cut, copy and paste do to an editor, from a snapshot and without changing
 * anything; ApplyEdit is the step that writes an edit, through the editor's model. The selection
 * is first brought to whole characters, so that no surrogate pair is split. A password blocks cut
 * and copy, a lock blocks edits.
 */
#include "platform/text_editing.h"

#include <algorithm>

#include "platform/text_editor.h"

namespace vornel::editing {
namespace {

[[nodiscard]] Selection Clamped(const EditorSnapshot& editor) {
    return WholeCharacters(editor.text, editor.selection);
}

[[nodiscard]] TextView Selected(const EditorSnapshot& editor, Selection selection) {
    return editor.text.substr(static_cast<std::size_t>(selection.start),
                              static_cast<std::size_t>(selection.length));
}

[[nodiscard]] Edit ReplaceSelection(Selection selection, TextView insert) {
    return Edit{selection.start, selection.length, insert};
}

}  // namespace

bool IsWholeCharacter(TextView text) {
    // Two elements count only as a surrogate pair; empty text and a lone surrogate are refused.
    if (text.size() == 2) {
        return StartsSurrogatePair(text, 0);
    }
    return text.size() == 1 && (text.front() < 0xD800 || text.front() > 0xDFFF);
}

Selection WholeCharacters(TextView text, Selection selection) {
    return detail::WholeCharactersInline(text, selection);
}

void ApplyEdit(TextEditor& editor, const Edit& edit) {
    editor.GetModel().Apply(edit);
}

TextView FitToMaxLength(const EditorSnapshot& editor, TextView insert) {
    if (editor.maxLength <= 0) {
        return insert;
    }
    const Selection selection = Clamped(editor);
    const std::int64_t kept = std::ssize(editor.text) - selection.length;
    // The selected text makes room, as it will be replaced: limit 10, 8 characters and 3 selected
    // leave 5. Text already over the limit leaves 0, not a negative room.
    const std::int64_t room = std::max<std::int64_t>(editor.maxLength - kept, 0);
    if (std::ssize(insert) <= room) {
        return insert;
    }
    auto cut = static_cast<std::size_t>(room);
    if (cut > 0 && StartsSurrogatePair(insert, cut - 1)) {
        --cut;  // the pair goes whole or not at all
    }
    return insert.substr(0, cut);
}

ClipboardOutcome Cut(const EditorSnapshot& editor) {
    // Password boxes refuse cut as they refuse copy: removing the secret without keeping it
    // anywhere would lose it.
    if (editor.password) {
        return {};
    }
    const Selection selection = Clamped(editor);
    ClipboardOutcome outcome;
    outcome.copied = Selected(editor, selection);
    // A locked editor still gives its selection to the clipboard, so cut then acts as copy.
    if (!editor.locked) {
        outcome.edit = ReplaceSelection(selection, {});
    }
    return outcome;
}

ClipboardOutcome Copy(const EditorSnapshot& editor) {
    ClipboardOutcome outcome;
    if (!editor.password) {
        outcome.copied = Selected(editor, Clamped(editor));
    }
    return outcome;
}

std::optional<Edit> Paste(const EditorSnapshot& editor, TextView pasted) {
    if (editor.locked) {
        return std::nullopt;
    }
    // Even when nothing fits, the edit still removes the selection.
    return ReplaceSelection(Clamped(editor), FitToMaxLength(editor, pasted));
}

}  // namespace vornel::editing
