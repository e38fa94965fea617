// The about dialog on Qt: the design-time model shown in a QDialog, one QLabel per label of the
// model (named as the model names them), an OK button, and the mail link opened through the
// desktop.
#pragma once

#include <QDialog>
#include <string_view>

#include "design/about_dialog.h"
#include "platform/shell.h"

class QLabel;

namespace vornel::qt {

// Opens links with QDesktopServices.
class QtShell final : public Shell {
public:
    [[nodiscard]] bool OpenUrl(std::string_view url) override;
};

class AboutBox final : public QDialog {
public:
    AboutBox(const design::AboutDialog& model, Shell& shell, QWidget* parent);

    // The label the model names `id`.
    [[nodiscard]] QLabel& GetLabel(design::AboutLabel id) const;

private:
    const design::AboutDialog& m_model;
    Shell& m_shell;
    std::array<QLabel*, design::kAboutLabelCount> m_labels{};
};

}  // namespace vornel::qt
