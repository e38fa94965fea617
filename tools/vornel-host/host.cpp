#include "vornel-host/host.h"

#include <exception>

#include "runtime/runtime_error.h"
#include "vornel-host/printer.h"
#include "vornel-host/values.h"

namespace vornel::host {

// Commands by their first word. Commands that belong to later work stop the line as malformed
// with "not supported yet".
const Host::CommandRow Host::kCommands[] = {
    {"mode", &Host::RunMode},
    {"locale", &Host::RunLocale},
    {"setting", &Host::RunSetting},
    {"new", &Host::RunNew},
    {"use", &Host::RunUse},
    {"size", &Host::RunSize},
    {"tooltip", &Host::RunToolTip},
    {"clipboard", &Host::RunClipboard},
    {"clipboard?", &Host::RunClipboardQuery},
    {"get", &Host::RunGet},
    {"let", &Host::RunLet},
    {"set", &Host::RunSet},
    {"call", &Host::RunCall},
    {"dispid", &Host::RunDispId},
    {"invoke", &Host::RunInvoke},
    {"on", &Host::RunOn},
    {"focus", &Host::RunFocus},
    {"blur", &Host::RunBlur},
    {"select", &Host::RunSelect},
    {"type", &Host::RunType},
    {"key", &Host::RunKey},
    {"ctrl+x", &Host::RunCtrlX},
    {"ctrl+c", &Host::RunCtrlC},
    {"ctrl+v", &Host::RunCtrlV},
    {"ctrl+z", &Host::RunCtrlZ},
    {"ctrl+y", &Host::RunCtrlY},
    {"click", &Host::RunClick},
    {"dblclick", &Host::RunDblClick},
    {"mousedown", &Host::RunMouseDown},
    {"mousemove", &Host::RunMouseMove},
    {"mouseup", &Host::RunMouseUp},
    {"show", &Host::RunShow},
    {"inspect", &Host::RunInspect},
    {"module", &Host::RunModule},
    {"bag", &Host::RunBag},
    {"restore", &Host::RunRestore},
    {"save", &Host::RunSave},
    {"form", &Host::RunForm},
    {"page", &Host::RunPage},
    {"register", &Host::RunRegister},
    {"unregister", &Host::RunUnregister},
    {"canunload", &Host::RunCanUnload},
    {"create", &Host::RunCreate},
    {"typelib", &Host::RunTypeLib},
};

Host::Host(std::ostream& out, std::unique_ptr<Stage> stage)
    : m_out(out), m_stage(std::move(stage)), m_form(*m_stage) {
    m_form.SetObserver(this);
}

Host::~Host() {
    m_form.SetObserver(nullptr);
}

void Host::NoteStatus(Status status) {
    if (static_cast<int>(status) > static_cast<int>(m_status)) {
        m_status = status;
    }
}

void Host::RunLine(std::string_view line, int number) {
    if (!line.empty() && line.back() == '\r') {
        line.remove_suffix(1);
    }
    if (IsBlankOrComment(line)) {
        return;
    }
    m_lineNumber = number;
    LineLexer lexer(line);
    const std::optional<std::string> word = lexer.ReadWord("a command");
    Command run = nullptr;
    for (const CommandRow& row : kCommands) {
        if (word && EqualsIgnoringCase(*word, row.name)) {
            run = row.run;
            break;
        }
    }
    if (run == nullptr) {
        lexer.Fail("unknown command " + word.value_or(""));
    } else {
        // The boundary where the control's runtime errors become output: a script goes on after
        // a call that failed, as a host's error handler would let it.
        try {
            (this->*run)(lexer);
        } catch (const RuntimeError& error) {
            PrintRuntimeError(error.GetNumber(), error.what());
        } catch (const std::exception& error) {
            PrintFailure(std::string("unexpected failure: ") + error.what());
        }
        // What the stage queued while the command ran happens before the next line.
        m_form.Settle();
    }
    if (const std::optional<std::string>& message = lexer.GetError()) {
        // The message may quote a word of the line, which need not be valid UTF-8 and may hold
        // control characters: it is printed with U+FFFD in place of each invalid sequence, as
        // every output line is UTF-8, and with its control characters escaped.
        Print("! line " + std::to_string(number) + ": " + EscapeControls(Utf8ToText(*message)));
        NoteStatus(Status::kMalformed);
    }
}

void Host::Print(std::string_view line) {
    m_out << line << '\n';
}

void Host::PrintResult(const Variant& value) {
    Print("= " + FormatTyped(value));
}

void Host::PrintRuntimeError(std::int32_t code, std::string_view description) {
    Print("error " + std::to_string(code) + " " + QuoteText(Utf8ToText(description)));
}

void Host::PrintFailure(std::string_view message) {
    Print("failed " + QuoteText(Utf8ToText(message)));
    NoteStatus(Status::kHostFailure);
}

StageInstance* Host::RequireCurrent() {
    if (m_current == nullptr) {
        PrintFailure("no current instance");
    }
    return m_current;
}

std::optional<std::vector<Variant>> Host::ReadValues(LineLexer& lexer) {
    if (lexer.Failed()) {
        return std::nullopt;
    }
    std::vector<Variant> values;
    while (!lexer.AtEnd()) {
        std::optional<Variant> value = ReadValue(lexer);
        if (!value) {
            return std::nullopt;
        }
        values.push_back(std::move(*value));
    }
    return values;
}

std::optional<Text> Host::ReadTextArgument(LineLexer& lexer, std::string_view what) {
    return lexer.ReadText(what);
}

void Host::OnEvent(StageInstance&, std::int32_t, TextView name, std::span<Variant> args) {
    std::string line = "event " + TextToUtf8(name);
    for (const Variant& arg : args) {
        line += ' ';
        line += FormatValue(arg);
    }
    Print(line);
    const auto handler = m_handlers.find(Text(name));
    if (handler == m_handlers.end()) {
        return;
    }
    for (const auto& [argNo, value] : handler->second) {
        if (argNo < 1 || static_cast<std::size_t>(argNo) > args.size()) {
            continue;
        }
        Variant& argument = args[static_cast<std::size_t>(argNo - 1)];
        // The handler's own error (a value that does not convert) is the host's: it is printed
        // and the argument keeps what the control gave it.
        try {
            // The value converted to the type the argument arrived with, as assigning to a typed
            // by-reference parameter converts it.
            argument = value.ConvertTo(argument.GetType(), GetLocale());
        } catch (const RuntimeError& error) {
            PrintRuntimeError(error.GetNumber(), error.what());
        }
    }
}

void Host::OnPropertyChanged(StageInstance&, MemberId member) {
    Print("changed " + TextToUtf8(GetMember(member).name));
}

void Host::OnRuntimeError(StageInstance&, std::int32_t code, std::string_view description) {
    PrintRuntimeError(code, description);
}

}  // namespace vornel::host
