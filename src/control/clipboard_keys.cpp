// Clipboard keys and the control's key preview: Ctrl+X, Ctrl+C and Ctrl+V cut, copy and paste on
// the editor the user works in; a line feed is dropped in single-line mode.
#include <algorithm>
#include <cstddef>
#include <optional>
#include <utility>

#include "control/ostrel.h"
#include "platform/clipboard.h"

namespace vornel {
namespace {

constexpr std::int16_t kCtrlOnly = 2;
constexpr std::int16_t kLineFeed = 10;

enum class ClipboardKey : std::uint8_t { kCut, kCopy, kPaste };

struct ClipboardKeyRow {
    std::int16_t keyCode;
    ClipboardKey action;
    std::int16_t controlChar;  // the character the key produces after its key-down
};

constexpr ClipboardKeyRow kClipboardKeys[] = {
    {88, ClipboardKey::kCut, 24},    // Ctrl+X
    {67, ClipboardKey::kCopy, 3},    // Ctrl+C
    {86, ClipboardKey::kPaste, 22},  // Ctrl+V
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

// The selection clamped to the text, in 32-bit positions so long texts work.
struct Span {
    std::size_t start;
    std::size_t length;
};

[[nodiscard]] Span ClampedSelection(const TextEditor& editor) {
    const std::size_t size = editor.GetText().size();
    const Selection selection = editor.GetSelection();
    const std::size_t start = std::min<std::size_t>(std::max(selection.start, 0), size);
    const std::size_t length = std::min<std::size_t>(std::max(selection.length, 0), size - start);
    return Span{start, length};
}

// The editor's text with its selection replaced by `insert`.
[[nodiscard]] Text ReplaceSelection(const Text& text, Span selection, TextView insert) {
    Text result = text.substr(0, selection.start);
    result.append(insert);
    result.append(text, selection.start + selection.length);
    return result;
}

// Writes `text` and leaves the caret at `caret` with nothing selected.
void WriteWithCaret(TextEditor& editor, const Text& text, std::size_t caret) {
    editor.SetText(text);
    editor.SetSelStart(static_cast<std::int32_t>(caret));
    editor.SetSelLength(0);
}

}  // namespace

TextEditor& Ostrel::ClipboardTarget() const {
    // The editor that has the focus, else the shown one: Text2 in Numeric and Currency mode at
    // run time, so that cut, copy and paste act on the text the user sees.
    return m_focusedEditor ? GetEditor(*m_focusedEditor) : ShownEditor();
}

void Ostrel::PreviewKeyDown(std::int16_t& keyCode, std::int16_t shift) {
    m_pendingClipboardChar = 0;
    const ClipboardKeyRow* key = FindClipboardKey(keyCode, shift);
    if (key == nullptr) {
        return;
    }
    TextEditor& editor = ClipboardTarget();
    const Text text = editor.GetText();
    const Span selection = ClampedSelection(editor);
    const TextView selected = TextView(text).substr(selection.start, selection.length);
    // A password field never gives its secret to the clipboard; cut still removes it.
    const bool secret = !editor.GetPasswordChar().empty();
    Clipboard& clipboard = m_container.GetClipboard();

    switch (key->action) {
        case ClipboardKey::kCut:
            if (!secret) {
                clipboard.SetText(selected);
            }
            WriteWithCaret(editor, ReplaceSelection(text, selection, {}), selection.start);
            break;
        case ClipboardKey::kCopy:
            if (!secret) {
                clipboard.SetText(selected);
            }
            break;
        case ClipboardKey::kPaste: {
            const Text pasted = clipboard.GetText().value_or(Text());
            WriteWithCaret(editor, ReplaceSelection(text, selection, pasted),
                           selection.start + pasted.size());
            break;
        }
    }
    // The key is not consumed: the editor and the host still receive its key-down. The control
    // character it produces next is the control's to drop (PreviewKeyPress).
    m_pendingClipboardChar = key->controlChar;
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
