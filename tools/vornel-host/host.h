// The scripting host: runs script lines against a headless form and prints what happens.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "design/text_page.h"
#include "forms/form.h"
#include "headless/headless_form.h"
#include "library/entry_points.h"
#include "runtime/variant.h"
#include "vornel-host/lexer.h"
#include "vornel-host/stage.h"

namespace vornel::host {

// The editors by the names scripts use, in the order `show` prints them.
struct EditorName {
    std::string_view name;
    EditorId id;
};
inline constexpr std::array<EditorName, 3> kEditorNames{{
    {"Text1(0)", EditorId::kText1Single},
    {"Text1(1)", EditorId::kText1Multi},
    {"Text2", EditorId::kText2},
}};

// Exit statuses; a run ends with the highest one met.
enum class Status : int {
    kOk = 0,           // every line understood (runtime errors of the control are output)
    kMalformed = 1,    // a line was malformed ("! line N: ...")
    kUnreadable = 2,   // a script file could not be read
    kHostFailure = 3,  // a command failed outside the control ("failed ...")
};

// One host: a form with its instances, the current instance, the host's event handlers and the
// exit status so far. Lines are run one at a time, in order; everything the control reports
// (events, property changes, runtime errors) is printed to `out` as it happens, one line each.
class Host final : private StageObserver {
public:
    // Runs on `stage`, the headless form unless another is given.
    explicit Host(std::ostream& out, std::unique_ptr<Stage> stage = MakeHeadlessStage());
    ~Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    // Runs one script line; `number` is its line number in its script (from 1). A malformed line
    // prints "! line N: MESSAGE" and changes nothing.
    void RunLine(std::string_view line, int number);

    // Records a status met outside the lines (an unreadable file).
    void NoteStatus(Status status);
    [[nodiscard]] Status GetStatus() const { return m_status; }

    [[nodiscard]] Stage& GetStage() { return m_form; }

private:
    using Command = void (Host::*)(LineLexer&);
    struct CommandRow {
        std::string_view name;
        Command run;
    };
    static const CommandRow kCommands[];

    // StageObserver: prints "event ..." (then applies the `on` handlers) and "changed ...".
    void OnEvent(StageInstance& instance, std::int32_t dispId, TextView name,
                 std::span<Variant> args) override;
    void OnPropertyChanged(StageInstance& instance, MemberId member) override;
    // StageObserver: prints the loaded about dialog as "about ..." lines, then presses OK; a
    // runtime error a notification reported prints as "error ...".
    void OnAboutBox(StageInstance& instance, AboutView& dialog) override;
    void OnRuntimeError(StageInstance& instance, std::int32_t code,
                        std::string_view description) override;

    // Output.
    void Print(std::string_view line);
    void PrintResult(const Variant& value);
    void PrintRuntimeError(std::int32_t code, std::string_view description);
    // A failure outside the control: prints `failed "MESSAGE"` and notes status 3.
    void PrintFailure(std::string_view message);

    // The current instance, or null after printing `failed "no current instance"`.
    [[nodiscard]] StageInstance* RequireCurrent();
    [[nodiscard]] Locale GetLocale() const { return m_form.GetLocale(); }

    // Reads the values up to the end of the line.
    [[nodiscard]] std::optional<std::vector<Variant>> ReadValues(LineLexer& lexer);
    // A TEXT argument: a text in double quotes.
    [[nodiscard]] std::optional<Text> ReadTextArgument(LineLexer& lexer, std::string_view what);

    // The optional NAME of `new`, `restore` and `create`: "Ostrel1" when the line ends there;
    // nullopt for a malformed line.
    [[nodiscard]] std::optional<Text> ReadInstanceName(LineLexer& lexer);
    // Creates the instance `name` (its control made by `make` when given), makes it current and
    // starts it with `start` (InitProperties, ReadProperties); it stays current also when
    // `start` ends with a runtime error, which then propagates.
    void AdoptNewInstance(Text name, const std::function<void(Ostrel&)>& start,
                          const Stage::ControlMaker& make = {});

    // Commands (commands_container.cpp).
    void RunMode(LineLexer& lexer);
    void RunLocale(LineLexer& lexer);
    void RunSetting(LineLexer& lexer);
    void RunNew(LineLexer& lexer);
    void RunUse(LineLexer& lexer);
    void RunSize(LineLexer& lexer);
    void RunToolTip(LineLexer& lexer);
    void RunClipboard(LineLexer& lexer);
    void RunClipboardQuery(LineLexer& lexer);
    void RunNotSupportedYet(LineLexer& lexer);

    // Commands (commands_automation.cpp).
    void RunGet(LineLexer& lexer);
    void RunLet(LineLexer& lexer);
    void RunSet(LineLexer& lexer);
    // let and set: NAME VALUE, the property assigned as `access` (Let, or Set for an object).
    void RunAssignment(LineLexer& lexer, Access access);
    void RunCall(LineLexer& lexer);
    void RunDispId(LineLexer& lexer);
    void RunInvoke(LineLexer& lexer);

    // Commands (commands_user.cpp).
    void RunFocus(LineLexer& lexer);
    void RunBlur(LineLexer& lexer);
    void RunSelect(LineLexer& lexer);
    void RunType(LineLexer& lexer);
    void RunKey(LineLexer& lexer);
    void RunCtrlX(LineLexer& lexer);
    void RunCtrlC(LineLexer& lexer);
    void RunCtrlV(LineLexer& lexer);
    void RunCtrlZ(LineLexer& lexer);
    void RunCtrlY(LineLexer& lexer);
    void RunClick(LineLexer& lexer);
    void RunDblClick(LineLexer& lexer);
    void RunMouseDown(LineLexer& lexer);
    void RunMouseMove(LineLexer& lexer);
    void RunMouseUp(LineLexer& lexer);
    void RunOn(LineLexer& lexer);
    void RunClipboardKey(LineLexer& lexer, std::int16_t keyCode, std::int16_t keyAscii);
    void RunMouse(LineLexer& lexer, Stage::Mouse action);

    // Commands (commands_persistence.cpp).
    void RunBag(LineLexer& lexer);
    void RunRestore(LineLexer& lexer);
    void RunSave(LineLexer& lexer);
    void RunForm(LineLexer& lexer);
    // Creates an instance restored from `bag` and makes it current; a runtime error of the
    // restore is printed, the instance staying current.
    void RestoreInstance(Text name, const PropertyBag& bag);
    // Every instance as a form file keeps it, in creation order.
    [[nodiscard]] forms::Form WriteForm();

    // Commands (commands_library.cpp).
    void RunRegister(LineLexer& lexer);
    void RunUnregister(LineLexer& lexer);
    void RunCanUnload(LineLexer& lexer);
    void RunCreate(LineLexer& lexer);
    void RunTypeLib(LineLexer& lexer);
    void RunRegistration(LineLexer& lexer, std::string_view entryPoint,
                         library::RegistrationResult (*run)());

    // Commands (commands_look_inside.cpp).
    void RunShow(LineLexer& lexer);
    void RunInspect(LineLexer& lexer);
    void RunModule(LineLexer& lexer);

    // Commands (commands_design.cpp): `page` and its sub-commands.
    void RunPage(LineLexer& lexer);
    void RunPageSelect(LineLexer& lexer);
    void RunPageSet(LineLexer& lexer);
    void RunPageClick(LineLexer& lexer);
    void RunPageApply(LineLexer& lexer);
    void RunPageShow(LineLexer& lexer);
    // A control the user works with, by its designer name.
    [[nodiscard]] std::optional<design::PageControl> ReadPageControl(LineLexer& lexer);
    [[nodiscard]] std::vector<Ostrel*> GetPageSelection() const;

    std::ostream& m_out;
    std::unique_ptr<Stage> m_stage;
    Stage& m_form;
    StageInstance* m_current = nullptr;
    Status m_status = Status::kOk;
    // The line being run, for "! line N" of failures found while it runs.
    int m_lineNumber = 0;
    // `on EVENT set ARGNO VALUE`: by event name (as published), argument number to value.
    std::map<Text, std::map<int, Variant>> m_handlers;
    // The property page, and the designer's selection it loads from and applies to.
    design::TextPage m_page;
    std::vector<StageInstance*> m_pageSelection;
    // The bag the next `restore` reads: built by `bag put`, or the one `save` wrote.
    HeadlessPropertyBag m_bag;
};

}  // namespace vornel::host
