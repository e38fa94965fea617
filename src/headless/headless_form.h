// HeadlessForm: a form at run time (or a designer at design time) held in memory, with its
// controls, one keyboard focus, a clipboard and a settings store, driven as a user would.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <span>

#include "control/ostrel.h"
#include "design/about_dialog.h"
#include "forms/form.h"
#include "headless/headless_editor.h"
#include "headless/headless_export.h"
#include "headless/headless_objects.h"
#include "platform/container.h"
#include "runtime/runtime_error.h"

namespace vornel {

class HeadlessForm;
class HeadlessInstance;

// What the host of the form sees: events the controls raise (arguments by reference: what the
// observer writes into them is what the control reads back) and the properties they report
// changed.
class VORNEL_HEADLESS_EXPORT FormObserver {
public:
    // A control raised an event; what the observer writes into `args` is what it reads back.
    virtual void OnEvent(HeadlessInstance& instance, std::int32_t dispId, TextView name,
                         std::span<Variant> args) = 0;
    // A control reported property `member` changed.
    virtual void OnPropertyChanged(HeadlessInstance& instance, MemberId member) = 0;
    // A runtime error ended a notification of the user's on `instance` (a focus change, a key,
    // a click or mouse action), raised inside it, for instance by a handler of the host's own.
    // Such a notification has no caller to receive the error: the form tells its observer
    // instead and completes the user's action (the focus moves all the same).
    virtual void OnNotificationError(HeadlessInstance& instance, const RuntimeError& error) = 0;
    // The instance shows the about dialog, loaded afresh, modally: the observer plays its user
    // and returns once the user has closed it. By default the user presses OK at once.
    virtual void OnAboutBox(HeadlessInstance& instance, design::AboutDialog& dialog) {
        (void)instance;
        dialog.PressOk();
    }

protected:
    ~FormObserver() = default;
};

// Makes the control of an instance on its container. By default the instance makes its own; a
// host that creates controls through the library's class factory gives a maker that does, and
// the pointer it returns keeps that object alive for the instance's life.
using ControlMaker = std::function<std::shared_ptr<Ostrel>(Container& container)>;

// One control on the form, and the container it sees.
class VORNEL_HEADLESS_EXPORT HeadlessInstance final : public Container {
public:
    // Creates the control (and with it its three editors), with `make` when given; runs no
    // lifecycle event.
    HeadlessInstance(HeadlessForm& form, Text&& name, const ControlMaker& make = {});
    ~HeadlessInstance() override;

    // The instance's control, its name and its three editors.
    [[nodiscard]] Ostrel& GetControl() { return *m_control; }
    [[nodiscard]] const Ostrel& GetControl() const { return *m_control; }
    [[nodiscard]] const Text& GetName() const { return m_name; }
    [[nodiscard]] HeadlessTextEditor& GetEditor(EditorId id) const {
        return *m_editors[static_cast<std::size_t>(id)];
    }
    // The editor the user sees: Text2 when it is visible, else the visible Text1 editor; with
    // both Text1 editors visible (or neither), Text1(EditorIndex).
    [[nodiscard]] HeadlessTextEditor& GetShownEditor() const;

    // The control's inner size; a Resize follows.
    void SetInnerSize(Size size);
    // The tooltip the host gives the control (its extender's ToolTipText).
    void SetToolTip(Text toolTip) { m_toolTip = std::move(toolTip); }

    // ---- Container ----------------------------------------------------------------------------
    [[nodiscard]] std::unique_ptr<TextEditor> CreateEditor(EditorId id, const EditorDesign& design,
                                                           EditorListener& listener) override;
    void RaiseEvent(std::int32_t dispId, TextView name, std::span<Variant> args) override;
    void PropertyChanged(MemberId member) override;
    [[nodiscard]] bool GetUserMode() const override;
    [[nodiscard]] std::shared_ptr<Font> GetAmbientFont() const override;
    [[nodiscard]] Locale GetLocale() const override;
    [[nodiscard]] std::optional<Text> GetExtenderName() const override { return m_name; }
    [[nodiscard]] Text GetExtenderToolTipText() const override { return m_toolTip; }
    [[nodiscard]] Size GetInnerSize() const override { return m_innerSize; }
    void ShowAboutBox() override;
    void MoveFocus(EditorId id) override;
    [[nodiscard]] Clipboard& GetClipboard() override;
    [[nodiscard]] const SettingsStore& GetSettingsStore() const override;

private:
    HeadlessForm& m_form;
    Text m_name;
    Size m_innerSize{5160, 1200};
    Text m_toolTip;
    std::array<HeadlessTextEditor*, 3> m_editors{};  // owned by the control
    // The editors of the instance's own control, in one block made with it (a maker's control,
    // which may outlive the instance, has none: its editors have their own memory). Before the
    // control, which ends them.
    struct EditorStorage {
        alignas(HeadlessTextEditor) std::byte place[3][sizeof(HeadlessTextEditor)];
    };
    std::unique_ptr<EditorStorage> m_editorStorage;
    // The control: the instance's own, held in place, or one made by a ControlMaker. Last: its
    // editors are created (into m_editors) as it is constructed, and go with it.
    std::optional<Ostrel> m_ownControl;
    std::shared_ptr<Ostrel> m_madeControl;
    Ostrel* m_control = nullptr;
};

// A form held in memory: its instances, one keyboard focus, a clipboard and a settings store,
// and the user's actions on them (Focus, Key, Type, Click, ...).
class VORNEL_HEADLESS_EXPORT HeadlessForm {
public:
    HeadlessForm();
    ~HeadlessForm();
    HeadlessForm(const HeadlessForm&) = delete;
    HeadlessForm& operator=(const HeadlessForm&) = delete;

    // ---- The world every instance shares ------------------------------------------------------

    // What sees the events and the property changes of every instance (null for nothing).
    void SetObserver(FormObserver* observer) { m_observer = observer; }
    [[nodiscard]] FormObserver* GetObserver() const { return m_observer; }
    // Ambient.UserMode from now on (true: run time).
    void SetUserMode(bool userMode) { m_userMode = userMode; }
    [[nodiscard]] bool GetUserMode() const { return m_userMode; }
    // The number conventions every instance reads.
    void SetLocale(Locale locale) { m_locale = locale; }
    [[nodiscard]] Locale GetLocale() const { return m_locale; }
    // The ambient font: font("Sans", 8.25).
    [[nodiscard]] const std::shared_ptr<Font>& GetAmbientFont() const { return m_ambientFont; }
    // The clipboard every instance shares.
    [[nodiscard]] HeadlessClipboard& GetClipboard() { return m_clipboard; }
    // The settings store every instance reads its rates from.
    [[nodiscard]] HeadlessSettingsStore& GetSettingsStore() { return m_settings; }

    // ---- Instances ----------------------------------------------------------------------------

    // Creates an instance (its control made by `make` when given) and runs Initialize. The
    // caller runs InitProperties (or a restore); the instance stays on the form also when that
    // raises.
    HeadlessInstance& Create(Text name, const ControlMaker& make = {});
    // Create, then InitProperties; a runtime error of InitProperties propagates, the instance
    // staying on the form (it is the last of GetInstances()).
    HeadlessInstance& New(Text name, const ControlMaker& make = {});
    // Create, then ReadProperties from `bag` (a saved instance); like New, a runtime error
    // propagates with the instance staying on the form.
    HeadlessInstance& Restore(Text name, const PropertyBag& bag);
    // The form as a form file keeps it: every instance's name and WriteProperties, in creation
    // order.
    [[nodiscard]] forms::Form WriteForm() const;
    // Every instance, in creation order.
    [[nodiscard]] const std::list<HeadlessInstance>& GetInstances() const { return m_instances; }
    // The most recent instance with that name, or null.
    [[nodiscard]] HeadlessInstance* Find(TextView name);

    // ---- The user -----------------------------------------------------------------------------

    // The user's actions below never raise: a runtime error inside one is reported to the
    // observer (FormObserver::OnNotificationError) and the action completes.

    // One keyboard focus across all instances. Focusing the editor that has it, or a disabled
    // one, does nothing; otherwise the editor that had it loses it first (its handlers run), then
    // `editor` gains it.
    void Focus(HeadlessTextEditor& editor);
    // The focused editor loses the focus.
    void Blur();
    // The editor that has the focus, or null.
    [[nodiscard]] HeadlessTextEditor* GetFocusedEditor() const { return m_focused; }

    // The editor the user's keys and selections on `instance` go to: the focused editor when it
    // is one of the instance's, else its shown editor.
    [[nodiscard]] HeadlessTextEditor& GetKeyTarget(HeadlessInstance& instance) const;

    // One key on `instance`, delivered to its key target (as if it had the focus, without focus
    // handlers, when it has not) through Ostrel::DeliverKey: the key-down, then the key-press of
    // `keyAscii` when given, then the key-up. A disabled key target takes no key.
    void Key(HeadlessInstance& instance, std::int16_t keyCode, std::int16_t shift,
             std::optional<std::int16_t> keyAscii);
    // Types each character as a keyboard does: key-down with the upper-case letter's code for a
    // to z (Shift 1 for A to Z), else the character's Windows-1252 code (63 for a character
    // outside it, which then goes in as typed: see Keystroke::typed); key-press with that code;
    // key-up. A character beyond U+FFFF is one key. A line feed is Ctrl+Enter: key-down 13 with
    // Shift 2, key-press 10, key-up 13 with Shift 2.
    void Type(HeadlessInstance& instance, TextView text);

    // Mouse actions on the shown editor; they never move the focus.
    void Click(HeadlessInstance& instance);
    void DblClick(HeadlessInstance& instance);
    void MouseDown(HeadlessInstance& instance, std::int16_t button, std::int16_t shift, float x,
                   float y);
    void MouseMove(HeadlessInstance& instance, std::int16_t button, std::int16_t shift, float x,
                   float y);
    void MouseUp(HeadlessInstance& instance, std::int16_t button, std::int16_t shift, float x,
                 float y);

private:
    friend class HeadlessInstance;  // reads m_makingNew as it makes its editors

    // Create, for New and Restore too: `name` is moved into the instance once.
    HeadlessInstance& Add(Text&& name, const ControlMaker& make);
    void Deliver(HeadlessInstance& instance, const Keystroke& key);
    // Runs `notification`, one of the user's on `instance`, at the container's boundary: a
    // runtime error raised inside goes to the observer (OnNotificationError), not to the caller.
    template <class Notification>
    void AtBoundary(HeadlessInstance& instance, Notification notification);
    [[nodiscard]] HeadlessInstance& InstanceOf(const HeadlessTextEditor& editor);

    FormObserver* m_observer = nullptr;
    bool m_userMode = true;
    // While New makes an instance's own control: see HeadlessInstance::CreateEditor.
    bool m_makingNew = false;
    Locale m_locale;
    std::shared_ptr<Font> m_ambientFont;
    HeadlessClipboard m_clipboard;
    HeadlessSettingsStore m_settings;
    HeadlessShell m_shell;
    HeadlessTextEditor* m_focused = nullptr;
    // In creation order; each instance is one node of the list, and stays where it is.
    std::list<HeadlessInstance> m_instances;
};

}  // namespace vornel
