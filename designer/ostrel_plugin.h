// The Qt Designer plugin of the Ostrel control: its widget box entry (icon, group, default
// size), the widgets Designer puts on forms, and the task menu with the "Text" page.
#pragma once

#include <QObject>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>

class QDesignerFormEditorInterface;

namespace vornel::designer {

class OstrelPlugin final : public QObject, public QDesignerCustomWidgetInterface {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QDesignerCustomWidgetInterface")
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    explicit OstrelPlugin(QObject* parent = nullptr);

    [[nodiscard]] QString name() const override;
    [[nodiscard]] QString group() const override;
    [[nodiscard]] QString toolTip() const override;
    [[nodiscard]] QString whatsThis() const override;
    [[nodiscard]] QString includeFile() const override;
    [[nodiscard]] QIcon icon() const override;
    [[nodiscard]] bool isContainer() const override { return false; }
    // The widget box's entry: the class, a default object name and the control's design size.
    [[nodiscard]] QString domXml() const override;

    // A widget for a form. In Designer (once initialized with a form editor) the widget is at
    // design time, its Ambient.UserMode False; a form loaded by QUiLoader in a program gets
    // widgets at run time.
    [[nodiscard]] QWidget* createWidget(QWidget* parent) override;

    [[nodiscard]] bool isInitialized() const override { return m_initialized; }
    // Registers the task menu ("Text...", "About...") with Designer's extension manager. Called
    // by Designer with its form editor; QUiLoader never calls it.
    void initialize(QDesignerFormEditorInterface* core) override;

private:
    bool m_initialized = false;
    QDesignerFormEditorInterface* m_core = nullptr;
};

}  // namespace vornel::designer
