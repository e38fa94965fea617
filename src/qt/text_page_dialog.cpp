/*
 * Ties the page model, its view and the OK, Cancel and Apply buttons together. The constructor
 * loads the model from the selection, then builds the view on it and lets the view's changed
 * signal switch the Apply button. Edits stay in the model until Apply writes them to the
 * selection, and OK takes the same path before it closes. A RuntimeError from loading or writing
 * is shown in a message box instead of leaving the dialog.
 */
#include "qt/text_page_dialog.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "qt/text_page_view.h"
#include "runtime/runtime_error.h"

namespace vornel::qt {

TextPageDialog::TextPageDialog(std::vector<Ostrel*> selection, Locale locale, QWidget* parent,
                               design::PropertyWriter* writer)
    : QDialog(parent), m_selection(std::move(selection)), m_locale(locale), m_writer(writer) {
    setWindowTitle(QStringLiteral("Text"));
    // The page loads before its view exists, so that the view starts from what was loaded.
    try {
        m_page.SelectionChanged(m_selection, m_locale);
    } catch (const RuntimeError& error) {
        ShowError(tr("The page could not load the control's settings."), error);
    }
    m_view = new TextPageView(m_page, this);
    m_buttons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    QPushButton* apply = m_buttons->button(QDialogButtonBox::Apply);
    // The view has already refreshed itself in its constructor, before the connection below
    // exists, so the button's first state is read from the model.
    apply->setEnabled(m_page.IsChanged());
    connect(m_view, &TextPageView::changedFlagChanged, apply, &QPushButton::setEnabled);
    connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &TextPageDialog::accept);
    // Cancel uses QDialog's own reject: edits held only in m_page are dropped without a write.
    connect(m_buttons, &QDialogButtonBox::rejected, this, &TextPageDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_view);
    layout->addWidget(m_buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TextPageDialog::~TextPageDialog() = default;

bool TextPageDialog::Apply() {
    // An unchanged page counts as success, so OK can close, and neither applying() nor applied()
    // is emitted.
    if (!m_page.IsChanged()) {
        return true;
    }
    bool succeeded = true;
    emit applying();
    try {
        if (m_writer != nullptr) {
            m_page.ApplyChanges(m_selection, m_locale, *m_writer);
        } else {
            m_page.ApplyChanges(m_selection, m_locale);
        }
    } catch (const RuntimeError& error) {
        ShowError(tr("The control refused a setting; the settings before it were applied."), error);
        succeeded = false;
    }
    // Also reached after a caught RuntimeError, so the step opened by applying() is closed when a
    // write was refused.
    emit applied();
    m_view->Refresh();
    return succeeded;
}

void TextPageDialog::accept() {
    if (Apply()) {
        QDialog::accept();
    }
}

void TextPageDialog::ShowError(const QString& what, const std::exception& error) {
    const auto* runtimeError = dynamic_cast<const RuntimeError*>(&error);
    const QString detail = runtimeError != nullptr
                               ? tr("Error %1: %2")
                                     .arg(runtimeError->GetNumber())
                                     .arg(QString::fromUtf8(runtimeError->what()))
                               : QString::fromUtf8(error.what());
    // Window-modal and not waited for: the page stays open for the user to mend the setting.
    auto* box = new QMessageBox(QMessageBox::Warning, windowTitle(), what + "\n" + detail,
                                QMessageBox::Ok, this);
    box->setObjectName(QStringLiteral("error"));
    // open() returns at once, so the box has to delete itself when the user closes it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace vornel::qt
