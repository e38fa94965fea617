// The about dialog as a Qt stage shows it: its texts read from the real dialog's labels.
#pragma once

#include <QLabel>
#include <QPushButton>

#include "qt/about_box.h"
#include "qt/qt_text.h"
#include "vornel-host/stage.h"

namespace vornel::host {

class QtAboutView final : public AboutView {
public:
    explicit QtAboutView(qt::AboutBox& dialog) : m_dialog(dialog) {}
    [[nodiscard]] Text GetCaption() const override { return qt::ToText(m_dialog.windowTitle()); }
    [[nodiscard]] Text GetText(design::AboutLabel id) const override {
        const auto* label = qobject_cast<const QLabel*>(m_dialog.GetLabel(id));
        return label != nullptr ? qt::ToText(label->text()) : Text();
    }
    void PressOk() override {
        if (auto* ok = m_dialog.findChild<QPushButton*>(QStringLiteral("cmdOK"))) {
            ok->click();
        }
    }

private:
    qt::AboutBox& m_dialog;
};

}  // namespace vornel::host
