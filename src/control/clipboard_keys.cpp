// Clipboard keys and the control's key preview: Ctrl+X, Ctrl+C and Ctrl+V cut, copy and paste on
// the editor the user works in; a line feed is dropped in single-line mode.
#include <optional>
#include <utility>

#include "control/ostrel.h"
#include "platform/clipboard.h"
#include "platform/text_editing.h"

namespace vornel {
namespace {

constexpr std::int16_t kCtrlOnly = 2;
constexpr std::int16_t kCtrlMask = 2;  // the Ctrl bit of Shift
constexpr std::int16_t kLineFeed = 10;

struct ClipboardKeyRow {
    std::int16_t keyCode;
    ClipboardCommand action;
    std::int16_t controlChar;  // the character the key produces after its key-down
};

constexpr ClipboardKeyRow kClipboardKeys[] = {
    {88, ClipboardCommand::kCut, 24},    // Ctrl+X
    {67, ClipboardCommand::kCopy, 3},    // Ctrl+C
    {86, ClipboardCommand::kPaste, 22},  // Ctrl+V
};

[[nodiscard]] const ClipboardKeyRow* FindClipboardKey(std::int16_t keyCode, std::int16_t shift) {
    if (shift != kCtrlOnly) {
        return nullptr;  // Ctrl with Shift or Alt does nothing here
    }
    for (const ClipboardKeyRow& row : kClipboardKeys) {
        if (row.keyCode == keyCode) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

EditorId Ostrel::ClipboardTarget() const {
    // The editor that has the focus, else the shown one: Text2 in Numeric and Currency mode at
    // run time, so that cut, copy and paste act on the text the user sees.
    return m_focusedEditor.value_or(ShownEditorId());
}

void Ostrel::PreviewKeyDown(std::int16_t& keyCode, std::int16_t shift) {
    m_pendingClipboardChar = 0;
    if ((shift & kCtrlMask) == 0) {
        return;  // every undo and clipboard key is a Ctrl key; typing is not
    }
    if (const std::int16_t undoChar = PreviewUndoKey(keyCode, shift); undoChar != 0) {
        m_pendingClipboardChar = undoChar;  // dropped like a clipboard key's character
        return;
    }
    const ClipboardKeyRow* key = FindClipboardKey(keyCode, shift);
    if (key == nullptr) {
        return;
    }
    RunClipboardCommand(key->action);
    // The key is not consumed: the editor and the host still receive its key-down. The control
    // character it produces next is the control's to drop (PreviewKeyPress).
    m_pendingClipboardChar = key->controlChar;
}

void Ostrel::RunClipboardCommand(ClipboardCommand command) {
    const EditorId target = ClipboardTarget();
    const editing::EditorSnapshot snapshot =
        editing::Snapshot(GetEditor(target), IsMultiLineEditor(target));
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

void Ostrel::PreviewKeyPress(std::int16_t& keyAscii) {
    const std::int16_t pending = std::exchange(m_pendingClipboardChar, 0);
    if (pending != 0 && keyAscii == pending) {
        keyAscii = 0;  // the clipboard key's own character: handled, not a refused key
        return;
    }
    if (keyAscii == kLineFeed && m_state.EditorIndex == 0) {
        keyAscii = 0;
    }
}

}  // namespace vornel
