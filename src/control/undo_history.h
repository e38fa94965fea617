// UndoHistory: the user's own edits of a control's editors (typed runs, cut, paste), kept so that
// Ctrl+Z and Ctrl+Y can take them back and do them again.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/text_editing.h"
#include "platform/text_editor.h"
#include "runtime/text.h"

namespace vornel {

// Undo or redo, as the keys and a container's menu ask for them.
enum class HistoryCommand : std::uint8_t { kUndo, kRedo };

// What the user (or the host, while the user edits) did to an editor's text.
enum class UserEdit : std::uint8_t {
    kKey,  // a typed character, a backspace or Ctrl+Backspace
    kCut,
    kPaste,
    kSelText,  // the host's SelText, written into the editor the user works in
    kDelete,   // Delete or Ctrl+Delete: the selection, or what follows the caret
};

// The history holds steps, each the change one user edit made to one editor's text. Keys typed
// one after the other at the caret are one step, as are backspaces (and Ctrl+Backspaces) that
// delete leftwards one after the other, and Deletes (and Ctrl+Deletes) that delete at the same
// caret one after the other; a cut and a paste are one step each.
//
// Each step knows the whole text it started from whenever that is not simply what the step
// before it left (the first step, a step in another editor, a step after the editor was written
// by something other than the user's edits). So undo and redo never depend on what the editor
// shows now: when the control reformats the text on leaving the field and shows it again on
// coming back, the next undo still returns to the text the user had before the edit. And the
// text an undo or a redo starts from is what the redo or undo after it gives back: an undo of a
// step whose text was reformatted since (12,5 shown as 12.50) makes the step lead to the text
// shown (12.50), a redo over a reformatted text makes the step start from it.
//
// The history holds no editor: the caller tells it of every edit and of every other write of an
// editor's text, and applies what Undo and Redo return. It keeps at most kMaxSteps steps and,
// dropping the oldest steps first, at most kMaxCharacters characters of text, unless a single
// step holds more (the last step is always kept).
class UndoHistory {
public:
    static constexpr std::size_t kMaxSteps = 100;
    static constexpr std::size_t kMaxCharacters = std::size_t{1} << 22;

    // What to write into an editor to undo or redo a step: `replaced` characters of the text
    // it shows now become `text`.
    struct Restore {
        EditorId editor;
        Selection replaced;
        Text text;
        // The selection to leave afterwards.
        Selection selection;
    };

    // Records `edit`, which the user is about to make to `editor`, whose text and selection are
    // still `text` and `selection`; the caller then writes it. Steps that were undone can no
    // longer be redone. An edit that changes nothing is not recorded.
    [[gnu::always_inline]] void Record(EditorId editor, TextView text, Selection selection,
                                       const editing::Edit& edit, UserEdit kind) {
        m_ownWrite = editor;
        // The usual key, here in the caller: the next character of the typed run the last step
        // is, at the caret it left, in the editor that still holds what it left (as Merge would
        // take it; see m_runOpen for what an open run already tells).
        if (m_runOpen && kind == UserEdit::kKey && edit.length == 0 && !edit.insert.empty()) {
            Step& last = m_steps.back();
            if (last.editor == editor && !last.inserted.empty() &&
                edit.start == last.start + static_cast<std::int32_t>(last.inserted.size())) {
                AppendText(last.inserted, edit.insert);
                m_characters += edit.insert.size();
                return;
            }
        }
        RecordStep(editor, text, selection, edit, kind);
    }
    // `editor`'s text was written (its change notification). Unless it is the caller's write of
    // what Record, Undo or Redo handled just before, the text the history last left there may
    // be gone: later edits start a step of their own, and undo writes whole texts.
    void NoteWrite(EditorId editor) {
        // The caller's own write, the usual one (a typed key): inline.
        if (m_ownWrite == editor) {
            m_ownWrite.reset();
            return;
        }
        NoteOtherWrite(editor);
    }

    // The step to undo or redo, moving the history back or forward; nullopt when there is none.
    // `shown` is the text of the step's editor (GetUndoEditor, GetRedoEditor) now, which the
    // next redo or undo gives back. The caller then writes the result into its editor.
    [[nodiscard]] std::optional<Restore> Undo(TextView shown);
    [[nodiscard]] std::optional<Restore> Redo(TextView shown);
    // The editor the next Undo or Redo writes; nullopt when there is nothing to undo or redo.
    [[nodiscard]] std::optional<EditorId> GetUndoEditor() const;
    [[nodiscard]] std::optional<EditorId> GetRedoEditor() const;

    // Forgets every step.
    void Clear();

    // ---- End of public interface. What follows is for tests. -------------------------------
    [[nodiscard]] std::size_t GetStepCount() const { return m_steps.size(); }
    [[nodiscard]] std::size_t GetCharacterCount() const { return m_characters; }

private:
    struct Step {
        EditorId editor = EditorId::kText1Single;
        UserEdit kind = UserEdit::kKey;
        // The text the step started from (in `base`), when it is not what the step before it
        // left.
        bool hasBase = false;
        Text base;
        // The step replaced `removed` at `start` with `inserted`.
        std::int32_t start = 0;
        Text removed;
        Text inserted;
        Selection selectionBefore;

        [[nodiscard]] std::size_t Characters() const;
    };

    // The steps, oldest first, in a ring of kMaxSteps + 1 slots (made at the first step): the
    // oldest step goes without moving the others, and a slot keeps its texts' room for the next
    // step it holds, so that recording a typed key allocates nothing once the ring has turned.
    class Steps {
    public:
        [[nodiscard]] std::size_t size() const { return m_count; }
        [[nodiscard]] bool empty() const { return m_count == 0; }
        [[nodiscard]] Step& operator[](std::size_t index) { return m_slots[Slot(index)]; }
        [[nodiscard]] const Step& operator[](std::size_t index) const {
            return m_slots[Slot(index)];
        }
        [[nodiscard]] Step& front() { return (*this)[0]; }
        [[nodiscard]] Step& back() { return (*this)[m_count - 1]; }
        // A slot after the last step, its texts empty (their room kept when it is small).
        Step& push_back();
        void pop_back();
        void pop_front();
        // Drops every step, and the ring's room with them.
        void clear();

    private:
        static constexpr std::size_t kSlots = kMaxSteps + 1;

        // Only while there are steps, when the ring has its kSlots slots.
        [[nodiscard]] std::size_t Slot(std::size_t index) const {
            const std::size_t slot = m_first + index;
            return slot < kSlots ? slot : slot - kSlots;
        }

        std::vector<Step> m_slots;
        std::uint32_t m_first = 0;  // the slots are kMaxSteps + 1
        std::uint32_t m_count = 0;
    };

    // NoteWrite of a write that is not the caller's own.
    void NoteOtherWrite(EditorId editor);
    // Record's own steps, for every edit but the next key of a typed run.
    void RecordStep(EditorId editor, TextView text, Selection selection, const editing::Edit& edit,
                    UserEdit kind);
    // Adds the typed character, backspace or Delete to the last step when it continues its run.
    [[nodiscard]] bool Merge(TextView text, const editing::Edit& edit, EditorId editor,
                             UserEdit kind);
    // The whole text before and after step `index`.
    [[nodiscard]] Text TextBefore(std::size_t index) const;
    [[nodiscard]] Text TextAfter(std::size_t index) const;
    // Makes step `index` lead from `before` to `after`, as the smallest change between them,
    // with `before` as its own text to start from when `ownBase` (else `before` must be
    // TextBefore(index)); the step after it keeps the text it starts from.
    void Reshape(std::size_t index, TextView before, TextView after, bool ownBase);
    // Whether an editor is known to hold TextAfter(m_applied - 1), or TextBefore(m_applied).
    [[nodiscard]] bool HoldsTextAfterApplied() const;
    [[nodiscard]] bool HoldsTextBeforeNext() const;
    void DropUndoneSteps();
    void DropOldestSteps();

    Steps m_steps;
    // Steps 0 to m_applied - 1 are done; the others were undone and may be redone.
    std::size_t m_applied = 0;
    std::size_t m_characters = 0;
    // The editor whose text the history knows, and which text that is: TextBefore(m_applied)
    // (after an undo) or TextAfter(m_applied - 1) (after an edit or a redo). Unknown (nullopt)
    // once something else wrote into that editor.
    struct Held {
        EditorId editor;
        bool beforeNext;
    };
    std::optional<Held> m_held;
    // The last step is a run of keys that the next key may continue. While it is set, every step
    // is done (m_applied is the step count), the last step's kind is kKey or kDelete (a run of
    // Deletes, which inserts nothing, so that Record's typed key never extends it) and its editor
    // is the one m_held names, holding what it left (beforeNext false): whatever changes one of
    // these (an undo, a redo, a write of that editor, Clear) clears it.
    bool m_runOpen = false;
    // The next write of this editor is the caller's own (Record, Undo, Redo).
    std::optional<EditorId> m_ownWrite;
};

}  // namespace vornel
