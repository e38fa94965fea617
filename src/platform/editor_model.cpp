/*
 * Gives key codes their meaning in a text box and carries out the resulting caret moves,
 * selections and text changes. MeaningOfKey names the command, CaretTarget computes where a move
 * lands, and MoveCaret and DeletionFor both build on that target. DeletionFor changes nothing
 * itself: it returns an edit, which takes effect when it is passed to Apply. Changes of the text's
 * content go through Replace and changes of the selection alone through SetCaret, so these two
 * settle what the view and the listener are told. Positions count UTF-16 elements, and a caret
 * below the anchor means a selection made leftwards.
 */
#include "platform/editor_model.h"

#include <algorithm>

#include "platform/key_codes.h"
#include "runtime/runtime_error.h"

namespace vornel {
namespace {

using keys::kAltMask;
using keys::kCtrlMask;
using keys::kShiftMask;

using keys::kBackspaceKey;
using keys::kDeleteKey;
using keys::kDownKey;
using keys::kEndKey;
using keys::kHomeKey;
using keys::kInsertKey;
using keys::kLeftKey;
using keys::kPageDownKey;
using keys::kPageUpKey;
using keys::kRightKey;
using keys::kUpKey;

// Positions are signed, so that the arithmetic below may step under 0 and be checked instead of
// wrapping round.
[[nodiscard]] std::int32_t Length(TextView text) {
    return static_cast<std::int32_t>(text.size());
}

// Words are runs of letters and digits (any character beyond ASCII counts as a letter, so that
// accented words and the two halves of a pair stay together), or runs of other signs; blanks
// separate them.
enum class CharClass : std::uint8_t { kBlank, kWord, kSign };

[[nodiscard]] CharClass ClassOf(char16_t c) {
    // The no-break space must be caught here: the next test takes everything from 0x80 up as part
    // of a word.
    if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0') {
        return CharClass::kBlank;
    }
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
        c == u'_' || c >= 0x80) {
        return CharClass::kWord;
    }
    return CharClass::kSign;
}

// Skips the rest of the run at `from`, then the blanks after it; from a blank, only the blanks. In
// "foo, bar" 0 goes to 3, because the comma is a run of its own, and 3 goes to 5. At the end of
// the text it stays there.
[[nodiscard]] std::int32_t NextWordStart(TextView text, std::int32_t from) {
    const std::int32_t size = Length(text);
    std::int32_t i = from;
    if (i < size && ClassOf(text[static_cast<std::size_t>(i)]) != CharClass::kBlank) {
        const CharClass run = ClassOf(text[static_cast<std::size_t>(i)]);
        while (i < size && ClassOf(text[static_cast<std::size_t>(i)]) == run) {
            ++i;
        }
    }
    while (i < size && ClassOf(text[static_cast<std::size_t>(i)]) == CharClass::kBlank) {
        ++i;
    }
    return i;
}

// The mirror of NextWordStart: blanks before `from` go first, then one run of a single class. In
// "foo, bar" 8 goes to 5, 5 to 3 and 3 to 0. It looks at the character before `i`, so `i` must be
// above 0 at each look.
[[nodiscard]] std::int32_t PreviousWordStart(TextView text, std::int32_t from) {
    std::int32_t i = from;
    while (i > 0 && ClassOf(text[static_cast<std::size_t>(i - 1)]) == CharClass::kBlank) {
        --i;
    }
    if (i > 0) {
        const CharClass run = ClassOf(text[static_cast<std::size_t>(i - 1)]);
        while (i > 0 && ClassOf(text[static_cast<std::size_t>(i - 1)]) == run) {
            --i;
        }
    }
    return i;
}

// Accepts any `at`, also a negative one or one at the end, and answers false there; CaretTarget
// relies on this when it asks about `from - 2` with `from` at 1.
[[nodiscard]] bool IsBreakPair(TextView text, std::int32_t at) {
    return at >= 0 && at + 1 < Length(text) && text[static_cast<std::size_t>(at)] == u'\r' &&
           text[static_cast<std::size_t>(at + 1)] == u'\n';
}

// The start of the line `position` is on, and its end (before its line break).
[[nodiscard]] std::int32_t LineStartOf(TextView text, std::int32_t position) {
    // Without this exit, `position - 1` would turn into a huge unsigned index and rfind would
    // search the whole text.
    if (position <= 0) {
        return 0;
    }
    // The search starts one before `position`, since a line feed standing at `position` ends this
    // line and does not start it.
    const std::size_t newline = text.rfind(u'\n', static_cast<std::size_t>(position - 1));
    return newline == TextView::npos ? 0 : static_cast<std::int32_t>(newline) + 1;
}

// In "ab\r\ncd" position 0 finds the line feed at 3 and gives 2, so the caret stops before the
// whole break. The last line has no line feed and ends with the text.
[[nodiscard]] std::int32_t LineEndOf(TextView text, std::int32_t position) {
    const std::size_t newline = text.find(u'\n', static_cast<std::size_t>(position));
    if (newline == TextView::npos) {
        return Length(text);
    }
    const auto end = static_cast<std::int32_t>(newline);
    return end > 0 && text[newline - 1] == u'\r' ? end - 1 : end;
}

// The position `column` characters into the line that starts at `lineStart` (its end when it
// is shorter), on a whole character.
[[nodiscard]] std::int32_t OnLine(TextView text, std::int32_t lineStart, std::int32_t column) {
    // With "abcde\nab", column 4 on the line starting at 6 gives min(10, 8), which is 8. The
    // column may also fall inside a surrogate pair of this line, hence the step back to the
    // character's start.
    const std::int32_t end = LineEndOf(text, lineStart);
    return editing::CharacterStart(text, std::min(lineStart + column, end));
}

}  // namespace

EditorKeyMeaning MeaningOfKey(std::int16_t keyCode, std::int16_t shift, bool types) {
    if ((shift & kAltMask) != 0) {
        return {};
    }
    const bool ctrl = (shift & kCtrlMask) != 0;
    const bool extend = (shift & kShiftMask) != 0;
    // Compares the whole shift state, so Ctrl+Shift+A is not Select All. These commands come
    // before the `types` test because their keys may type a control character and must still
    // count.
    if (shift == kCtrlMask) {
        switch (keyCode) {
            case 'A':
                return {EditorKey::kSelectAll, false};
            case 'X':
                return {EditorKey::kCut, false};
            case 'C':
                return {EditorKey::kCopy, false};
            case 'V':
                return {EditorKey::kPaste, false};
            case kBackspaceKey:
                return {EditorKey::kDeleteWordBack, false};
            default:
                break;
        }
    }
    // From here on a key counts only if it types nothing; otherwise a "." with code 46 would
    // delete.
    if (types) {
        return {};
    }
    switch (keyCode) {
        case kLeftKey:
            return {ctrl ? EditorKey::kWordLeft : EditorKey::kCharLeft, extend};
        case kRightKey:
            return {ctrl ? EditorKey::kWordRight : EditorKey::kCharRight, extend};
        case kUpKey:
            // Ctrl with the line and page keys has no meaning here, while Ctrl with Left, Right,
            // Home and End picks the longer move. Shift state 3 with Home therefore gives
            // kTextStart with `extend` set.
            return ctrl ? EditorKeyMeaning{} : EditorKeyMeaning{EditorKey::kLineUp, extend};
        case kDownKey:
            return ctrl ? EditorKeyMeaning{} : EditorKeyMeaning{EditorKey::kLineDown, extend};
        case kPageUpKey:
            return ctrl ? EditorKeyMeaning{} : EditorKeyMeaning{EditorKey::kPageUp, extend};
        case kPageDownKey:
            return ctrl ? EditorKeyMeaning{} : EditorKeyMeaning{EditorKey::kPageDown, extend};
        case kHomeKey:
            return {ctrl ? EditorKey::kTextStart : EditorKey::kLineStart, extend};
        case kEndKey:
            return {ctrl ? EditorKey::kTextEnd : EditorKey::kLineEnd, extend};
        case kDeleteKey:
            // Delete and Insert match the exact shift state, as Shift changes the command here
            // instead of extending a selection. Ctrl+Shift with either does nothing.
            if (shift == 0) {
                return {EditorKey::kDeleteNext, false};
            }
            if (shift == kCtrlMask) {
                return {EditorKey::kDeleteWordNext, false};
            }
            return shift == kShiftMask ? EditorKeyMeaning{EditorKey::kCut, false}
                                       : EditorKeyMeaning{};
        case kInsertKey:
            if (shift == kCtrlMask) {
                return {EditorKey::kCopy, false};
            }
            return shift == kShiftMask ? EditorKeyMeaning{EditorKey::kPaste, false}
                                       : EditorKeyMeaning{};
        default:
            return {};
    }
}

// ---- Text and selection -------------------------------------------------------------------------

void EditorModel::Replace(std::size_t start, std::size_t length, TextView with,
                          std::int32_t caret) {
    const auto inserted = static_cast<std::int32_t>(with.size());
    if (length == 0 && start == m_text.size()) {
        AppendText(m_text, with);  // typing at the end, the usual key: cheaper than a replace
    } else {
        m_text.replace(start, length, with);
    }
    // Set directly and not through SetCaret, so OnSelectionChanged does not run for a text change:
    // a view has to take the new caret from within OnTextReplaced.
    m_anchor = caret;
    m_caret = caret;
    OnTextReplaced(static_cast<std::int32_t>(start), static_cast<std::int32_t>(length), inserted);
    GetListener().OnChange(GetId());
}

void EditorModel::SetText(TextView text) {
    Replace(0, m_text.size(), text, 0);
    // A text short enough to be held in place gives back the heap a longer one took (the design
    // text "Text1(0)" that a new control replaces with its name), without allocating.
    if (m_text.size() <= Text().capacity() && m_text.capacity() > Text().capacity()) {
        m_text.shrink_to_fit();
    }
}

// Stores the positions as given, so callers must clamp them first. An unchanged pair returns early
// and the view is not told.
void EditorModel::SetCaret(std::int32_t anchor, std::int32_t caret) {
    if (anchor == m_anchor && caret == m_caret) {
        return;
    }
    m_anchor = anchor;
    m_caret = caret;
    OnSelectionChanged();
}

void EditorModel::SetSelStart(std::int32_t start) {
    if (start < 0) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    // As in a plain text box, moving the start leaves an insertion point.
    const std::int32_t caret = std::min(start, Length(m_text));
    SetCaret(caret, caret);
}

void EditorModel::SetSelLength(std::int32_t length) {
    if (length < 0) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    const std::int32_t start = GetSelection().start;
    // Limiting the length before adding it keeps the sum from overflowing: with 10 characters,
    // start 7 and the largest length, 3 are selected. The anchor goes to the start, so a leftward
    // selection becomes a rightward one.
    SetCaret(start, start + std::min(length, Length(m_text) - start));
}

Text EditorModel::GetSelText() const {
    const Selection selection = GetSelection();
    return m_text.substr(static_cast<std::size_t>(selection.start),
                         static_cast<std::size_t>(selection.length));
}

// Uses the selection as it stands and asks neither the lock nor the maximum length. Writing "XYZ"
// over the "cd" of "abcdef" gives "abXYZef" with the caret at 2 + 3 = 5.
void EditorModel::SetSelText(TextView text) {
    const Selection selection = GetSelection();
    const auto start = static_cast<std::size_t>(selection.start);
    Replace(start, static_cast<std::size_t>(selection.length), text,
            static_cast<std::int32_t>(start + text.size()));
}

// Does not look at the lock: DeletionFor has to refuse earlier, when the edit is made.
void EditorModel::Apply(const editing::Edit& edit) {
    Replace(static_cast<std::size_t>(edit.start), static_cast<std::size_t>(edit.length),
            edit.insert, edit.GetCaret());
}

void EditorModel::Select(std::int32_t anchor, std::int32_t caret) {
    // A user selects whole characters, as the caret of a text box never stops inside one.
    const bool leftwards = caret < anchor;
    // WholeCharacters works on a start and a length, which lose the direction, so it is put back
    // afterwards: Select(5, 2) on plain letters ends with the anchor at 5 and the caret at 2.
    const Selection whole = editing::WholeCharacters(
        m_text, leftwards ? Selection{caret, anchor - caret} : Selection{anchor, caret - anchor});
    const std::int32_t end = whole.start + whole.length;
    if (leftwards) {
        SetCaret(end, whole.start);
    } else {
        SetCaret(whole.start, end);
    }
}

// ---- Settings ---------------------------------------------------------------------------------

void EditorModel::SetPasswordChar(TextView passwordChar) {
    if (passwordChar.size() > 1) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    // A zero character stands for no password, so a text holding just that character also turns it
    // off.
    const char16_t character = passwordChar.empty() ? u'\0' : passwordChar.front();
    if (character == m_passwordChar) {
        return;
    }
    m_passwordChar = character;
    OnPasswordCharChanged();
}

void EditorModel::SetMaxLength(std::int32_t maxLength) {
    if (maxLength < 0) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    // Text already longer than the new limit stays as it is.
    m_maxLength = maxLength;
}

// ---- Keys
// -----------------------------------------------------------------------------------------

std::int32_t EditorModel::CaretTarget(EditorKey key, std::int32_t from) const {
    const TextView text = m_text;
    const std::int32_t size = Length(text);
    // Any `from` is accepted: it is clamped and moved to the start of its character, so the cases
    // below can index and compare without further checks.
    from = editing::CharacterStart(text, std::clamp(from, 0, size));
    const bool password = m_passwordChar != u'\0';
    switch (key) {
        case EditorKey::kCharLeft:
            if (from == 0) {
                return 0;
            }
            // A line break of two characters is one step.
            return IsBreakPair(text, from - 2) ? from - 2 : editing::CharacterStart(text, from - 1);
        case EditorKey::kCharRight:
            if (from == size) {
                return size;
            }
            return IsBreakPair(text, from) ? from + 2 : editing::CharacterEnd(text, from + 1);
        case EditorKey::kWordLeft:
            // Stopping at word starts would show where the blanks of a hidden text are, so a
            // password counts as one word.
            return password ? 0 : PreviousWordStart(text, from);
        case EditorKey::kWordRight:
            return password ? size : NextWordStart(text, from);
        case EditorKey::kLineStart:
            return m_multiLine ? LineStartOf(text, from) : 0;
        case EditorKey::kLineEnd:
            return m_multiLine ? LineEndOf(text, from) : size;
        case EditorKey::kTextStart:
            return 0;
        case EditorKey::kTextEnd:
            return size;
        case EditorKey::kLineUp: {
            const std::int32_t lineStart = LineStartOf(text, from);
            if (!m_multiLine || lineStart == 0) {
                return from;
            }
            // `lineStart - 1` is the line feed that ends the line above, so its line start is the
            // one wanted. In "abc\nde" position 6 has column 2 and goes to 2.
            return OnLine(text, LineStartOf(text, lineStart - 1), from - lineStart);
        }
        case EditorKey::kLineDown: {
            if (!m_multiLine) {
                return from;
            }
            const std::int32_t lineStart = LineStartOf(text, from);
            // No line feed from here on means this is the last line, and the caret stays. The
            // column is taken afresh from `from` on each move: in "abcde\nab\nabcde" going down
            // from 5 gives 8, then 11, not 14.
            const std::size_t newline = text.find(u'\n', static_cast<std::size_t>(from));
            if (newline == TextView::npos) {
                return from;
            }
            return OnLine(text, static_cast<std::int32_t>(newline) + 1, from - lineStart);
        }
        case EditorKey::kPageUp:
        case EditorKey::kPageDown: {
            // A page is the whole text (there is no view to measure one): to the first or the
            // last line, in the same column.
            if (!m_multiLine) {
                return from;
            }
            const std::int32_t column = from - LineStartOf(text, from);
            return OnLine(text, key == EditorKey::kPageUp ? 0 : LineStartOf(text, size), column);
        }
        default:
            return from;
    }
}

void EditorModel::MoveCaret(EditorKey key, bool extend) {
    const Selection selection = GetSelection();
    // Other keys drop the selection too, but start from the caret and not from an edge of the
    // selection.
    if (!extend && selection.length > 0) {
        if (key == EditorKey::kCharLeft) {
            SetCaret(selection.start, selection.start);
            return;
        }
        if (key == EditorKey::kCharRight) {
            const std::int32_t end = selection.start + selection.length;
            SetCaret(end, end);
            return;
        }
    }
    const std::int32_t target = CaretTarget(key, m_caret);
    // When the target is where the caret already stands, as for Up in a single-line editor, a move
    // without `extend` still clears the selection.
    SetCaret(extend ? m_anchor : target, target);
}

std::optional<editing::Edit> EditorModel::DeletionFor(EditorKey key) const {
    if (m_locked) {
        return std::nullopt;
    }
    const Selection selection = editing::WholeCharacters(m_text, GetSelection());
    // The selection is tested before the key, so any key passed in deletes it; callers should pass
    // deleting keys only.
    if (selection.length > 0) {
        return editing::Edit{selection.start, selection.length, {}};
    }
    const std::int32_t caret = selection.start;
    std::int32_t from = caret;
    std::int32_t to = caret;
    switch (key) {
        case EditorKey::kDeleteNext:
            to = CaretTarget(EditorKey::kCharRight, caret);
            break;
        // In "foo bar" this removes 0 to 4 from caret 0, the blank included, and Ctrl+Backspace at
        // 4 removes the same stretch.
        case EditorKey::kDeleteWordNext:
            to = CaretTarget(EditorKey::kWordRight, caret);
            break;
        case EditorKey::kDeleteWordBack:
            from = CaretTarget(EditorKey::kWordLeft, caret);
            break;
        default:
            return std::nullopt;
    }
    // At an end of the text there is nothing to remove, and an empty edit would still send a
    // change notification.
    if (from == to) {
        return std::nullopt;
    }
    return editing::Edit{from, to - from, {}};
}

}  // namespace vornel
