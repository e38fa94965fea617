/*
 * Describes the Ostrel widget to Qt Designer and creates its instances. The descriptive methods
 * return fixed values; the one path with state runs through m_core, which initialize stores and
 * createWidget reads to pick the widget's mode, so a widget created before initialize starts in
 * user mode.
 */
#include "ostrel_plugin.h"

#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QExtensionManager>

#include "ostrel_task_menu.h"
#include "qt/ostrel_widget.h"

namespace vornel::designer {

OstrelPlugin::OstrelPlugin(QObject* parent) : QObject(parent) {}

QString OstrelPlugin::name() const {
    return QStringLiteral("Vornel::OstrelWidget");
}

QString OstrelPlugin::group() const {
    return QStringLiteral("Vornel");
}

QString OstrelPlugin::toolTip() const {
    return tr("Typed text box: Alpha, Numeric, Date or Currency entry");
}

QString OstrelPlugin::whatsThis() const {
    return tr(
        "A text box that knows what kind of value it holds: free text limited to "
        "authorized characters, a number with fixed decimals, a date, or an amount "
        "converted between currencies. Its Text page (double-click) sets it up.");
}

QString OstrelPlugin::includeFile() const {
    return QStringLiteral("Vornel/OstrelWidget");
}

QIcon OstrelPlugin::icon() const {
    return QIcon(QStringLiteral(":/vornel/library/toolbox.bmp"));
}

// The class named here has to stay equal to what name() returns, and the header to what
// includeFile() returns. The geometry is 5160 / 15 = 344 by 1200 / 15 = 80 pixels.
QString OstrelPlugin::domXml() const {
    // 5160 x 1200 twips, the control's design size, at 15 twips to a pixel.
    return QStringLiteral(R"(<ui language="c++" displayname="Ostrel">
 <widget class="Vornel::OstrelWidget" name="ostrel">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>344</width><height>80</height></rect>
  </property>
 </widget>
 <customwidgets>
  <customwidget>
   <class>Vornel::OstrelWidget</class>
   <extends>QWidget</extends>
   <header location="global">Vornel/OstrelWidget</header>
  </customwidget>
 </customwidgets>
</ui>
)");
}

QWidget* OstrelPlugin::createWidget(QWidget* parent) {
    auto* widget = new Vornel::OstrelWidget(parent);
    widget->setUserMode(m_core == nullptr);
    return widget;
}

void OstrelPlugin::initialize(QDesignerFormEditorInterface* core) {
    // A repeated call stops here, so the task menu factory is registered once.
    if (m_initialized) {
        return;
    }
    // Set before the null check: a call with a null core also counts as the initialization, and
    // m_core then stays null.
    m_initialized = true;
    m_core = core;
    if (core == nullptr) {
        return;
    }
    QExtensionManager* manager = core->extensionManager();
    manager->registerExtensions(new OstrelTaskMenuFactory(manager),
                                Q_TYPEID(QDesignerTaskMenuExtension));
}

}  // namespace vornel::designer
