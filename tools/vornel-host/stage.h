// The form a host script drives: the headless form, or real Qt widgets (vornel-host --qt). Both
// run the same controls and print the same lines; only how a user's action reaches the control
// differs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "control/ostrel.h"
#include "design/about_dialog.h"
#include "platform/clipboard.h"
#include "platform/container.h"
#include "platform/text_editor.h"
#include "runtime/locale.h"
#include "runtime/text.h"
#include "runtime/variant.h"

namespace vornel::host {

// One control on the stage.
class StageInstance {
public:
    virtual ~StageInstance() = default;
    [[nodiscard]] virtual Ostrel& GetControl() = 0;
    [[nodiscard]] virtual const Text& GetName() const = 0;
    // The control's inner size (twips); a Resize follows.
    virtual void SetInnerSize(Size size) = 0;
    // The tooltip the host gives the control (its extender's ToolTipText).
    virtual void SetToolTip(Text toolTip) = 0;
    [[nodiscard]] virtual const TextEditor& GetEditor(EditorId id) const = 0;
};

// The about dialog as shown: its caption and labels, and its OK button.
class AboutView {
public:
    [[nodiscard]] virtual Text GetCaption() const = 0;
    [[nodiscard]] virtual Text GetText(design::AboutLabel id) const = 0;
    virtual void PressOk() = 0;

protected:
    ~AboutView() = default;
};

// What the host sees of the stage's controls.
class StageObserver {
public:
    // Arguments by reference: what the observer writes is what the control reads back.
    virtual void OnEvent(StageInstance& instance, std::int32_t dispId, TextView name,
                         std::span<Variant> args) = 0;
    virtual void OnPropertyChanged(StageInstance& instance, MemberId member) = 0;
    virtual void OnAboutBox(StageInstance& instance, AboutView& dialog) = 0;
    // A runtime error that a container notification reported instead of throwing it.
    virtual void OnRuntimeError(StageInstance& instance, std::int32_t code,
                                std::string_view description) = 0;

protected:
    ~StageObserver() = default;
};

class Stage {
public:
    virtual ~Stage() = default;

    // ---- The world every instance shares ----------------------------------------------------

    virtual void SetObserver(StageObserver* observer) = 0;
    // Ambient.UserMode from now on (true: run time), for every instance.
    virtual void SetUserMode(bool userMode) = 0;
    virtual void SetLocale(Locale locale) = 0;
    [[nodiscard]] virtual Locale GetLocale() const = 0;
    [[nodiscard]] virtual Clipboard& GetClipboard() = 0;
    // Leaves the clipboard without text.
    virtual void ClearClipboard() = 0;
    virtual void PutSetting(TextView appName, TextView section, TextView key, TextView value) = 0;
    virtual void ClearSettings() = 0;

    // ---- Instances --------------------------------------------------------------------------

    // Makes an instance's control on its container (the library's class factory); without one
    // the container makes its own.
    using ControlMaker = std::function<std::shared_ptr<Ostrel>(Container& container)>;
    // Creates an instance (its control made by `make` when given) and runs Initialize; the
    // caller runs InitProperties (or a restore).
    virtual StageInstance& Create(Text name, const ControlMaker& make) = 0;
    StageInstance& Create(Text name) { return Create(std::move(name), {}); }
    [[nodiscard]] virtual const std::vector<StageInstance*>& GetInstances() const = 0;
    // The most recent instance with that name, or null.
    [[nodiscard]] StageInstance* Find(TextView name) const;

    // ---- The user ---------------------------------------------------------------------------

    // One keyboard focus across all instances: `editor` (the shown editor when none is named)
    // gains it, the editor that had it losing it first; nothing happens when it has it already.
    virtual void Focus(StageInstance& instance, std::optional<EditorId> editor) = 0;
    // The focused editor loses the focus.
    virtual void Blur() = 0;
    [[nodiscard]] virtual bool HasFocus(const StageInstance& instance, EditorId editor) const = 0;
    // The user selects text in the editor the instance's keys go to (the focused one, else
    // the shown one); no notification.
    virtual void Select(StageInstance& instance, std::int32_t start, std::int32_t length) = 0;
    // One key to the editor the instance's keys go to: key-down, the character when given,
    // key-up.
    virtual void Key(StageInstance& instance, std::int16_t keyCode, std::int16_t shift,
                     std::optional<std::int16_t> keyAscii) = 0;
    // Types each character as a keyboard does (see the host guide).
    virtual void Type(StageInstance& instance, TextView text) = 0;
    // Mouse notifications of the shown editor; they never move the focus or the caret.
    virtual void Click(StageInstance& instance) = 0;
    virtual void DblClick(StageInstance& instance) = 0;
    enum class Mouse : std::uint8_t { kDown, kMove, kUp };
    virtual void MouseAction(StageInstance& instance, Mouse action, std::int16_t button,
                             std::int16_t shift, float x, float y) = 0;

    // ---- Between lines ----------------------------------------------------------------------

    // Lets what the stage left for later happen (a toolkit's queued work) before the next line.
    virtual void Settle() {}
    // Where the stage shows an editor apart from its values (a real widget), what it shows that
    // the values do not say; nullopt when the two agree.
    [[nodiscard]] virtual std::optional<std::string> CheckShown(const StageInstance& instance,
                                                                EditorId editor) const {
        (void)instance;
        (void)editor;
        return std::nullopt;
    }
};

// The headless form of src/headless.
[[nodiscard]] std::unique_ptr<Stage> MakeHeadlessStage();
// Makes the stage a run uses (MakeHeadlessStage, or the Qt stage for --qt).
using StageFactory = std::unique_ptr<Stage> (*)();

}  // namespace vornel::host
