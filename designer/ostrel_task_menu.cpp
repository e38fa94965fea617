/*
 * Builds the Designer menu for one widget and the property page behind it. The factory answers the
 * extension manager with a menu object, whose first action builds a dialog, runs it and destroys
 * it. The dialog's writes pass through a FormWindowWriter, and two of its signals open and close a
 * form window command.
 */
#include "ostrel_task_menu.h"

#include <QAction>
#include <QLocale>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QExtensionManager>
#include <memory>

#include "control/ostrel.h"
#include "form_window_writer.h"
#include "qt/ostrel_widget.h"
#include "qt/text_page_dialog.h"

namespace vornel::designer {
namespace {

// The user's decimal separator as the widget's container gives it to the control.
[[nodiscard]] Locale LocaleOf(const Vornel::OstrelWidget& widget) {
    // Any separator but a comma, even the Arabic U+066B, becomes a dot.
    return Locale{widget.locale().decimalPoint() == QStringLiteral(",") ? u',' : u'.'};
}

}  // namespace

OstrelTaskMenu::OstrelTaskMenu(Vornel::OstrelWidget* widget, QObject* parent)
    : QObject(parent),
      m_widget(widget),
      m_text(new QAction(tr("Text..."), this)),
      m_about(new QAction(tr("About..."), this)) {
    connect(m_text, &QAction::triggered, this, &OstrelTaskMenu::EditText);
    connect(m_about, &QAction::triggered, m_widget, &Vornel::OstrelWidget::showAboutBox);
}

void OstrelTaskMenu::EditText() {
    // Deleting the dialog also removes it from its parent's children, so the parent does not
    // delete it again.
    std::unique_ptr<qt::TextPageDialog> dialog(CreatePageDialog(m_widget));
    dialog->exec();
}

qt::TextPageDialog* OstrelTaskMenu::CreatePageDialog(QWidget* parent) {
    QDesignerFormWindowInterface* formWindow =
        QDesignerFormWindowInterface::findFormWindow(m_widget);
    // The dialog gets a raw pointer; the copy captured by the destroyed connection keeps the
    // writer once this method returns.
    auto writer = std::make_shared<FormWindowWriter>(*m_widget, formWindow);
    auto* dialog =
        new qt::TextPageDialog({&m_widget->control()}, LocaleOf(*m_widget), parent, writer.get());
    // The writer lives as long as the dialog.
    connect(dialog, &QObject::destroyed, [writer] {});
    // Changes between beginCommand and endCommand undo together: three changed properties take one
    // undo.
    if (formWindow != nullptr) {
        connect(dialog, &qt::TextPageDialog::applying, formWindow,
                [formWindow] { formWindow->beginCommand(tr("Text page")); });
        connect(dialog, &qt::TextPageDialog::applied, formWindow,
                [formWindow] { formWindow->endCommand(); });
    }
    return dialog;
}

OstrelTaskMenuFactory::OstrelTaskMenuFactory(QExtensionManager* parent)
    : QExtensionFactory(parent) {}

QObject* OstrelTaskMenuFactory::createExtension(QObject* object, const QString& iid,
                                                QObject* parent) const {
    // Null means this factory has no such extension for the object.
    if (iid != Q_TYPEID(QDesignerTaskMenuExtension)) {
        return nullptr;
    }
    if (auto* widget = qobject_cast<Vornel::OstrelWidget*>(object)) {
        return new OstrelTaskMenu(widget, parent);
    }
    return nullptr;
}

}  // namespace vornel::designer
