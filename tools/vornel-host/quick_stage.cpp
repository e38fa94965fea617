// Real Qt Quick items as the host's stage (vornel-host --quick): every instance an OstrelField on
// one window, keys sent to the focused editor item as QKeyEvents, the focus moved by Qt Quick,
// QClipboard, QSettings in a folder of its own.
#include "vornel-host/quick_stage.h"

#include <QApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <stdexcept>
#include <unordered_map>

#include "qt/keys.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_settings.h"
#include "qt/qt_text.h"
#include "qt/units.h"
#include "quick/field_observer.h"
#include "quick/ostrel_field.h"
#include "quick/quick_text_editor.h"
#include "runtime/runtime_error.h"
#include "vornel-host/qt_about_view.h"
#include "vornel-host/qt_stage_support.h"

namespace vornel::host {
namespace {

using qt::ToQString;
using quick::QuickTextEditor;
using Vornel::OstrelField;

// Ties a script's name to a field and holds only a reference to it. The stage's destructor deletes
// the field, not this class.
class QuickStageInstance final : public StageInstance {
public:
    QuickStageInstance(OstrelField& field, Text name) : m_field(field), m_name(std::move(name)) {}
    [[nodiscard]] OstrelField& GetField() const { return m_field; }

    [[nodiscard]] Ostrel& GetControl() override { return m_field.control(); }
    [[nodiscard]] const Text& GetName() const override { return m_name; }
    void SetInnerSize(Size size) override { m_field.resizeTwips(size.width, size.height); }
    void SetToolTip(Text toolTip) override { m_field.setHostToolTip(ToQString(toolTip)); }
    [[nodiscard]] const TextEditor& GetEditor(EditorId id) const override {
        return m_field.editor(static_cast<int>(id));
    }

private:
    OstrelField& m_field;
    Text m_name;
};

std::string ToUtf8(const QString& text) {
    return text.toStdString();
}

// Calls go down to the fields through an instance, and their reports come back through the private
// FieldObserver methods, which find the instance and tell m_observer. The focus is read from the
// window's activeFocusItem, so only focus within this window counts.
class QuickStage final : public Stage, private quick::FieldObserver {
public:
    QuickStage() {
        if (QCoreApplication::instance() == nullptr) {
            PrepareQtEnvironment(m_settingsFolder);
            // The graphics API has to be chosen before the first QQuickWindow is made. The
            // software renderer needs no graphics hardware; a backend named in the environment is
            // left alone.
            if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) {
                QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
            }
            // A QApplication, so that the about box (a widget dialog) can show.
            m_application = std::make_unique<QApplication>(m_argc, m_argv);
        }
        // Comes before the script can use a setting, as QSettings objects that already exist keep
        // their old path.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_settingsFolder.path());
        // Font and locale are set for the whole application, because a QQuickWindow has neither to
        // hand down to its items. In an application that already ran, they replace its own.
        QFont ambient(QStringLiteral("Sans"));
        ambient.setPointSizeF(8.25);
        QGuiApplication::setFont(ambient);
        QLocale::setDefault(QLocale::c());
        m_engine = std::make_unique<QQmlEngine>();
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(640, 480);
        // The content item is its parent and deletes it with the window, so the plain pointer
        // needs no delete.
        m_elsewhere = new QQuickItem(m_window->contentItem());
        m_window->show();
        m_window->requestActivate();
        // The window becomes active through an event, so the event loop has to run here. After 100
        // rounds the constructor goes on, active or not.
        for (int i = 0; i < 100 && !m_window->isActive(); ++i) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
    }

    // The order matters: each field stops reporting and is deleted while the window and the engine
    // it was given still exist, then the window goes, then the engine. The application, a member,
    // outlives them all.
    ~QuickStage() override {
        for (auto& instance : m_owned) {
            instance->GetField().setObserver(nullptr);
            // Leaves the instance with a dangling reference, which nothing reads before m_owned is
            // destroyed.
            delete &instance->GetField();
        }
        m_window.reset();
        m_engine.reset();
    }

    void SetObserver(StageObserver* observer) override { m_observer = observer; }
    // Keeps the mode as well, since Create gives it to the fields made later.
    void SetUserMode(bool userMode) override {
        m_userMode = userMode;
        for (auto& instance : m_owned) {
            instance->GetField().setUserMode(userMode);
        }
    }
    void SetLocale(Locale locale) override {
        // Changes the default locale of the process, which GetLocale reads back through a
        // default-constructed QLocale. Only the separator survives the trip: a comma becomes the
        // French locale, anything else the C locale.
        QLocale::setDefault(locale.decimalSeparator == u',' ? QLocale(QLocale::French)
                                                            : QLocale::c());
    }
    [[nodiscard]] Locale GetLocale() const override {
        return Locale{QLocale().decimalPoint() == QStringLiteral(",") ? u',' : u'.'};
    }
    [[nodiscard]] Clipboard& GetClipboard() override { return m_clipboard; }
    void ClearClipboard() override { m_clipboard.Clear(); }
    void PutSetting(TextView appName, TextView section, TextView key, TextView value) override {
        qt::QtSettingsStore::Default().Put(appName, section, key, value);
    }
    void ClearSettings() override { qt::QtSettingsStore::Default().Clear(); }

    StageInstance& Create(Text name, const ControlMaker& make) override {
        // The content item as parent puts the field in the window's scene, and an item is visible
        // from the start, so no show call follows. The name is converted here because it is moved
        // into the instance below.
        auto* field = new OstrelField(ToQString(name), m_window->contentItem(),
                                      OstrelField::Start::kBlank, make, m_engine.get());
        field->setUserMode(m_userMode);
        // Attached after construction and the user mode, so what those steps raise stays
        // unreported.
        field->setObserver(this);
        // The instances are held by unique_ptr, so the plain pointers in the list and the map
        // survive growth of the vector.
        m_owned.push_back(std::make_unique<QuickStageInstance>(*field, std::move(name)));
        m_instances.push_back(m_owned.back().get());
        m_byField[field] = m_owned.back().get();
        return *m_owned.back();
    }
    [[nodiscard]] const std::vector<StageInstance*>& GetInstances() const override {
        return m_instances;
    }

    void Focus(StageInstance& instance, std::optional<EditorId> id) override {
        OstrelField& field = Of(instance);
        QuickTextEditor& editor = id ? field.editor(static_cast<int>(*id)) : field.shownEditor();
        // An editor the control hides takes the focus behind the shown one.
        editor.Place(&editor == &field.shownEditor() ? QuickTextEditor::Placement::kOnTop
                                                     : QuickTextEditor::Placement::kBehind);
        QQuickItem* item = editor.GetItem();
        // Has to come before forceActiveFocus, which goes through the pointer. That call also
        // gives the focus to the focus scopes around the item, which setFocus alone would not do.
        if (item == nullptr) {
            throw std::runtime_error("the editor has no item");
        }
        // A disabled item takes no focus, as a disabled control does not.
        item->forceActiveFocus(Qt::OtherFocusReason);
        // A missing focus is excused only when the item or its field is disabled. Otherwise the
        // call fails here, before later keys can go to a different editor.
        if (!editor.HasFocus() && item->isEnabled() && field.isEnabled()) {
            throw std::runtime_error("the editor's item did not take the focus");
        }
    }
    // The focus goes to an item of the window that is no field's, as when the user clicks one.
    void Blur() override { m_elsewhere->forceActiveFocus(Qt::OtherFocusReason); }
    [[nodiscard]] bool HasFocus(const StageInstance& instance, EditorId id) const override {
        const QQuickItem* focused = m_window->activeFocusItem();
        // Without the null test, an editor that has no item would seem focused whenever the window
        // has no focused item.
        return focused != nullptr && focused == Of(instance).editorItem(static_cast<int>(id));
    }
    void Select(StageInstance& instance, std::int32_t start, std::int32_t length) override {
        // Selects in the editor that would receive a key now: the instance's focused one, else its
        // shown one.
        KeyTarget(instance).UserSelect(start, length);
    }
    void Key(StageInstance& instance, std::int16_t keyCode, std::int16_t shift,
             std::optional<std::int16_t> keyAscii) override {
        qt::QtKey key = qt::QtKeyOf(keyCode, shift, keyAscii);
        // Tab moves the focus before the editor sees the key; a script's key 9 reaches the
        // editor, as on the headless form, by the code no keyboard key has.
        if (key.key == Qt::Key_Tab || key.key == Qt::Key_Backtab) {
            // The modifiers and the text from QtKeyOf stay, so Shift with key 9 still reaches the
            // editor as shifted.
            key.key = keyCode;
        }
        Send(KeyTarget(instance), key);
    }
    void Type(StageInstance& instance, TextView text) override {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Both halves of a surrogate pair go out in one key event, and the extra step of i
            // skips the second half. A pair at index 1 is sent with length 2, i becomes 2, and the
            // loop goes on at 3.
            const std::size_t length = StartsSurrogatePair(text, i) ? 2 : 1;
            Send(KeyTarget(instance), qt::QtKeyTyping(QStringView(text.substr(i, length))));
            i += length - 1;
        }
    }
    // Calls the shown editor's handler directly; no mouse event is made, and the focus plays no
    // part in the choice.
    void Click(StageInstance& instance) override { Of(instance).shownEditor().HandleClick(); }
    void DblClick(StageInstance& instance) override {
        Of(instance).shownEditor().HandleDoubleClick();
    }
    void MouseAction(StageInstance& instance, Mouse action, std::int16_t button, std::int16_t shift,
                     float x, float y) override {
        QuickTextEditor& editor = Of(instance).shownEditor();
        const qt::Units units = UnitsOf();
        // ToTwipsX(1.0) gives the twips in one pixel, 15 at 96 dots per inch, so an x of 720 twips
        // becomes pixel 48. The axes are scaled apart, as a screen may have different resolutions
        // across and down.
        const QPointF position(qreal{x} / units.ToTwipsX(1.0), qreal{y} / units.ToTwipsY(1.0));
        NotifyScriptMouse(editor, action, button, shift, position, position);
    }

    void Settle() override {
        // Posted events go first, then whatever else the event loop has pending, so that the items
        // show their final state before CheckShown reads them.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    // Reads the item's real state and returns the first thing that differs from the editor, or
    // nullopt when nothing does. Later checks rely on earlier ones: past the first test, the item
    // is known to exist.
    [[nodiscard]] std::optional<std::string> CheckShown(const StageInstance& instance,
                                                        EditorId id) const override {
        const OstrelField& field = Of(instance);
        QuickTextEditor& editor = field.editor(static_cast<int>(id));
        const bool shown = &editor == &field.shownEditor();
        const QQuickItem* item = editor.GetItem();
        if (item == nullptr) {
            // Only the shown editor needs an item; for a hidden one its absence is no difference.
            return shown ? std::optional<std::string>("the shown editor has no item")
                         : std::nullopt;
        }
        // An editor behind the shown one has to stay visible while it has the focus, as Focus put
        // it there to receive keys.
        if (item->isVisible() != (shown || editor.HasFocus())) {
            return std::string(item->isVisible() ? "its item shows" : "its item is hidden");
        }
        // The text is read by property name from the item itself, so the check covers what reached
        // the item and not just what the editor would send. An item without such a property gives
        // an empty string.
        const QString text = item->property("text").toString();
        if (text != editor.DisplayText()) {
            return "its item shows \"" + ToUtf8(text) + "\"";
        }
        if (editor.ShownToolTip() != ToQString(editor.GetToolTipText())) {
            return "its item's tooltip is \"" + ToUtf8(editor.ShownToolTip()) + "\"";
        }
        const QRect pixels = UnitsOf().ToPixels(editor.GetGeometry());
        // Item coordinates are floating point while the expected rectangle has whole pixels, so
        // each value is rounded first: a width of 47.6 counts as 48.
        const QRect at(qRound(item->x()), qRound(item->y()), qRound(item->width()),
                       qRound(item->height()));
        if (at != pixels) {
            return "its item is at " + std::to_string(at.x()) + " " + std::to_string(at.y()) + " " +
                   std::to_string(at.width()) + " " + std::to_string(at.height()) + " pixels";
        }
        return std::nullopt;
    }

private:
    [[nodiscard]] static OstrelField& Of(const StageInstance& instance) {
        // Unchecked cast: the instance has to come from a QuickStage.
        return static_cast<const QuickStageInstance&>(instance).GetField();
    }
    // Throws std::out_of_range for a field that Create has not entered in the map.
    [[nodiscard]] StageInstance& Of(OstrelField& field) { return *m_byField.at(&field); }
    [[nodiscard]] qt::Units UnitsOf() const {
        // An item has no resolution of its own, so that of the window's screen is used. It is
        // asked on each call, so a window that moved to another screen is measured by the new one.
        const QScreen* screen = m_window->screen();
        return qt::Units(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
    }

    // The focused editor when it is one of the instance's, else the shown one.
    [[nodiscard]] QuickTextEditor& KeyTarget(StageInstance& instance) const {
        // Compares the window's focused item with the three editor items of this field. Focus on
        // m_elsewhere or in another field matches none of them, and the shown editor is taken.
        OstrelField& field = Of(instance);
        const QQuickItem* focused = m_window->activeFocusItem();
        for (int i = 0; i < 3; ++i) {
            if (focused != nullptr && field.editorItem(i) == focused) {
                return field.editor(i);
            }
        }
        return field.shownEditor();
    }

    // A key's press and release, as the keyboard sends them to the editor's item.
    static void Send(QuickTextEditor& editor, const qt::QtKey& key) {
        // Asks for the item to be made if need be, unlike GetItem in Focus and CheckShown. A null
        // result stops the key here, before an event is sent to nothing.
        QQuickItem* item = editor.EnsureItem();
        if (item == nullptr) {
            throw std::runtime_error("the editor has no item");
        }
        QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
        // Goes straight to the item, past the window, and returns once the press has been handled;
        // only then is the release sent.
        QCoreApplication::sendEvent(item, &press);
        QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.text);
        QCoreApplication::sendEvent(item, &release);
    }

    // FieldObserver
    void OnEvent(OstrelField& field, std::int32_t dispId, TextView name,
                 std::span<Variant> args) override {
        // The reports are dropped while no observer is set. The span is handed on without a copy,
        // so the observer works on the field's own arguments.
        if (m_observer != nullptr) {
            m_observer->OnEvent(Of(field), dispId, name, args);
        }
    }
    void OnPropertyChanged(OstrelField& field, MemberId member) override {
        if (m_observer != nullptr) {
            m_observer->OnPropertyChanged(Of(field), member);
        }
    }
    void OnError(OstrelField& field, const RuntimeError& error) override {
        if (m_observer != nullptr) {
            // Splits the error into number and message. The message pointer belongs to `error` and
            // is good only as long as that object lives.
            m_observer->OnRuntimeError(Of(field), error.GetNumber(), error.what());
        }
    }
    bool OnAboutBox(OstrelField& field, QDialog& dialog) override {
        auto* about = dynamic_cast<qt::AboutBox*>(&dialog);
        // Only the about box has the labels and the button that QtAboutView reads, so a dialog of
        // another type is refused with false, as is any dialog while no observer is set.
        if (m_observer == nullptr || about == nullptr) {
            return false;
        }
        // A view on the stack, valid during the observer's call only.
        QtAboutView view(*about);
        m_observer->OnAboutBox(Of(field), view);
        return true;
    }

    // Declared before the application, which refers to the count and the array until it is
    // destroyed.
    int m_argc = 1;
    char m_program[12] = "vornel-host";
    char* m_argv[2] = {m_program, nullptr};
    std::unique_ptr<QApplication> m_application;
    QTemporaryDir m_settingsFolder;
    // Each field gets a plain pointer to this engine in Create, so it has to outlive the fields.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QQuickItem* m_elsewhere = nullptr;  // takes the focus on blur
    qt::QtClipboard m_clipboard;
    bool m_userMode = true;
    StageObserver* m_observer = nullptr;
    // Owns the instances but not their fields. The list below keeps the order of creation, and the
    // map leads from a reporting field back to its instance; Create adds to each of them.
    std::vector<std::unique_ptr<QuickStageInstance>> m_owned;
    std::vector<StageInstance*> m_instances;
    std::unordered_map<const OstrelField*, StageInstance*> m_byField;
};

}  // namespace

// Returns with the window shown and the wait for its activation over, so fields can be created at
// once.
std::unique_ptr<Stage> MakeQuickStage() {
    return std::make_unique<QuickStage>();
}

}  // namespace vornel::host
