#include "control/undo_history.h"

#include <algorithm>
#include <utility>

namespace vornel {
namespace {

[[nodiscard]] std::int32_t Length(TextView text) {
    return static_cast<std::int32_t>(text.size());
}

// A slot keeps the room of its texts for the next step up to this many characters (a typed run
// or a word it replaced); a larger room (a paste, a whole text) is given back.
constexpr std::size_t kKeptRoom = 256;

void Empty(Text& text) {
    if (text.capacity() > kKeptRoom) {
        Text().swap(text);
    } else {
        text.clear();
    }
}

}  // namespace

std::size_t UndoHistory::Step::Characters() const {
    return (hasBase ? base.size() : 0) + removed.size() + inserted.size();
}

inline UndoHistory::Step& UndoHistory::Steps::push_back() {
    if (m_slots.empty()) {
        m_slots.resize(kSlots);
    }
    ++m_count;
    return back();
}

void UndoHistory::Steps::pop_back() {
    Step& last = back();
    Empty(last.base);
    Empty(last.removed);
    Empty(last.inserted);
    --m_count;
}

inline void UndoHistory::Steps::pop_front() {
    Step& first = front();
    Empty(first.base);
    Empty(first.removed);
    Empty(first.inserted);
    m_first = static_cast<std::uint32_t>(Slot(1));
    --m_count;
}

void UndoHistory::Steps::clear() {
    std::vector<Step>().swap(m_slots);
    m_first = 0;
    m_count = 0;
}

// Inline in RecordStep, where a new step of a typed run (a key over a selection, every few keys
// while a field is typed over) reads them: about 12 instructions a key.
inline bool UndoHistory::HoldsTextAfterApplied() const {
    if (!m_held || m_applied == 0) {
        return false;
    }
    if (!m_held->beforeNext) {
        return true;
    }
    // Before the next step is after the last applied one when the next step has no text of
    // its own to start from (it then also works in the same editor).
    return m_applied < m_steps.size() && !m_steps[m_applied].hasBase;
}

[[gnu::always_inline]] inline bool UndoHistory::Merge(TextView text, const editing::Edit& edit,
                                                      EditorId editor, UserEdit kind) {
    if (!m_runOpen || (kind != UserEdit::kKey && kind != UserEdit::kDelete) || m_steps.empty()) {
        return false;
    }
    Step& last = m_steps.back();
    if (last.editor != editor || last.kind != kind) {
        return false;
    }
    if (kind == UserEdit::kDelete) {
        // The next Delete at the caret the run left: what it deletes followed what went before.
        if (edit.start != last.start || !edit.insert.empty()) {
            return false;
        }
        last.removed.append(text.substr(static_cast<std::size_t>(edit.start),
                                        static_cast<std::size_t>(edit.length)));
        m_characters += static_cast<std::size_t>(edit.length);
        return true;
    }
    const bool typing = !edit.insert.empty();
    const bool lastTyping = !last.inserted.empty();
    if (typing) {
        // The next character at the caret the last one left.
        if (!lastTyping || edit.length != 0 || edit.start != last.start + Length(last.inserted)) {
            return false;
        }
        last.inserted += edit.insert;
        m_characters += edit.insert.size();
        return true;
    }
    // The next backspace, deleting just before what the run deleted so far.
    if (lastTyping || edit.start + edit.length != last.start) {
        return false;
    }
    last.removed.insert(0, text.substr(static_cast<std::size_t>(edit.start),
                                       static_cast<std::size_t>(edit.length)));
    last.start = edit.start;
    m_characters += static_cast<std::size_t>(edit.length);
    return true;
}

[[gnu::always_inline]] inline void UndoHistory::DropOldestSteps() {
    while (m_steps.size() > 1 && (m_steps.size() > kMaxSteps || m_characters > kMaxCharacters)) {
        Step& first = m_steps.front();
        Step& second = m_steps[1];
        m_characters -= first.Characters();
        if (!second.hasBase) {
            // The step that becomes the first needs the text it starts from: what the first one
            // left, made from the first one's own texts in place.
            if (first.start == 0 && first.removed.size() == first.base.size()) {
                // It replaced the whole text (typed over a field all selected, the usual start
                // of a step): it left what it inserted. (About 90 instructions a new step, 16 a
                // key while words are typed over a field.) Copied into the room the slot has, not
                // swapped: a swap would move the slots' rooms about, and the typing that later
                // fills a slot whose room moved away would allocate.
                second.base.assign(first.inserted);
            } else {
                second.base.swap(first.base);
                second.base.replace(static_cast<std::size_t>(first.start), first.removed.size(),
                                    first.inserted);
            }
            second.hasBase = true;
            m_characters += second.base.size();
        }
        m_steps.pop_front();
        --m_applied;
    }
}

inline void UndoHistory::DropUndoneSteps() {
    while (m_steps.size() > m_applied) {
        m_characters -= m_steps.back().Characters();
        m_steps.pop_back();
    }
}

void UndoHistory::RecordStep(EditorId editor, TextView text, Selection selection,
                             const editing::Edit& edit, UserEdit kind) {
    if (edit.length == 0 && edit.insert.empty()) {
        return;  // nothing changes: no step, and a run of keys goes on
    }
    // The new step continues from what the applied steps left only when the editor still holds
    // it; otherwise it starts from its own copy of the text.
    const bool continues =
        m_applied > 0 && HoldsTextAfterApplied() && m_steps[m_applied - 1].editor == editor;
    DropUndoneSteps();
    if (continues && Merge(text, edit, editor, kind)) {
        m_held = Held{editor, false};
        return;
    }
    const auto start = static_cast<std::size_t>(edit.start);
    Step& step = m_steps.push_back();
    step.editor = editor;
    step.kind = kind;
    step.hasBase = !continues;
    // The slot's texts are empty (push_back): appending fills them without a replace's checks.
    if (step.hasBase) {
        step.base.append(text);
    }
    step.start = edit.start;
    step.removed.append(text.substr(start, static_cast<std::size_t>(edit.length)));
    step.inserted.append(edit.insert);
    step.selectionBefore = selection;
    m_characters += step.Characters();
    m_applied = m_steps.size();
    m_held = Held{editor, false};
    m_runOpen = kind == UserEdit::kKey || kind == UserEdit::kDelete;
    DropOldestSteps();
}

void UndoHistory::NoteOtherWrite(EditorId editor) {
    if (m_held && m_held->editor == editor) {
        m_held.reset();
        m_runOpen = false;
    }
}

std::optional<UndoHistory::Restore> UndoHistory::Undo(TextView shown) {
    if (m_applied == 0) {
        return std::nullopt;
    }
    const std::size_t index = m_applied - 1;
    // Rewritten since the step (the field reformatted on leaving it): the redo gives back what
    // the editor shows now.
    if (!HoldsTextAfterApplied() && !SameText(TextAfter(index), shown)) {
        Reshape(index, TextBefore(index), shown, false);
    }
    const Step& step = m_steps[index];
    Restore restore{.editor = step.editor,
                    .replaced = Selection{step.start, Length(step.inserted)},
                    .text = step.removed,
                    .selection = step.selectionBefore};
    m_applied = index;
    m_held = Held{step.editor, true};
    m_runOpen = false;
    m_ownWrite = step.editor;
    return restore;
}

std::optional<UndoHistory::Restore> UndoHistory::Redo(TextView shown) {
    if (m_applied == m_steps.size()) {
        return std::nullopt;
    }
    const std::size_t index = m_applied;
    // Rewritten since the undo: the undo after this redo gives back what the editor shows now.
    if (!HoldsTextBeforeNext() && !SameText(TextBefore(index), shown)) {
        Reshape(index, shown, TextAfter(index), true);
    }
    const Step& step = m_steps[index];
    Restore restore{.editor = step.editor,
                    .replaced = Selection{step.start, Length(step.removed)},
                    .text = step.inserted,
                    .selection = Selection{step.start + Length(step.inserted), 0}};
    m_applied = index + 1;
    m_held = Held{step.editor, false};
    m_runOpen = false;
    m_ownWrite = step.editor;
    return restore;
}

std::optional<EditorId> UndoHistory::GetUndoEditor() const {
    if (m_applied == 0) {
        return std::nullopt;
    }
    return m_steps[m_applied - 1].editor;
}

std::optional<EditorId> UndoHistory::GetRedoEditor() const {
    if (m_applied == m_steps.size()) {
        return std::nullopt;
    }
    return m_steps[m_applied].editor;
}

void UndoHistory::Clear() {
    m_steps.clear();
    m_applied = 0;
    m_characters = 0;
    m_held.reset();
    m_runOpen = false;
}

bool UndoHistory::HoldsTextBeforeNext() const {
    if (!m_held || m_applied == m_steps.size()) {
        return false;
    }
    if (m_held->beforeNext) {
        return true;
    }
    return !m_steps[m_applied].hasBase;
}

Text UndoHistory::TextBefore(std::size_t index) const {
    // From the nearest step at or before `index` that holds its starting text, forward.
    std::size_t first = index;
    while (!m_steps[first].hasBase) {
        --first;  // the first step always holds its text
    }
    Text text = m_steps[first].base;
    for (std::size_t i = first; i < index; ++i) {
        const Step& step = m_steps[i];
        text.replace(static_cast<std::size_t>(step.start), step.removed.size(), step.inserted);
    }
    return text;
}

Text UndoHistory::TextAfter(std::size_t index) const {
    Text text = TextBefore(index);
    const Step& step = m_steps[index];
    text.replace(static_cast<std::size_t>(step.start), step.removed.size(), step.inserted);
    return text;
}

void UndoHistory::Reshape(std::size_t index, TextView before, TextView after, bool ownBase) {
    // The step after it keeps the text it starts from, taken before this one changes.
    if (index + 1 < m_steps.size() && !m_steps[index + 1].hasBase) {
        Text next = TextAfter(index);
        Step& following = m_steps[index + 1];
        following.hasBase = true;
        following.base = std::move(next);
        m_characters += following.base.size();
    }
    // The smallest change between the two texts, on whole characters.
    std::size_t prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix]) {
        ++prefix;
    }
    std::size_t suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix]) {
        ++suffix;
    }
    const auto start = static_cast<std::int32_t>(prefix);
    prefix = static_cast<std::size_t>(
        std::min(editing::CharacterStart(before, start), editing::CharacterStart(after, start)));
    const auto beforeEnd = static_cast<std::int32_t>(before.size() - suffix);
    const auto afterEnd = static_cast<std::int32_t>(after.size() - suffix);
    suffix =
        std::min(before.size() - static_cast<std::size_t>(editing::CharacterEnd(before, beforeEnd)),
                 after.size() - static_cast<std::size_t>(editing::CharacterEnd(after, afterEnd)));
    Step& step = m_steps[index];
    m_characters -= step.Characters();
    if (ownBase) {
        step.hasBase = true;
        step.base.assign(before);
    }
    step.start = static_cast<std::int32_t>(prefix);
    step.removed.assign(before.substr(prefix, before.size() - prefix - suffix));
    step.inserted.assign(after.substr(prefix, after.size() - prefix - suffix));
    m_characters += step.Characters();
}

}  // namespace vornel
