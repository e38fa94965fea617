/*
 * Sets up an editor from its design and ends it according to where its storage came from.
 */
#include "headless/headless_editor.h"

#include <utility>

namespace vornel {

HeadlessTextEditor::HeadlessTextEditor(EditorId id, const EditorDesign& design,
                                       EditorListener& listener, const std::shared_ptr<Font>& font)
    : TextEditor(id, design),
      m_listener(listener),
      m_font(font),
      m_visible(design.visible),
      m_designVisible(design.visible),
      m_border(design.border) {}

void HeadlessTextEditor::operator delete(HeadlessTextEditor* editor, std::destroying_delete_t) {
    // Read before the destructor runs, as the member is gone afterwards; a destroying delete has
    // to call the destructor itself.
    const bool inPlace = editor->m_inPlace;
    editor->~HeadlessTextEditor();
    if (!inPlace) {
        ::operator delete(editor);
    }
}

}  // namespace vornel
