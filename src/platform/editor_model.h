// EditorModel: one editor's text, caret and selection, with the settings that decide what the
// user may do to them (MaxLength, PasswordChar, Locked) and the keys of a plain text box. It
// draws nothing and knows no toolkit: every container's editor is a view of one model (the
// headless editor holds it in memory, the Qt editors paint it), so that a key does the same to
// a field whatever shows it.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/editor_basics.h"
#include "platform/text_editing.h"
#include "runtime/core_export.h"
#include "runtime/text.h"

namespace vornel {

// What a key does in a text box, before any character it types. Caret moves take the selection
// along when `extend` (Shift) is set; the deleting keys act on the selection when there is one.
enum class EditorKey : std::uint8_t {
    kNone,
    // Caret moves.
    kCharLeft,   // Left
    kCharRight,  // Right
    kWordLeft,   // Ctrl+Left: to the start of the word before the caret
    kWordRight,  // Ctrl+Right: to the start of the next word
    kLineUp,     // Up (multi-line only)
    kLineDown,   // Down (multi-line only)
    kLineStart,  // Home (the whole text in a single-line editor)
    kLineEnd,    // End
    kTextStart,  // Ctrl+Home
    kTextEnd,    // Ctrl+End
    // Deletions.
    kDeleteNext,      // Delete: the next character
    kDeleteWordNext,  // Ctrl+Delete: to the start of the next word
    kDeleteWordBack,  // Ctrl+Backspace: to the start of the word before the caret
    // The control's own commands.
    kSelectAll,  // Ctrl+A
    kCut,        // Ctrl+X, Shift+Delete
    kCopy,       // Ctrl+C, Ctrl+Insert
    kPaste,      // Ctrl+V, Shift+Insert
    // Caret moves by a page (multi-line only). The model has no view: its page is the whole
    // text, so they go to the first and the last line.
    kPageUp,    // Page Up
    kPageDown,  // Page Down
};

struct EditorKeyMeaning {
    EditorKey key = EditorKey::kNone;
    bool extend = false;

    friend bool operator==(const EditorKeyMeaning&, const EditorKeyMeaning&) = default;
};

// The meaning of a key-down (`keyCode` with `shift`: 1 Shift, 2 Ctrl, 4 Alt, summed) in a text
// box. `types` tells whether the key also types a character: a key that types one is a
// character key (the "." whose code is Delete's, 46), not a caret or deleting key, except for
// the Ctrl keys whose control character the control drops (Ctrl+A, X, C, V) and backspace.
[[nodiscard]] EditorKeyMeaning MeaningOfKey(std::int16_t keyCode, std::int16_t shift, bool types);

inline constexpr bool IsCaretMove(EditorKey key) {
    return (key >= EditorKey::kCharLeft && key <= EditorKey::kTextEnd) ||
           key == EditorKey::kPageUp || key == EditorKey::kPageDown;
}

// Every editor of a container is an EditorModel (TextEditor derives from it) and a view of it:
// the model keeps the text and the selection, and tells the view what changed through the
// virtual functions below, after the change and before its change notification reaches the
// control (so that the control reads what the view shows).
class VORNEL_CORE_EXPORT EditorModel {
public:
    // `design`'s text is copied: the view need not outlive the call.
    EditorModel(EditorId id, const EditorDesign& design)
        : m_text(design.initialText),
          m_id(static_cast<std::uint8_t>(id)),
          m_multiLine(design.multiLine),
          m_scrollBars(static_cast<std::uint8_t>(design.scrollBars)),
          m_alignment(static_cast<std::uint8_t>(design.alignment)) {}
    virtual ~EditorModel() = default;
    EditorModel(const EditorModel&) = delete;
    EditorModel& operator=(const EditorModel&) = delete;

    [[nodiscard]] EditorId GetId() const { return static_cast<EditorId>(m_id); }
    // The editor's fixed design.
    [[nodiscard]] bool IsMultiLine() const { return m_multiLine; }
    [[nodiscard]] ScrollBars GetScrollBars() const { return static_cast<ScrollBars>(m_scrollBars); }
    [[nodiscard]] Alignment GetAlignment() const { return static_cast<Alignment>(m_alignment); }
    // Where the change notification of every write of the text goes, as this editor's (GetId).
    [[nodiscard]] virtual EditorListener& GetListener() const = 0;

    // ---- Text and selection, as TextEditor offers them to the control -----------------------

    [[nodiscard]] const Text& GetText() const { return m_text; }
    // Replaces the text; the caret goes to 0. One change notification.
    void SetText(TextView text);
    [[nodiscard]] Selection GetSelection() const {
        return m_caret < m_anchor ? Selection{m_caret, m_anchor - m_caret}
                                  : Selection{m_anchor, m_caret - m_anchor};
    }
    // Where the caret stands: the end of the selection the user moves (its start after a
    // selection made leftwards).
    [[nodiscard]] std::int32_t GetCaret() const { return m_caret; }
    [[nodiscard]] std::int32_t GetAnchor() const { return m_anchor; }
    // Below 0 raises 380; beyond the text puts the caret at the end, with nothing selected.
    void SetSelStart(std::int32_t start);
    // Below 0 raises 380; beyond the end selects to the end.
    void SetSelLength(std::int32_t length);
    [[nodiscard]] Text GetSelText() const;
    // Replaces the selection with exactly `text`; the caret goes after it. One change
    // notification.
    void SetSelText(TextView text);
    // Writes `edit` as one change: the caret goes after the inserted text.
    void Apply(const editing::Edit& edit);

    // The user selects from `anchor` to `caret` (either way round), clamped to the text, on
    // whole characters; no change notification.
    void Select(std::int32_t anchor, std::int32_t caret);
    void SelectRange(Selection selection) {
        Select(selection.start, selection.start + selection.length);
    }

    // ---- Settings ----------------------------------------------------------------------------

    // Empty for none; more than one character raises 380.
    [[nodiscard]] Text GetPasswordChar() const {
        return m_passwordChar == u'\0' ? Text() : Text(1, m_passwordChar);
    }
    [[nodiscard]] char16_t PasswordCharacter() const { return m_passwordChar; }
    void SetPasswordChar(TextView passwordChar);
    // 0 for no limit; below 0 raises 380. Limits what the user types and pastes, never a write
    // by program.
    [[nodiscard]] std::int32_t GetMaxLength() const { return m_maxLength; }
    void SetMaxLength(std::int32_t maxLength);
    // A locked model takes no edit of the user's; writes by program still go in.
    [[nodiscard]] bool IsLocked() const { return m_locked; }
    void SetLocked(bool locked) { m_locked = locked; }

    // What the editing rules read of this editor (text_editing.h).
    [[nodiscard]] editing::EditorSnapshot Snapshot() const {
        return editing::EditorSnapshot{
            .text = m_text,
            .selection = GetSelection(),
            .multiLine = m_multiLine,
            .maxLength = m_maxLength,
            .locked = m_locked,
            .password = m_passwordChar != u'\0',
        };
    }

    // ---- Keys ----------------------------------------------------------------------------------

    // Moves the caret as the caret move `key` does, taking the selection along when `extend`.
    // Without `extend`, Left and Right with a selection go to its start and end.
    void MoveCaret(EditorKey key, bool extend);
    void SelectAll() { Select(0, static_cast<std::int32_t>(m_text.size())); }
    // The edit a deleting key makes: the selection when there is one, else the next character
    // (both halves of a pair) or the word beside the caret. nullopt when it changes nothing or
    // the model is locked. In a password field the word keys reach the end of the text, as the
    // words are not to be guessed from the caret.
    [[nodiscard]] std::optional<editing::Edit> DeletionFor(EditorKey key) const;

    // Where a caret move from `from` lands (no selection taken into account).
    [[nodiscard]] std::int32_t CaretTarget(EditorKey key, std::int32_t from) const;

protected:
    // What the view shows, told after each change. `removed` characters from `start` were
    // replaced by the `inserted` ones now there.
    virtual void OnTextReplaced(std::int32_t start, std::int32_t removed, std::int32_t inserted) {
        static_cast<void>(start);
        static_cast<void>(removed);
        static_cast<void>(inserted);
    }
    virtual void OnSelectionChanged() {}
    virtual void OnPasswordCharChanged() {}

private:
    void Replace(std::size_t start, std::size_t length, TextView with, std::int32_t caret);
    void SetCaret(std::int32_t anchor, std::int32_t caret);

    Text m_text;
    std::int32_t m_anchor = 0;
    std::int32_t m_caret = 0;
    std::int32_t m_maxLength = 0;
    char16_t m_passwordChar = u'\0';  // none
    // Packed in one byte, so that a view's own small fields fit in what the model leaves.
    std::uint8_t m_id : 2;
    bool m_multiLine : 1;
    std::uint8_t m_scrollBars : 2;
    std::uint8_t m_alignment : 2;
    bool m_locked : 1 = false;
};

}  // namespace vornel
