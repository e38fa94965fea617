// The task menu of an Ostrel on a Designer form: "Text..." (the preferred edit action, so a
// double-click opens it) shows the property page on the widget and applies it through the form
// window, so that the change can be undone and is saved in the .ui file; "About..." shows the
// about dialog.
#pragma once

#include <QObject>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionFactory>

class QAction;
class QExtensionManager;

namespace Vornel {
class OstrelWidget;
}

namespace vornel::qt {
class TextPageDialog;
}

namespace vornel::designer {

class OstrelTaskMenu final : public QObject, public QDesignerTaskMenuExtension {
    Q_OBJECT
    Q_INTERFACES(QDesignerTaskMenuExtension)

public:
    OstrelTaskMenu(Vornel::OstrelWidget* widget, QObject* parent);

    [[nodiscard]] QAction* preferredEditAction() const override { return m_text; }
    [[nodiscard]] QList<QAction*> taskActions() const override { return {m_text, m_about}; }

    // The page on the widget, modal; OK and Apply write through the widget's form window.
    void EditText();
    // The page's dialog for EditText, not shown yet: loaded from the widget, its writes going
    // through the widget's form window (when it has one), each apply one undoable step.
    [[nodiscard]] qt::TextPageDialog* CreatePageDialog(QWidget* parent);

private:
    Vornel::OstrelWidget* m_widget;
    QAction* m_text;
    QAction* m_about;
};

class OstrelTaskMenuFactory final : public QExtensionFactory {
    Q_OBJECT

public:
    explicit OstrelTaskMenuFactory(QExtensionManager* parent = nullptr);

protected:
    QObject* createExtension(QObject* object, const QString& iid, QObject* parent) const override;
};

}  // namespace vornel::designer
