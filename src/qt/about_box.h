// The about dialog on Qt Widgets: the dialog model's texts at its positions, the twips scaled by
// the dialog's font so that every line fits its label, fixed in size, with OK as the default and
// the cancel button.
#pragma once

#include <QDialog>
#include <array>
#include <optional>

#include "design/about_dialog.h"
#include "qt/form_scale.h"

class QLabel;

namespace vornel {

class Shell;

namespace qt {

class AboutBox final : public QDialog {
public:
    // Shows `dialog`, which must outlive the box; a click on the e-mail line goes to `shell`.
    AboutBox(design::AboutDialog& dialog, Shell& shell, QWidget* parent = nullptr);

    // Shows a freshly loaded about dialog of the library modally and returns when the user has
    // closed it.
    static void ShowModal(QWidget* parent = nullptr);

    // The label that shows `id`, by its object name (the label's designer name).
    [[nodiscard]] QWidget* GetLabel(design::AboutLabel id) const;

    // Closing the box (OK, Enter, Escape, the window's close button) closes the dialog model.
    void done(int result) override;

protected:
    // Draws the two rules above the maker's lines.
    void paintEvent(QPaintEvent* event) override;

private:
    design::AboutDialog& m_dialog;
    Shell& m_shell;
    std::array<QLabel*, design::kAboutLabelCount> m_labels{};
    // How the dialog's twips became its pixels, for the rules it draws.
    std::optional<FormScale> m_scale;
};

}  // namespace qt
}  // namespace vornel
