// The headless form as the host's stage.
#include <algorithm>
#include <unordered_map>

#include "headless/headless_form.h"
#include "vornel-host/stage.h"

namespace vornel::host {

StageInstance* Stage::Find(TextView name) const {
    // The latest of equal names.
    const std::vector<StageInstance*>& instances = GetInstances();
    // Searching from the back makes a reused name mean its newest instance: with A, B, A created
    // in that order, "A" finds the third. Without a match the result is null.
    const auto found = std::find_if(instances.rbegin(), instances.rend(),
                                    [name](StageInstance* i) { return i->GetName() == name; });
    return found == instances.rend() ? nullptr : *found;
}

namespace {

// Forwards each call to one instance of the headless form. It holds a reference and owns nothing,
// so the form's instance must outlive it.
class HeadlessStageInstance final : public StageInstance {
public:
    explicit HeadlessStageInstance(HeadlessInstance& instance) : m_instance(instance) {}
    [[nodiscard]] HeadlessInstance& Get() const { return m_instance; }

    [[nodiscard]] Ostrel& GetControl() override { return m_instance.GetControl(); }
    [[nodiscard]] const Text& GetName() const override { return m_instance.GetName(); }
    void SetInnerSize(Size size) override { m_instance.SetInnerSize(size); }
    void SetToolTip(Text toolTip) override { m_instance.SetToolTip(std::move(toolTip)); }
    [[nodiscard]] const TextEditor& GetEditor(EditorId id) const override {
        return m_instance.GetEditor(id);
    }

private:
    HeadlessInstance& m_instance;
};

// The model of the about dialog is the dialog itself.
class HeadlessAboutView final : public AboutView {
public:
    // Keeps only a reference, so a view is usable no longer than the dialog it was made for.
    explicit HeadlessAboutView(design::AboutDialog& dialog) : m_dialog(dialog) {}
    [[nodiscard]] Text GetCaption() const override { return m_dialog.GetCaption(); }
    [[nodiscard]] Text GetText(design::AboutLabel id) const override {
        return m_dialog.GetText(id);
    }
    void PressOk() override { m_dialog.PressOk(); }

private:
    design::AboutDialog& m_dialog;
};

// Translates in both directions between the host's StageInstance and the form's HeadlessInstance.
// Calls from the host are unwrapped by one Of and passed to m_form; the form's notifications are
// wrapped by the other Of and passed to m_observer.
class HeadlessStage final : public Stage, private FormObserver {
public:
    HeadlessStage() { m_form.SetObserver(this); }
    // Detaches before the members go, since m_form is destroyed after this body and must not call
    // back into a stage that is ending.
    ~HeadlessStage() override { m_form.SetObserver(nullptr); }

    // Null is allowed and turns reporting off; the notifications below test for it.
    void SetObserver(StageObserver* observer) override { m_observer = observer; }
    void SetUserMode(bool userMode) override { m_form.SetUserMode(userMode); }
    void SetLocale(Locale locale) override { m_form.SetLocale(locale); }
    [[nodiscard]] Locale GetLocale() const override { return m_form.GetLocale(); }
    [[nodiscard]] Clipboard& GetClipboard() override { return m_form.GetClipboard(); }
    void ClearClipboard() override { m_form.GetClipboard().Clear(); }
    void PutSetting(TextView appName, TextView section, TextView key, TextView value) override {
        m_form.GetSettingsStore().Put(appName, section, key, value);
    }
    void ClearSettings() override { m_form.GetSettingsStore().Clear(); }

    StageInstance& Create(Text name, const ControlMaker& make) override {
        HeadlessInstance& instance = m_form.Create(std::move(name), make);
        // The wrapper is allocated on its own, so the pointers kept in m_instances and
        // m_byInstance stay valid when m_owned grows. All three must be filled together, or
        // lookups and notifications would miss the instance.
        m_owned.push_back(std::make_unique<HeadlessStageInstance>(instance));
        m_instances.push_back(m_owned.back().get());
        m_byInstance[&instance] = m_owned.back().get();
        return *m_owned.back();
    }
    [[nodiscard]] const std::vector<StageInstance*>& GetInstances() const override {
        return m_instances;
    }

    void Focus(StageInstance& instance, std::optional<EditorId> editor) override {
        HeadlessInstance& i = Of(instance);
        // Without a named editor the focus goes to the one the instance currently shows.
        m_form.Focus(editor ? i.GetEditor(*editor) : i.GetShownEditor());
    }
    void Blur() override { m_form.Blur(); }
    [[nodiscard]] bool HasFocus(const StageInstance& instance, EditorId editor) const override {
        // Compares addresses, not contents, so the same editor id in another instance does not
        // count as focused.
        return &Of(instance).GetEditor(editor) == m_form.GetFocusedEditor();
    }
    void Select(StageInstance& instance, std::int32_t start, std::int32_t length) override {
        // No editor is named here: the selection lands in whichever editor the form gives as the
        // instance's key target.
        m_form.GetKeyTarget(Of(instance)).UserSelect(start, length);
    }
    void Key(StageInstance& instance, std::int16_t keyCode, std::int16_t shift,
             std::optional<std::int16_t> keyAscii) override {
        m_form.Key(Of(instance), keyCode, shift, keyAscii);
    }
    void Type(StageInstance& instance, TextView text) override { m_form.Type(Of(instance), text); }
    void Click(StageInstance& instance) override { m_form.Click(Of(instance)); }
    void DblClick(StageInstance& instance) override { m_form.DblClick(Of(instance)); }
    void MouseAction(StageInstance& instance, Mouse action, std::int16_t button, std::int16_t shift,
                     float x, float y) override {
        switch (action) {
            case Mouse::kDown:
                m_form.MouseDown(Of(instance), button, shift, x, y);
                break;
            case Mouse::kMove:
                m_form.MouseMove(Of(instance), button, shift, x, y);
                break;
            case Mouse::kUp:
                m_form.MouseUp(Of(instance), button, shift, x, y);
                break;
        }
    }

private:
    [[nodiscard]] static HeadlessInstance& Of(const StageInstance& instance) {
        // The cast is unchecked, so the instance must be one that a HeadlessStage created. A const
        // wrapper still yields a mutable instance, because Get is const and returns a plain
        // reference.
        return static_cast<const HeadlessStageInstance&>(instance).Get();
    }
    [[nodiscard]] StageInstance& Of(HeadlessInstance& instance) {
        // Throws std::out_of_range for an instance that Create has not registered.
        return *m_byInstance.at(&instance);
    }

    // FormObserver
    void OnEvent(HeadlessInstance& instance, std::int32_t dispId, TextView name,
                 std::span<Variant> args) override {
        if (m_observer != nullptr) {
            // The span is handed on without copying its elements, so a value the observer assigns
            // to an argument is written into the caller's own Variant. The host's `on` handlers
            // rely on this.
            m_observer->OnEvent(Of(instance), dispId, name, args);
        }
    }
    void OnPropertyChanged(HeadlessInstance& instance, MemberId member) override {
        if (m_observer != nullptr) {
            m_observer->OnPropertyChanged(Of(instance), member);
        }
    }
    // A runtime error that ended a user's action; the host prints it as a handler's error.
    void OnNotificationError(HeadlessInstance& instance, const RuntimeError& error) override {
        if (m_observer != nullptr) {
            m_observer->OnRuntimeError(Of(instance), error.GetNumber(), error.what());
        }
    }
    void OnAboutBox(HeadlessInstance& instance, design::AboutDialog& dialog) override {
        // The view lives on this stack frame, so an observer must finish with it before returning.
        HeadlessAboutView view(dialog);
        if (m_observer != nullptr) {
            m_observer->OnAboutBox(Of(instance), view);
        } else {
            // With no observer there is nobody to press OK, so the stage does it; otherwise that
            // is left to the observer.
            view.PressOk();
        }
    }

    // Declared before the wrappers so that it is destroyed after them, as they refer to its
    // instances.
    HeadlessForm m_form;
    StageObserver* m_observer = nullptr;
    // Owns the wrappers; the two containers below only point to them.
    std::vector<std::unique_ptr<HeadlessStageInstance>> m_owned;
    // In creation order, which Find relies on to pick the latest of equal names.
    std::vector<StageInstance*> m_instances;
    // Keyed by address, so it depends on the form keeping each instance where it was created.
    std::unordered_map<const HeadlessInstance*, StageInstance*> m_byInstance;
};

}  // namespace

// The class is local to this file, so other code obtains a headless stage through this function,
// as the default argument of Host's constructor does.
std::unique_ptr<Stage> MakeHeadlessStage() {
    return std::make_unique<HeadlessStage>();
}

}  // namespace vornel::host
