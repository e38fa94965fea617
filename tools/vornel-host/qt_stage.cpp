// Real Qt widgets as the host's stage (vornel-host --qt): every instance an OstrelWidget on one
// window, keys sent to the focused editor widget as QKeyEvents, the focus moved by Qt,
// QClipboard, QSettings in a folder of its own.
#include "vornel-host/qt_stage.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <stdexcept>
#include <unordered_map>

#include "qt/about_box.h"
#include "qt/container_observer.h"
#include "qt/editor_view.h"
#include "qt/keys.h"
#include "qt/ostrel_widget.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_settings.h"
#include "qt/qt_text.h"
#include "qt/qt_text_editor.h"
#include "qt/units.h"
#include "runtime/runtime_error.h"
#include "vornel-host/qt_about_view.h"
#include "vornel-host/qt_stage_support.h"

namespace vornel::host {
namespace {

using qt::QtTextEditor;
using qt::ToQString;
using Vornel::OstrelWidget;

// Ties a script's name to a widget. It holds only a reference: the widget belongs to the stage's
// window, its Qt parent, so destroying an instance does not delete it.
class QtStageInstance final : public StageInstance {
public:
    QtStageInstance(OstrelWidget& widget, Text name) : m_widget(widget), m_name(std::move(name)) {}
    [[nodiscard]] OstrelWidget& GetWidget() const { return m_widget; }

    [[nodiscard]] Ostrel& GetControl() override { return m_widget.control(); }
    [[nodiscard]] const Text& GetName() const override { return m_name; }
    void SetInnerSize(Size size) override { m_widget.resizeTwips(size.width, size.height); }
    void SetToolTip(Text toolTip) override { m_widget.setToolTip(ToQString(toolTip)); }
    // The numeric value of an EditorId is the widget's editor index; the stage uses the same cast
    // wherever it takes an id.
    [[nodiscard]] const TextEditor& GetEditor(EditorId id) const override {
        return m_widget.editor(static_cast<int>(id));
    }

private:
    OstrelWidget& m_widget;
    Text m_name;
};

std::string ToUtf8(const QString& text) {
    return text.toStdString();
}

// Calls from the script runner go down to the widgets through an instance, and what the widgets
// report comes back through the private ContainerObserver methods, which look up the instance and
// pass the report to m_observer. The focus is not stored here but asked of QApplication each time.
class QtStage final : public Stage, private qt::ContainerObserver {
public:
    QtStage() {
        // An application that already runs is used as it is. Otherwise the environment has to be
        // prepared first, because QApplication chooses its platform plugin while it is
        // constructed.
        if (QCoreApplication::instance() == nullptr) {
            PrepareQtEnvironment(m_settingsFolder);
            m_application = std::make_unique<QApplication>(m_argc, m_argv);
        }
        // The script's settings live in a folder of the run, never in the user's own.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsFolder.path());
        // Font and locale are set on the window because child widgets inherit them unless they set
        // their own. The locale also serves as the stage's record of the decimal separator, which
        // GetLocale reads back.
        m_window = std::make_unique<QWidget>();
        QFont ambient(QStringLiteral("Sans"));
        ambient.setPointSizeF(8.25);
        m_window->setFont(ambient);
        m_window->setLocale(QLocale::c());
        m_window->resize(640, 480);
        m_window->show();
        m_window->activateWindow();
        // Activation arrives through the event loop, and a widget gets the keyboard focus only in
        // the active window. The wait is bounded: after 100 rounds the stage goes on even if the
        // window is still inactive.
        for (int i = 0; i < 100 && !m_window->isActiveWindow(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    ~QtStage() override {
        // The observers go first, so that a widget reports nothing to this stage while the window
        // deletes it.
        for (auto& instance : m_owned) {
            instance->GetWidget().setObserver(nullptr);
        }
        // Deletes the widgets with their parent, while the application still runs. The references
        // in m_owned dangle from here on; nothing may use them before the members are destroyed.
        m_window.reset();
    }

    void SetObserver(StageObserver* observer) override { m_observer = observer; }
    // Sets the widgets that exist and keeps the mode for those that Create makes later.
    void SetUserMode(bool userMode) override {
        m_userMode = userMode;
        for (auto& instance : m_owned) {
            instance->GetWidget().setUserMode(userMode);
        }
    }
    void SetLocale(Locale locale) override {
        // Only the decimal separator of the locale is carried over: the French locale stands for a
        // comma, the C locale for anything else.
        m_window->setLocale(locale.decimalSeparator == u',' ? QLocale(QLocale::French)
                                                            : QLocale::c());
    }
    [[nodiscard]] Locale GetLocale() const override {
        return Locale{m_window->locale().decimalPoint() == QStringLiteral(",") ? u',' : u'.'};
    }
    [[nodiscard]] Clipboard& GetClipboard() override { return m_clipboard; }
    void ClearClipboard() override { m_clipboard.Clear(); }
    void PutSetting(TextView appName, TextView section, TextView key, TextView value) override {
        qt::QtSettingsStore::Default().Put(appName, section, key, value);
    }
    void ClearSettings() override { qt::QtSettingsStore::Default().Clear(); }

    StageInstance& Create(Text name, const ControlMaker& make) override {
        // The window given as parent owns the widget, hence the plain new. The name is converted
        // here, before it is moved into the instance below.
        auto* widget =
            new OstrelWidget(ToQString(name), m_window.get(), OstrelWidget::Start::kBlank, make);
        widget->setUserMode(m_userMode);
        // Set only after construction and the user mode, so what those two steps raise does not
        // reach the stage's observer.
        widget->setObserver(this);
        widget->show();
        m_owned.push_back(std::make_unique<QtStageInstance>(*widget, std::move(name)));
        // The plain pointers stay valid when m_owned grows, as the vector moves the unique_ptrs
        // and not the instances.
        m_instances.push_back(m_owned.back().get());
        m_byWidget[widget] = m_owned.back().get();
        return *m_owned.back();
    }
    [[nodiscard]] const std::vector<StageInstance*>& GetInstances() const override {
        return m_instances;
    }

    void Focus(StageInstance& instance, std::optional<EditorId> id) override {
        OstrelWidget& widget = Of(instance);
        QtTextEditor& editor = id ? widget.editor(static_cast<int>(*id)) : widget.shownEditor();
        // An editor the control hides takes the focus behind the shown one, as the user could
        // not see it either.
        editor.Place(&editor == &widget.shownEditor() ? QtTextEditor::Placement::kOnTop
                                                      : QtTextEditor::Placement::kBehind);
        // A disabled widget takes no focus, as a disabled control does not.
        editor.GetWidget()->setFocus(Qt::OtherFocusReason);
        // A disabled widget passes silently. An enabled one without the focus is an error, because
        // KeyTarget would then send the following keys to whichever editor is shown.
        if (!editor.HasFocus() && editor.GetWidget()->isEnabled()) {
            throw std::runtime_error("the editor's widget did not take the focus");
        }
    }
    void Blur() override {
        // With no focused widget there is nothing to clear, and the call does nothing.
        if (QWidget* focused = QApplication::focusWidget()) {
            focused->clearFocus();
        }
    }
    [[nodiscard]] bool HasFocus(const StageInstance& instance, EditorId id) const override {
        QWidget* focused = QApplication::focusWidget();
        // The null test matters: with no focus anywhere, an editor without a widget would
        // otherwise compare equal, null to null.
        return focused != nullptr && focused == Of(instance).editorWidget(static_cast<int>(id));
    }
    void Select(StageInstance& instance, std::int32_t start, std::int32_t length) override {
        KeyTarget(instance).UserSelect(start, length);
    }
    void Key(StageInstance& instance, std::int16_t keyCode, std::int16_t shift,
             std::optional<std::int16_t> keyAscii) override {
        qt::QtKey key = qt::QtKeyOf(keyCode, shift, keyAscii);
        // The window moves the focus on Tab before the editor sees the key; a script's key 9
        // reaches the editor, as on the headless form, by the code no keyboard key has.
        if (key.key == Qt::Key_Tab || key.key == Qt::Key_Backtab) {
            // Only the key code is replaced, 9 in place of Qt's own Tab code; the modifiers and
            // the text stay as QtKeyOf gave them.
            key.key = keyCode;
        }
        Send(KeyTarget(instance), key);
    }
    void Type(StageInstance& instance, TextView text) override {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A surrogate pair is typed as one key. For a letter and a pair, three units in all, i
            // is 0 with length 1, then 1 with length 2, and the loop ends at 3. The target is
            // looked up again for each character, as a key may have moved the focus.
            const std::size_t length = StartsSurrogatePair(text, i) ? 2 : 1;
            Send(KeyTarget(instance), qt::QtKeyTyping(QStringView(text.substr(i, length))));
            i += length - 1;
        }
    }
    // Goes to the shown editor even when another one has the focus, unlike keys and selections,
    // and calls its handler without any mouse event.
    void Click(StageInstance& instance) override { Of(instance).shownEditor().HandleClick(); }
    void DblClick(StageInstance& instance) override {
        Of(instance).shownEditor().HandleDoubleClick();
    }
    void MouseAction(StageInstance& instance, Mouse action, std::int16_t button, std::int16_t shift,
                     float x, float y) override {
        QtTextEditor& editor = Of(instance).shownEditor();
        const QWidget& widget = editor.EnsureWidget();
        // Twips to pixels by the widget's own resolution: at 96 dots per inch, 720 twips are 720 *
        // 96 / 1440 = 48 pixels.
        const QPointF position(qreal{x} * widget.logicalDpiX() / qt::kTwipsPerInch,
                               qreal{y} * widget.logicalDpiY() / qt::kTwipsPerInch);
        NotifyScriptMouse(editor, action, button, shift, position, widget.mapToGlobal(position));
    }

    void Settle() override {
        // Delivers what is already posted, then lets the event loop handle the rest that is
        // pending, so that CheckShown compares widgets that have caught up with their editors.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Compares the real widget with the state the editor holds and returns the first difference as
    // text, or nullopt when they agree. The order is widget, visibility, text, tooltip, position.
    [[nodiscard]] std::optional<std::string> CheckShown(const StageInstance& instance,
                                                        EditorId id) const override {
        const OstrelWidget& widget = Of(instance);
        QtTextEditor& editor = widget.editor(static_cast<int>(id));
        const bool shown = &editor == &widget.shownEditor();
        const QWidget* w = editor.GetWidget();
        // An editor that is not shown may have no widget at all; that counts as agreement.
        if (w == nullptr) {
            return shown ? std::optional<std::string>("the shown editor has no widget")
                         : std::nullopt;
        }
        // A hidden editor with the focus has to be visible too: Focus places it behind the shown
        // one, since Qt takes the focus from a widget that is hidden.
        if (w->isVisible() != (shown || editor.HasFocus())) {
            return std::string(w->isVisible() ? "its widget shows" : "its widget is hidden");
        }
        // The widget paints what it reads of the editor, a password's characters masked.
        const QString expected = ToQString(editor.GetText());
        const QString text = editor.GetView()->DisplayText();
        // Masked text cannot be compared by content, so for a password only the length counts: a
        // three-character text has to show three characters.
        if (editor.GetView()->IsPassword() ? text.size() != expected.size() : text != expected) {
            return "its widget shows \"" + ToUtf8(text) + "\"";
        }
        if (w->toolTip() != ToQString(editor.GetToolTipText())) {
            return "its widget's tooltip is \"" + ToUtf8(w->toolTip()) + "\"";
        }
        const QRect pixels = qt::Units::Of(*w).ToPixels(editor.GetGeometry());
        if (w->geometry() != pixels) {
            return "its widget is at " + std::to_string(w->x()) + " " + std::to_string(w->y()) +
                   " " + std::to_string(w->width()) + " " + std::to_string(w->height()) + " pixels";
        }
        return std::nullopt;
    }

private:
    [[nodiscard]] static OstrelWidget& Of(const StageInstance& instance) {
        // The cast is unchecked, so the instance must be one that this kind of stage created.
        return static_cast<const QtStageInstance&>(instance).GetWidget();
    }
    // Create fills the map; at throws std::out_of_range for a widget that is not in it.
    [[nodiscard]] StageInstance& Of(OstrelWidget& widget) { return *m_byWidget.at(&widget); }

    // The focused editor when it is one of the instance's, else the shown one.
    [[nodiscard]] QtTextEditor& KeyTarget(StageInstance& instance) const {
        // Looks only at the three editors of this instance. When the focus is in another
        // instance's editor, the keys go to this one's shown editor and the focus stays where it
        // is.
        OstrelWidget& widget = Of(instance);
        QWidget* focused = QApplication::focusWidget();
        for (int i = 0; i < 3; ++i) {
            if (focused != nullptr && widget.editorWidget(i) == focused) {
                return widget.editor(i);
            }
        }
        return widget.shownEditor();
    }

    // A key's press and release, as the keyboard sends them to the editor's widget.
    static void Send(QtTextEditor& editor, const qt::QtKey& key) {
        // The widget must exist before events can be sent to it. sendEvent returns after the event
        // has been handled, so the events can live on the stack and the release follows the
        // handled press.
        QWidget& widget = editor.EnsureWidget();
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
        QApplication::sendEvent(&widget, &press);
        QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.text);
        QApplication::sendEvent(&widget, &release);
    }

    // ContainerObserver
    void OnEvent(OstrelWidget& widget, std::int32_t dispId, TextView name,
                 std::span<Variant> args) override {
        // Without an observer the event is dropped. The arguments are passed on as the widget's
        // own span, so a value the observer writes there lands in the widget's storage.
        if (m_observer != nullptr) {
            m_observer->OnEvent(Of(widget), dispId, name, args);
        }
    }
    void OnPropertyChanged(OstrelWidget& widget, MemberId member) override {
        if (m_observer != nullptr) {
            m_observer->OnPropertyChanged(Of(widget), member);
        }
    }
    void OnError(OstrelWidget& widget, const RuntimeError& error) override {
        if (m_observer != nullptr) {
            m_observer->OnRuntimeError(Of(widget), error.GetNumber(), error.what());
        }
    }
    bool OnAboutBox(OstrelWidget& widget, QDialog& dialog) override {
        auto* about = dynamic_cast<qt::AboutBox*>(&dialog);
        // False means that nobody dealt with the dialog: there is no observer, or it is a dialog
        // of another type.
        if (m_observer == nullptr || about == nullptr) {
            return false;
        }
        // The view lives only for this call, so the observer must not keep a reference to it.
        QtAboutView view(*about);
        m_observer->OnAboutBox(Of(widget), view);
        return true;
    }

    // QApplication takes argc by reference and needs both it and argv for its whole life. They are
    // declared before m_application and so are destroyed after it.
    int m_argc = 1;
    char m_program[12] = "vornel-host";
    char* m_argv[2] = {m_program, nullptr};
    std::unique_ptr<QApplication> m_application;
    // Declared after m_application, this folder and the members below are destroyed before the
    // application. QTemporaryDir removes the folder with its contents.
    QTemporaryDir m_settingsFolder;
    std::unique_ptr<QWidget> m_window;
    qt::QtClipboard m_clipboard;
    bool m_userMode = true;
    StageObserver* m_observer = nullptr;
    // Owns the instances; m_instances lists the same ones in order of creation, and m_byWidget
    // finds them from a widget's report. Create has to fill the three together.
    std::vector<std::unique_ptr<QtStageInstance>> m_owned;
    std::vector<StageInstance*> m_instances;
    std::unordered_map<const OstrelWidget*, StageInstance*> m_byWidget;
};

}  // namespace

// The constructor shows the window and waits for its activation, so this call may take a while.
std::unique_ptr<Stage> MakeQtStage() {
    return std::make_unique<QtStage>();
}

}  // namespace vornel::host
