#include "headless/headless_editor.h"

#include <utility>

namespace vornel {

HeadlessTextEditor::HeadlessTextEditor(EditorId id, const EditorDesign& design,
                                       EditorListener& listener, std::shared_ptr<Font> font)
    : TextEditor(id, design),
      m_listener(listener),
      m_font(std::move(font)),
      m_visible(design.visible),
      m_designVisible(design.visible),
      m_border(design.border) {}

std::unique_ptr<HeadlessTextEditor> HeadlessTextEditor::MakeIn(void* place, EditorId id,
                                                               const EditorDesign& design,
                                                               EditorListener& listener,
                                                               const std::shared_ptr<Font>& font) {
    auto* editor = ::new (place) HeadlessTextEditor(id, design, listener, font);
    editor->m_inPlace = true;
    return std::unique_ptr<HeadlessTextEditor>(editor);
}

void HeadlessTextEditor::operator delete(HeadlessTextEditor* editor, std::destroying_delete_t) {
    const bool inPlace = editor->m_inPlace;
    editor->~HeadlessTextEditor();
    if (!inPlace) {
        ::operator delete(editor);
    }
}

}  // namespace vornel
