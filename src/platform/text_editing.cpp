#include "platform/text_editing.h"

#include <algorithm>

#include "platform/text_editor.h"

namespace vornel::editing {
namespace {

inline constexpr TextView kNewLine = u"\n";
constexpr std::int16_t kFirstPrintable = 32;

[[nodiscard]] std::int32_t Length(TextView text) {
    return static_cast<std::int32_t>(text.size());
}

[[nodiscard]] bool InsidePair(TextView text, std::int32_t position) {
    return position > 0 && StartsSurrogatePair(text, static_cast<std::size_t>(position - 1));
}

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
    if (text.size() == 2) {
        return StartsSurrogatePair(text, 0);
    }
    return text.size() == 1 && (text.front() < 0xD800 || text.front() > 0xDFFF);
}

std::int32_t CharacterStart(TextView text, std::int32_t position) {
    return InsidePair(text, position) ? position - 1 : position;
}

std::int32_t CharacterEnd(TextView text, std::int32_t position) {
    return InsidePair(text, position) ? position + 1 : position;
}

Selection WholeCharacters(TextView text, Selection selection) {
    const std::int32_t size = Length(text);
    const std::int32_t start = std::clamp(selection.start, 0, size);
    const std::int32_t end = start + std::clamp(selection.length, 0, size - start);
    const std::int32_t wholeStart = CharacterStart(text, start);
    // A caret stays a caret: inside a pair it stands before it.
    const std::int32_t wholeEnd = end == start ? wholeStart : CharacterEnd(text, end);
    return Selection{wholeStart, wholeEnd - wholeStart};
}

void ApplyEdit(TextEditor& editor, const Edit& edit) {
    editor.GetModel().Apply(edit);
}

// Flattened: the whole-character rules are applied in place, at every typed key (about 13
// instructions a key in every kind of entry).
[[gnu::flatten]] std::optional<Edit> TypeKey(const EditorSnapshot& editor, std::int16_t keyAscii,
                                             TextView character) {
    if (editor.locked) {
        return std::nullopt;
    }
    const Selection selection = Clamped(editor);
    if (keyAscii == kBackspace) {
        if (selection.length > 0) {
            return ReplaceSelection(selection, {});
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
        character = kNewLine;
    } else if (keyAscii < kFirstPrintable || character.empty()) {
        return std::nullopt;
    }
    const std::int32_t newLength = Length(editor.text) - selection.length + Length(character);
    if (editor.maxLength > 0 && newLength > editor.maxLength) {
        return std::nullopt;
    }
    return ReplaceSelection(selection, character);
}

TextView FitToMaxLength(const EditorSnapshot& editor, TextView insert) {
    if (editor.maxLength <= 0) {
        return insert;
    }
    const Selection selection = Clamped(editor);
    const std::int64_t kept = std::ssize(editor.text) - selection.length;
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
    return ReplaceSelection(Clamped(editor), FitToMaxLength(editor, pasted));
}

}  // namespace vornel::editing
