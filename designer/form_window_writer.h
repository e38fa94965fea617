// How the property page writes to a widget on a Designer form: through the form window, one
// undoable property change per write, so that the .ui file keeps what the page set.
#pragma once

#include "design/text_page.h"

class QDesignerFormWindowInterface;

namespace Vornel {
class OstrelWidget;
}

namespace vornel::designer {

class FormWindowWriter final : public design::PropertyWriter {
public:
    // `formWindow` holds `widget`; both must outlive the writer. Null `formWindow`: the writes
    // go to the widget alone, as outside Designer.
    FormWindowWriter(Vornel::OstrelWidget& widget, QDesignerFormWindowInterface* formWindow);

    // The control's own property procedure judges the value first (with its runtime errors);
    // what it stored then becomes a property change of the form window, from the old value to
    // the new one.
    void Write(Ostrel& control, MemberId property, const Variant& value,
               const Locale& locale) override;

private:
    Vornel::OstrelWidget& m_widget;
    QDesignerFormWindowInterface* m_formWindow;
};

}  // namespace vornel::designer
