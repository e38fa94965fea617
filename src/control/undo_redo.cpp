// Undo and redo of the user's own edits: the history is told of every edit and of every other
// write of an editor, and Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z in the key preview (or a container's
// menu) write the edits back.
#include <optional>

#include "control/ostrel.h"
#include "platform/key_codes.h"
#include "platform/text_editing.h"

namespace vornel {
namespace {

using keys::ControlCharacterOf;
using keys::kCtrlMask;
using keys::kShiftMask;

struct UndoKeyRow {
    std::int16_t keyCode;
    std::int16_t shift;
    HistoryCommand command;
};

constexpr UndoKeyRow kUndoKeys[] = {
    {'Z', kCtrlMask, HistoryCommand::kUndo},
    {'Y', kCtrlMask, HistoryCommand::kRedo},
    {'Z', kCtrlMask | kShiftMask, HistoryCommand::kRedo},
};

void WriteRestore(TextEditor& editor, const UndoHistory::Restore& restore) {
    editing::ApplyEdit(
        editor, editing::Edit{restore.replaced.start, restore.replaced.length, restore.text});
    editor.SetSelStart(restore.selection.start);
    editor.SetSelLength(restore.selection.length);
}

}  // namespace

bool Ostrel::AcceptsUndo(EditorId id) const {
    // Only while the user edits, and only the editor the user works in (the one the keys go
    // to): written at another time, the text would not become the value; an edit of another
    // editor, written back while the user edits this one, would become RawText in place of
    // what the user sees.
    if (!m_state.Editing || id != ClipboardTarget()) {
        return false;
    }
    const TextEditor& editor = GetEditor(id);
    return !editor.IsLocked() && editor.GetPasswordChar().empty();
}

bool Ostrel::CanUndo() const {
    const std::optional<EditorId> editor = m_undo.GetUndoEditor();
    return editor && AcceptsUndo(*editor);
}

bool Ostrel::CanRedo() const {
    const std::optional<EditorId> editor = m_undo.GetRedoEditor();
    return editor && AcceptsUndo(*editor);
}

bool Ostrel::Undo() {
    if (!CanUndo()) {
        return false;
    }
    TextEditor& editor = GetEditor(*m_undo.GetUndoEditor());
    const std::optional<UndoHistory::Restore> restore = m_undo.Undo(editor.GetText());
    WriteRestore(editor, *restore);
    return true;
}

bool Ostrel::Redo() {
    if (!CanRedo()) {
        return false;
    }
    TextEditor& editor = GetEditor(*m_undo.GetRedoEditor());
    const std::optional<UndoHistory::Restore> restore = m_undo.Redo(editor.GetText());
    WriteRestore(editor, *restore);
    return true;
}

std::int16_t Ostrel::PreviewUndoKey(std::int16_t keyCode, std::int16_t shift) {
    for (const UndoKeyRow& row : kUndoKeys) {
        if (row.keyCode != keyCode || row.shift != shift) {
            continue;
        }
        // Nothing to undo is no refusal: the key is the control's either way.
        if (row.command == HistoryCommand::kUndo) {
            Undo();
        } else {
            Redo();
        }
        // The character the key produces after its key-down.
        return ControlCharacterOf(keyCode);
    }
    return 0;
}

}  // namespace vornel
