/*
 * Keeps the text, selection and appearance of a text box in plain fields, with no window behind
 * them. Writes of the text, whole or of the selection, meet in Replace, which sets text and
 * selection and then tells the listener. The setters of the selection and of the other properties
 * stay silent. Values out of range raise an error before anything changes, while a selection
 * reaching past the end is cut to the text.
 */
#include "headless/headless_editor.h"

#include <algorithm>
#include <utility>

#include "platform/text_editing.h"
#include "runtime/runtime_error.h"

namespace vornel {
namespace {

std::int32_t Length(const Text& text) {
    return static_cast<std::int32_t>(text.size());
}

}  // namespace

HeadlessTextEditor::HeadlessTextEditor(EditorId id, const EditorDesign& design,
                                       EditorListener& listener, std::shared_ptr<Font> font)
    : m_listener(listener),
      m_text(design.initialText),
      m_font(std::move(font)),
      m_design(design),
      m_id(id),
      m_visible(design.visible) {
    m_design.initialText = {};  // the view would dangle; the text lives in m_text
}

std::unique_ptr<HeadlessTextEditor> HeadlessTextEditor::MakeIn(void* place, EditorId id,
                                                               const EditorDesign& design,
                                                               EditorListener& listener,
                                                               const std::shared_ptr<Font>& font) {
    // The flag is set here and not by the constructor, so an editor made by plain new keeps it
    // false and has its memory freed.
    auto* editor = ::new (place) HeadlessTextEditor(id, design, listener, font);
    editor->m_inPlace = true;
    return std::unique_ptr<HeadlessTextEditor>(editor);
}

void HeadlessTextEditor::operator delete(HeadlessTextEditor* editor, std::destroying_delete_t) {
    // A destroying delete receives the object still alive and must run the destructor itself. The
    // flag is read first, because the member is gone once the destructor has run.
    const bool inPlace = editor->m_inPlace;
    editor->~HeadlessTextEditor();
    if (!inPlace) {
        ::operator delete(editor);
    }
}

void HeadlessTextEditor::Replace(std::size_t start, std::size_t length, TextView with,
                                 Selection selection) {
    if (length == 0 && start == m_text.size()) {
        m_text.append(with);  // typing at the end, the usual key: cheaper than a replace
    } else {
        m_text.replace(start, length, with);
    }
    // The selection is set before the listener is called, so that a handler finds text and caret
    // already in step.
    m_selection = selection;
    m_listener.OnChange(m_id);
}

void HeadlessTextEditor::SetText(TextView text) {
    Replace(0, m_text.size(), text, Selection{});
}

void HeadlessTextEditor::SetSelStart(std::int32_t start) {
    if (start < 0) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    // As in a plain text box, moving the start leaves an insertion point.
    m_selection = Selection{std::min(start, Length(m_text)), 0};
}

void HeadlessTextEditor::SetSelLength(std::int32_t length) {
    if (length < 0) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    // With 5 characters and a start of 3, a length of 10 becomes 2, so the selection never ends
    // past the text.
    m_selection.length = std::min(length, Length(m_text) - m_selection.start);
}

Text HeadlessTextEditor::GetSelText() const {
    return m_text.substr(static_cast<std::size_t>(m_selection.start),
                         static_cast<std::size_t>(m_selection.length));
}

void HeadlessTextEditor::SetSelText(TextView text) {
    const auto start = static_cast<std::size_t>(m_selection.start);
    // Replacing the 3 characters from 2 in "abcdef" by "XY" gives "abXYf" with the caret at 4,
    // just after the new text.
    const auto caret = static_cast<std::int32_t>(start + text.size());
    Replace(start, static_cast<std::size_t>(m_selection.length), text, Selection{caret, 0});
}

void HeadlessTextEditor::SetPasswordChar(TextView passwordChar) {
    if (passwordChar.size() > 1) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    // A null character stands for none; GetPasswordChar turns it back into an empty text.
    m_passwordChar = passwordChar.empty() ? u'\0' : passwordChar.front();
}

void HeadlessTextEditor::SetMaxLength(std::int32_t maxLength) {
    if (maxLength < 0) {
        Raise(ErrorCode::kInvalidPropertyValue);
    }
    // The limit is only stored: SetText and SetSelText do not cut their text to it.
    m_maxLength = maxLength;
}

void HeadlessTextEditor::UserSelect(std::int32_t start, std::int32_t length) {
    // A user selects whole characters, as the caret of a real text box never stops inside one.
    m_selection = editing::WholeCharacters(m_text, Selection{start, length});
}

}  // namespace vornel
