// The Designer plugin as Designer and programs meet it, through Qt's own interfaces only: loaded
// with QPluginLoader (its widget box entry, the widgets it creates), a .ui file read by
// QUiLoader, and in a real form window the task menu's Text page, applied as one undoable step
// that the saved form keeps.
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QUiLoader>
#include <QUndoStack>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <functional>
#include <memory>

namespace {

constexpr char kClass[] = "Vornel::OstrelWidget";

// The editor the control shows: the one child editor that is visible.
QWidget* ShownEditor(QWidget* field) {
    field->show();
    // The widgets follow the control's editors once its notifications are handled.
    QCoreApplication::processEvents();
    for (QWidget* child : field->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(field)) {
            return child;
        }
    }
    return nullptr;
}

// Text2, the numeric editor, is the right-aligned one: read as assistive technology reads the
// editor's text.
bool ShowsNumericEditor(QWidget* field) {
    QWidget* shown = ShownEditor(field);
    if (shown == nullptr) {
        return false;
    }
    QAccessibleTextInterface* text = QAccessible::queryAccessibleInterface(shown)->textInterface();
    int start = 0;
    int end = 0;
    return text != nullptr && text->attributes(0, &start, &end).contains("text-align:right");
}

}  // namespace

class DesignerPluginTest : public QObject {
    Q_OBJECT

private:
    QDesignerCustomWidgetInterface* LoadPlugin() {
        m_loader.setFileName(QStringLiteral(VORNEL_DESIGNER_PLUGIN));
        if (!m_loader.load()) {
            qWarning() << m_loader.errorString();
            return nullptr;
        }
        return qobject_cast<QDesignerCustomWidgetInterface*>(m_loader.instance());
    }

    // Runs `act` on the modal dialog the next statement opens, once it is shown.
    static void OnModalDialog(std::function<void(QWidget&)> act) {
        QTimer::singleShot(0, [act] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog != nullptr);
            act(*dialog);
        });
    }

    QPluginLoader m_loader;
    QDesignerFormEditorInterface* m_core = nullptr;
    QDesignerFormWindowInterface* m_formWindow = nullptr;

private slots:
    void offersOstrelInTheWidgetBox() {
        QDesignerCustomWidgetInterface* plugin = LoadPlugin();
        QVERIFY(plugin != nullptr);
        QCOMPARE(plugin->name(), QString::fromLatin1(kClass));
        QCOMPARE(plugin->group(), QStringLiteral("Vornel"));
        QCOMPARE(plugin->includeFile(), QStringLiteral("Vornel/OstrelWidget"));
        QVERIFY(!plugin->isContainer());
        // The toolbox bitmap, 16 x 15.
        QVERIFY(!plugin->icon().isNull());
        QCOMPARE(plugin->icon().availableSizes().value(0), QSize(16, 15));

        QDomDocument dom;
        QVERIFY(dom.setContent(plugin->domXml()));
        const QDomElement widget = dom.documentElement().firstChildElement("widget");
        QCOMPARE(widget.attribute("class"), QString::fromLatin1(kClass));
        QCOMPARE(widget.attribute("name"), QStringLiteral("ostrel"));
        // The control's design size, 5160 x 1200 twips.
        const QDomElement rect = widget.firstChildElement("property").firstChildElement("rect");
        QCOMPARE(rect.firstChildElement("width").text(), QStringLiteral("344"));
        QCOMPARE(rect.firstChildElement("height").text(), QStringLiteral("80"));
    }

    void createsAWorkingWidget() {
        QDesignerCustomWidgetInterface* plugin = LoadPlugin();
        QVERIFY(plugin != nullptr);
        std::unique_ptr<QWidget> field(plugin->createWidget(nullptr));
        QVERIFY(field != nullptr);
        QCOMPARE(field->metaObject()->className(), kClass);

        QVERIFY(field->setProperty("inputType", 1));
        QVERIFY(field->setProperty("decimals", 3));
        QVERIFY(field->setProperty("text", QStringLiteral("2,5")));
        QCOMPARE(field->property("formatedText").toString(), QStringLiteral("2.500"));
        // Outside Designer the widget is at run time: a number shows in the numeric editor.
        QVERIFY(ShowsNumericEditor(field.get()));
    }

    void aFormLoadsThroughQUiLoaderWithItsProperties() {
        QUiLoader uiLoader;
        uiLoader.clearPluginPaths();
        uiLoader.addPluginPath(QStringLiteral(VORNEL_PLUGIN_ROOT "/designer"));
        QVERIFY(uiLoader.availableWidgets().contains(QString::fromLatin1(kClass)));
        QFile file(QStringLiteral(VORNEL_TEST_FORM));
        QVERIFY(file.open(QIODevice::ReadOnly));
        std::unique_ptr<QWidget> form(uiLoader.load(&file));
        QVERIFY2(form != nullptr, qPrintable(uiLoader.errorString()));

        QWidget* amount = form->findChild<QWidget*>(QStringLiteral("amount"));
        QVERIFY(amount != nullptr);
        QCOMPARE(amount->metaObject()->className(), kClass);
        QCOMPARE(amount->property("inputType").toInt(), 3);
        QCOMPARE(amount->property("moneyRef").toInt(), 0);
        QCOMPARE(amount->property("moneyTarget").toInt(), 8);
        QCOMPARE(amount->property("decimals").toInt(), 3);
        QCOMPARE(amount->property("isSigned").toInt(), -1);
        QCOMPARE(amount->property("text").toString(), QStringLiteral("12,5"));
        QCOMPARE(amount->property("formatedText").toString(), QStringLiteral("12.500"));
        QVERIFY(ShowsNumericEditor(amount));
    }

    // ---- In Designer ------------------------------------------------------------------------

    void init() {
        if (!QByteArray(QTest::currentTestFunction()).startsWith("inDesigner")) {
            return;
        }
        // One form editor for the run, as Designer has one, with its plugins (ours among them,
        // found through the library path); a fresh form window holding the test form.
        if (m_core == nullptr) {
            m_core = QDesignerComponents::createFormEditor(nullptr);
            QDesignerComponents::initializePlugins(m_core);
            new QDesignerIntegration(m_core, m_core);
        }
        m_formWindow = m_core->formWindowManager()->createFormWindow(nullptr);
        QFile file(QStringLiteral(VORNEL_TEST_FORM));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QString error;
        QVERIFY2(m_formWindow->setContents(&file, &error), qPrintable(error));
    }
    void cleanup() {
        delete m_formWindow;
        m_formWindow = nullptr;
    }
    void cleanupTestCase() {
        delete m_core;
        m_core = nullptr;
    }

    void inDesignerTheTaskMenuOffersTheTextPageFirst() {
        QWidget* amount = m_formWindow->mainContainer()->findChild<QWidget*>("amount");
        QVERIFY(amount != nullptr);
        QCOMPARE(amount->metaObject()->className(), kClass);
        auto* menu = qt_extension<QDesignerTaskMenuExtension*>(m_core->extensionManager(), amount);
        QVERIFY(menu != nullptr);
        QVERIFY(menu->preferredEditAction() != nullptr);
        QCOMPARE(menu->preferredEditAction()->text(), QStringLiteral("Text..."));
        const QList<QAction*> actions = menu->taskActions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0], menu->preferredEditAction());
        QCOMPARE(actions[1]->text(), QStringLiteral("About..."));
        // On a form the widget is at design time: a number shows in a Text1 editor.
        QVERIFY(!ShowsNumericEditor(amount));
    }

    void inDesignerTheTextPageAppliesAsOneUndoableStepSavedInTheForm() {
        QWidget* amount = m_formWindow->mainContainer()->findChild<QWidget*>("amount");
        auto* menu = qt_extension<QDesignerTaskMenuExtension*>(m_core->extensionManager(), amount);
        QVERIFY(menu != nullptr);
        bool loaded = false;
        OnModalDialog([&](QWidget& dialog) {
            // The page loaded the form's settings.
            loaded = dialog.findChild<QComboBox*>("cboMoneyTgt")->currentText() == "GBP";
            auto* text = dialog.findChild<QLineEdit*>("txtText");
            text->selectAll();
            QTest::keyClicks(text, "99,75");
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
        menu->preferredEditAction()->trigger();
        QVERIFY(loaded);

        QCOMPARE(amount->property("text").toString(), QStringLiteral("99,75"));
        QVERIFY(m_formWindow->isDirty());
        QVERIFY(m_formWindow->contents().contains(QStringLiteral("<string>99,75</string>")));

        // One apply, one step back and forth.
        QUndoStack* history = m_formWindow->commandHistory();
        history->undo();
        QCOMPARE(amount->property("text").toString(), QStringLiteral("12,5"));
        history->redo();
        QCOMPARE(amount->property("text").toString(), QStringLiteral("99,75"));
    }

    // The page as the task menu opens it draws offscreen, its controls on it. With
    // VORNEL_TEXT_PAGE_PICTURE set, the picture goes there as PNG (docs/images/text-page.png,
    // see docs/from-qlineedit.md).
    void inDesignerTheTextPageDrawsOffscreen() {
        QWidget* amount = m_formWindow->mainContainer()->findChild<QWidget*>("amount");
        auto* menu = qt_extension<QDesignerTaskMenuExtension*>(m_core->extensionManager(), amount);
        QVERIFY(menu != nullptr);
        QImage picture;
        OnModalDialog([&](QWidget& dialog) {
            picture = dialog.grab().toImage();
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        menu->preferredEditAction()->trigger();
        QVERIFY(!picture.isNull());
        // Drawn, not blank: the page's labels and frames give it more than one colour.
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); y += 4) {
            for (int x = 0; x < picture.width(); x += 4) {
                colours.insert(picture.pixel(x, y));
            }
        }
        QVERIFY(colours.size() > 2);
        const QByteArray file = qgetenv("VORNEL_TEXT_PAGE_PICTURE");
        if (!file.isEmpty()) {
            QVERIFY(picture.save(QString::fromLocal8Bit(file), "PNG"));
        }
    }

    void inDesignerAFailedApplyKeepsWhatWasWrittenBeforeAsOneStep() {
        QWidget* amount = m_formWindow->mainContainer()->findChild<QWidget*>("amount");
        auto* menu = qt_extension<QDesignerTaskMenuExtension*>(m_core->extensionManager(), amount);
        QVERIFY(menu != nullptr);
        const int steps = m_formWindow->commandHistory()->count();
        OnModalDialog([&](QWidget& dialog) {
            auto* kind = dialog.findChild<QComboBox*>("cboInputType");
            const auto choose = [kind](int position) {
                kind->setCurrentIndex(position);
                emit kind->activated(position);
            };
            // Alpha for its frame, then Numeric for the digit counts.
            choose(0);
            QTest::keyClicks(dialog.findChild<QLineEdit*>("txtAuthorizedChars"), "0-9");
            choose(1);
            auto* decimals = dialog.findChild<QLineEdit*>("txtDecimals");
            decimals->selectAll();
            QTest::keyClicks(decimals, "x");
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Apply)->click();
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        menu->preferredEditAction()->trigger();

        // AuthorizedChars was written before Decimals failed: one step; Decimals and what
        // follows it are as they were.
        QCOMPARE(m_formWindow->commandHistory()->count(), steps + 1);
        QCOMPARE(amount->property("authorizedChars").toString(), QStringLiteral("0-9"));
        QCOMPARE(amount->property("decimals").toInt(), 3);
        QCOMPARE(amount->property("inputType").toInt(), 3);
    }
};

int main(int argc, char** argv) {
    // Designer's plugin manager reads the designer/ folders of the library paths: the build's
    // own, holding this plugin, comes first.
    QCoreApplication::addLibraryPath(QStringLiteral(VORNEL_PLUGIN_ROOT));
    QApplication app(argc, argv);
    QCoreApplication::addLibraryPath(QStringLiteral(VORNEL_PLUGIN_ROOT));
    DesignerPluginTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "plugin_test.moc"
