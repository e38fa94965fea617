#include "form_window_writer.h"

#include <QVariant>
#include <QtDesigner/QDesignerFormWindowCursorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>

#include "library/dispatch.h"
#include "qt/ostrel_widget.h"
#include "qt/ostrel_widget_p.h"

namespace vornel::designer {

FormWindowWriter::FormWindowWriter(Vornel::OstrelWidget& widget,
                                   QDesignerFormWindowInterface* formWindow)
    : m_widget(widget), m_formWindow(formWindow) {}

void FormWindowWriter::Write(Ostrel& control, MemberId property, const Variant& value,
                             const Locale& locale) {
    const char* name = qt::kQtPropertyNames[static_cast<std::size_t>(property)];
    const QVariant before = m_widget.property(name);
    (void)library::Invoke(control, GetMember(property), Access::kLet, std::span(&value, 1), locale);
    if (m_formWindow == nullptr) {
        return;
    }
    const QVariant after = m_widget.property(name);
    // The form window records the change from what the widget holds when it is asked, so the
    // widget goes back to the old value first; the recorded change then writes the new one.
    m_widget.setProperty(name, before);
    m_formWindow->cursor()->setWidgetProperty(&m_widget, QString::fromLatin1(name), after);
}

}  // namespace vornel::designer
