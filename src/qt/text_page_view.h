// The property page "Text" on Qt Widgets: one widget per control of the page model, placed at
// the model's positions, the twips scaled by the page's font so that every text fits its
// control. The view decides nothing: it hands the user's edits and picks to the model and shows
// what the model holds.
#pragma once

#include <QWidget>
#include <array>

#include "design/text_page.h"

namespace vornel::qt {

class TextPageView final : public QWidget {
    Q_OBJECT

public:
    // Shows `page`, which must outlive the view.
    explicit TextPageView(design::TextPage& page, QWidget* parent = nullptr);

    [[nodiscard]] design::TextPage& GetPage() const { return m_page; }
    // The widget that shows a control of the page (a QLabel, QGroupBox, QLineEdit or
    // QComboBox), found by tests and the designer by its object name, the control's name.
    [[nodiscard]] QWidget* GetWidget(design::PageControl id) const {
        return m_widgets[static_cast<std::size_t>(id)];
    }

    // Shows what the model holds now (after a load or an apply); emits changedFlagChanged when
    // the page's changed flag differs from what was shown.
    void Refresh();

signals:
    // The page's changed flag, which enables applying.
    void changedFlagChanged(bool changed);

private:
    void Build();
    // Places the controls at their twips, scaled by the page's font (and the screen's density)
    // so that each caption, entry and text shown now fits its control.
    void Arrange();
    void Connect(design::PageControl id);
    // The user's edits, handed to the model.
    void OnTextEdited(design::PageControl id, const QString& text);
    void OnEntryActivated(design::PageControl id, int position);
    void ShowControl(design::PageControl id);

    design::TextPage& m_page;
    std::array<QWidget*, design::kPageControlCount> m_widgets{};
    bool m_shownChanged = false;
    bool m_refreshing = false;
};

}  // namespace vornel::qt
