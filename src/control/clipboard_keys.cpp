// Clipboard keys and the control's key-down preview: Ctrl+X, Ctrl+C and Ctrl+V (and
// Shift+Delete, Ctrl+Insert, Shift+Insert) cut, copy and paste on the editor the user works in,
// Ctrl+A selects all there.
#include <optional>

#include "control/ostrel.h"
#include "platform/clipboard.h"
#include "platform/key_codes.h"
#include "platform/text_editing.h"

namespace vornel {
namespace {

using keys::ControlCharacterOf;
using keys::kCtrlMask;

}  // namespace

EditorId Ostrel::ClipboardTarget() const {
    // The editor that has the focus, else the shown one: Text2 in Numeric and Currency mode at
    // run time, so that cut, copy and paste act on the text the user sees.
    return m_focusedEditor.value_or(ShownEditorId());
}

void Ostrel::PreviewKeyDown(std::int16_t& keyCode, std::int16_t shift,
                            const EditorKeyMeaning& meaning) {
    m_pendingClipboardChar = 0;
    switch (meaning.key) {
        case EditorKey::kCut:
            RunClipboardCommand(ClipboardCommand::kCut);
            break;
        case EditorKey::kCopy:
            RunClipboardCommand(ClipboardCommand::kCopy);
            break;
        case EditorKey::kPaste:
            RunClipboardCommand(ClipboardCommand::kPaste);
            break;
        case EditorKey::kSelectAll:
            GetEditor(ClipboardTarget()).GetModel().SelectAll();
            break;
        default:
            if ((shift & kCtrlMask) != 0) {
                // Ctrl+Z, Ctrl+Y: their control character is dropped like a clipboard key's.
                m_pendingClipboardChar = PreviewUndoKey(keyCode, shift);
            }
            return;
    }
    // The key is not consumed: the editor and the host still receive its key-down. The control
    // character it produces next (Ctrl+X's 24, Ctrl+A's 1) is the control's to drop
    // (PreviewKeyPress); Shift+Delete and the Insert keys produce none.
    m_pendingClipboardChar = ControlCharacterOf(keyCode);
}

void Ostrel::RunClipboardCommand(ClipboardCommand command) {
    const EditorId target = ClipboardTarget();
    const editing::EditorSnapshot snapshot = editing::Snapshot(GetEditor(target));
    Clipboard& clipboard = m_container.GetClipboard();

    switch (command) {
        case ClipboardCommand::kCut:
        case ClipboardCommand::kCopy: {
            const editing::ClipboardOutcome outcome = command == ClipboardCommand::kCut
                                                          ? editing::Cut(snapshot)
                                                          : editing::Copy(snapshot);
            // The clipboard first: the copied text views the editor's, which the edit rewrites.
            if (outcome.copied) {
                clipboard.SetText(*outcome.copied);
            }
            if (outcome.edit) {
                ApplyUserEdit(target, snapshot, *outcome.edit, UserEdit::kCut);
            }
            break;
        }
        case ClipboardCommand::kPaste:
            PasteInto(target, snapshot, clipboard.GetText().value_or(Text()));
            break;
    }
}

bool Ostrel::CanRunEditCommand(EditCommand command) const {
    const EditorModel& model = GetEditor(ClipboardTarget()).GetModel();
    const bool selected = model.GetSelection().length > 0;
    const bool secret = model.PasswordCharacter() != u'\0';
    switch (command) {
        case EditCommand::kUndo:
            return CanUndo();
        case EditCommand::kRedo:
            return CanRedo();
        case EditCommand::kCut:
            return selected && !secret && !model.IsLocked();
        case EditCommand::kDelete:
            return selected && !model.IsLocked();
        case EditCommand::kCopy:
            return selected && !secret;
        case EditCommand::kPaste:
            return !model.IsLocked() && m_container.GetClipboard().GetText().has_value();
        case EditCommand::kSelectAll:
            return !model.GetText().empty();
    }
    return false;
}

void Ostrel::RunEditCommand(EditCommand command) {
    switch (command) {
        case EditCommand::kUndo:
            Undo();
            return;
        case EditCommand::kRedo:
            Redo();
            return;
        case EditCommand::kCut:
            RunClipboardCommand(ClipboardCommand::kCut);
            return;
        case EditCommand::kCopy:
            RunClipboardCommand(ClipboardCommand::kCopy);
            return;
        case EditCommand::kPaste:
            RunClipboardCommand(ClipboardCommand::kPaste);
            return;
        case EditCommand::kDelete: {
            const EditorId target = ClipboardTarget();
            const EditorModel& model = GetEditor(target).GetModel();
            // Delete on the menu takes the selection only, as the key does when there is one.
            if (model.GetSelection().length > 0) {
                RunEditorKey(target, EditorKeyMeaning{EditorKey::kDeleteNext, false});
            }
            return;
        }
        case EditCommand::kSelectAll:
            GetEditor(ClipboardTarget()).GetModel().SelectAll();
            return;
    }
}

void Ostrel::PasteText(TextView text) {
    const EditorId target = ClipboardTarget();
    PasteInto(target, editing::Snapshot(GetEditor(target)), text);
}

void Ostrel::PasteInto(EditorId target, const editing::EditorSnapshot& snapshot,
                       TextView clipboardText) {
    // A locked editor takes no paste, and so has nothing to refuse.
    if (snapshot.locked) {
        return;
    }
    // The field's rules hold for pasted text as for typed text: all of it goes in as one change,
    // or, when typing would refuse one of its characters, nothing does.
    const keystroke::PasteJudgement judgement = keystroke::JudgePaste(
        clipboardText, GetKeyContext(), snapshot.text,
        editing::WholeCharacters(snapshot.text, snapshot.selection), IsMultiLineEditor(target));
    if (!judgement.refusal.empty()) {
        RaiseValidateError(judgement.refusal);
        return;
    }
    if (const std::optional<editing::Edit> edit = editing::Paste(snapshot, judgement.accepted)) {
        ApplyUserEdit(target, snapshot, *edit, UserEdit::kPaste);
    }
}

}  // namespace vornel
