// Looking inside: the editors (show), the state record (inspect) and the shared module (module).
#include <array>

#include "control/state_view.h"
#include "format/devav_modules.h"
#include "runtime/runtime_error.h"
#include "vornel-host/host.h"
#include "vornel-host/printer.h"
#include "vornel-host/values.h"

namespace vornel::host {
namespace {

// The procedures of the shared module, called with their arguments coerced to the parameter
// types in the host's locale.
struct ModuleProcedure {
    // Matched against the script's word in either letter case; RunModule then compares this
    // spelling exactly to choose the call.
    std::string_view name;
    // The exact number of arguments. RunModule checks it before it indexes them, so a value too
    // low here would let it read past the end.
    std::size_t arity;
};

// The last row has no comparison of its own in RunModule: it is reached by the final else. A new
// row therefore needs a branch there, or it would run NormalizeDate.
constexpr std::array<ModuleProcedure, 4> kModuleProcedures{{
    {"FormatNumeric", 4},
    {"ParseDecimal", 1},
    {"UnifyDateSeparators", 1},
    {"NormalizeDate", 2},
}};

}  // namespace

void Host::RunShow(LineLexer& lexer) {
    if (!lexer.ExpectEnd()) {
        return;
    }
    StageInstance* instance = RequireCurrent();
    if (instance == nullptr) {
        return;
    }
    // Prints one line for each editor in table order: visibility, quoted text, selection start and
    // length, tooltip, then left, top, width and height.
    for (const EditorName& shown : kEditorNames) {
        const TextEditor& editor = instance->GetEditor(shown.id);
        const Selection selection = editor.GetSelection();
        const Rect at = editor.GetGeometry();
        std::string line = "editor " + std::string(shown.name);
        line += editor.IsVisible() ? " visible " : " hidden ";
        line += QuoteText(editor.GetText());
        line += " sel " + std::to_string(selection.start) + " " + std::to_string(selection.length);
        line += " tip " + QuoteText(editor.GetToolTipText());
        line += " at " + std::to_string(at.left) + " " + std::to_string(at.top) + " " +
                std::to_string(at.width) + " " + std::to_string(at.height);
        // The word is added only for the editor that has the focus, so its absence means that it
        // has none.
        if (m_form.HasFocus(*instance, shown.id)) {
            line += " focus";
        }
        Print(line);
        // Compares the editor with what the form shows. A difference is reported right after the
        // editor's own line and doesn't stop the loop.
        if (const std::optional<std::string> mismatch = m_form.CheckShown(*instance, shown.id)) {
            PrintFailure(std::string(shown.name) + ": " + *mismatch);
        }
    }
}

void Host::RunInspect(LineLexer& lexer) {
    const std::optional<Text> name = lexer.ReadName("a state field");
    std::optional<std::int32_t> index;
    // Left empty when the line ends after the field name, which later selects all currencies for
    // an indexed field.
    if (!lexer.AtEnd()) {
        index = ReadLong(lexer, "an index");
    }
    // A failed index would look like one left out, so the code counts on ExpectEnd to refuse the
    // line in that case.
    if (!name || !lexer.ExpectEnd()) {
        return;
    }
    const StateInspector::Field* field = StateInspector::FindField(*name);
    if (field == nullptr) {
        PrintFailure("no state field " + TextToUtf8(*name));
        return;
    }
    // This can be told only after the field is found; a plain field with an index is an error of
    // the line, not of the state.
    if (index && !field->indexed) {
        lexer.Fail(TextToUtf8(field->name) + " takes no index");
        return;
    }
    StageInstance* instance = RequireCurrent();
    if (instance == nullptr) {
        return;
    }
    const StateInspector state(instance->GetControl());
    const std::string prefix = "state " + TextToUtf8(field->name);
    if (!field->indexed) {
        Print(prefix + " = " + FormatTyped(state.Read(*field)));
        return;
    }
    // Without an index, every currency in index order.
    const std::int32_t first = index.value_or(0);
    // With index 2 both bounds are 2 and one line is printed. Without one the range runs from 0 to
    // kCurrencyCount - 1; the cast comes before the subtraction, which keeps the arithmetic
    // signed.
    const std::int32_t last = index.value_or(static_cast<std::int32_t>(kCurrencyCount) - 1);
    for (std::int32_t i = first; i <= last; ++i) {
        Print(prefix + " " + std::to_string(i) + " = " + FormatTyped(state.Read(*field, i)));
    }
}

void Host::RunModule(LineLexer& lexer) {
    const std::optional<Text> name = lexer.ReadName("a procedure name");
    const std::optional<std::vector<Variant>> args = ReadValues(lexer);
    if (!name || !args) {
        return;
    }
    const ModuleProcedure* procedure = nullptr;
    // The match is kept as a pointer into the static table, so null afterwards means that no row
    // had the name.
    for (const ModuleProcedure& row : kModuleProcedures) {
        if (EqualsIgnoringCase(*name, row.name)) {
            procedure = &row;
        }
    }
    if (procedure == nullptr) {
        PrintFailure("no procedure " + TextToUtf8(*name) + " in DeVavModules");
        return;
    }
    // Stands before any access to the arguments, because the branches below index them by position
    // without checks. A wrong count is raised as a runtime error, as a call from a program would
    // meet it.
    if (args->size() != procedure->arity) {
        Raise(ErrorCode::kWrongArgumentCount);
    }
    const Locale locale = GetLocale();
    const std::vector<Variant>& a = *args;
    if (procedure->name == "FormatNumeric") {
        PrintResult(DeVavModules::FormatNumeric(a[0].ToText(locale), a[1].ToBoolean(locale),
                                                a[2].ToInteger(locale), a[3].ToInteger(locale),
                                                locale));
    } else if (procedure->name == "ParseDecimal") {
        PrintResult(DeVavModules::ParseDecimal(a[0].ToText(locale)));
    } else if (procedure->name == "UnifyDateSeparators") {
        PrintResult(DeVavModules::UnifyDateSeparators(a[0].ToText(locale)));
    } else {
        // The text is coerced in a statement of its own, so an error in it is raised before the
        // pattern is looked at.
        const Text text = a[0].ToText(locale);
        // A named, changeable copy, so that the pattern as it stands after NormalizeDate can be
        // printed below the result.
        Text pattern = a[1].ToText(locale);
        PrintResult(DeVavModules::NormalizeDate(text, pattern));
        Print("pattern = " + QuoteText(pattern));
    }
}

}  // namespace vornel::host
