// Container and instance commands: mode, locale, settings, instances, size, tooltip, clipboard.
#include <functional>

#include "runtime/runtime_error.h"
#include "vornel-host/host.h"
#include "vornel-host/printer.h"
#include "vornel-host/values.h"

namespace vornel::host {

// Carries out the commands that set up the form around the controls and choose which instance is
// current. The handlers change m_form, m_current or an instance only after the line has been read
// to its end, so a malformed line has no effect. RunNew goes through ReadInstanceName and
// AdoptNewInstance, RunUse switches m_current to an existing instance, and RunSize and RunToolTip
// act on whatever RequireCurrent returns.
void Host::RunMode(LineLexer& lexer) {
    const std::optional<std::string> mode = lexer.ReadWord("run or design");
    if (!mode || !lexer.ExpectEnd()) {
        return;
    }
    if (EqualsIgnoringCase(*mode, "run")) {
        m_form.SetUserMode(true);
    } else if (EqualsIgnoringCase(*mode, "design")) {
        m_form.SetUserMode(false);
    } else {
        lexer.Fail("expected run or design, not " + *mode);
    }
}

void Host::RunLocale(LineLexer& lexer) {
    const std::optional<Text> separator = lexer.ReadName("a decimal separator");
    if (!separator || !lexer.ExpectEnd()) {
        return;
    }
    // Only these two one-character texts pass, so front() below has a character to take and it is
    // the whole separator.
    if (*separator != u"." && *separator != u",") {
        lexer.Fail(R"(the decimal separator is "." or ",")");
        return;
    }
    m_form.SetLocale(Locale{separator->front()});
}

void Host::RunSetting(LineLexer& lexer) {
    if (lexer.AtPrefix("clear")) {
        // The attempt runs on a copy. When more words follow clear, lexer still stands before it
        // and clear is read as the application name of an ordinary setting.
        LineLexer probe = lexer;
        const std::optional<std::string> word = probe.ReadWord("clear");
        if (EqualsIgnoringCase(word.value_or(""), "clear") && probe.AtEnd()) {
            m_form.ClearSettings();
            // Takes over the position of the copy, so that the line counts as fully read.
            lexer = probe;
            return;
        }
    }
    const std::optional<Text> app = lexer.ReadName("an application name");
    const std::optional<Text> section = lexer.ReadName("a section name");
    const std::optional<Text> key = lexer.ReadName("a key");
    const std::optional<Text> value = ReadTextArgument(lexer, "a value text");
    if (!value || !lexer.ExpectEnd()) {
        return;
    }
    m_form.PutSetting(*app, *section, *key, *value);
}

std::optional<Text> Host::ReadInstanceName(LineLexer& lexer) {
    // The default holds when nothing is left on the line: RunNew without a name creates Ostrel1.
    // When a name is present, a failed ReadName empties the optional, so the default can't stand
    // in for a bad name.
    std::optional<Text> name = Text(u"Ostrel1");
    if (!lexer.AtEnd()) {
        name = lexer.ReadName("an instance name");
    }
    if (!name || !lexer.ExpectEnd()) {
        return std::nullopt;
    }
    return name;
}

// Shared by RunNew, RunCreate and RestoreInstance, which differ in what start does; only RunCreate
// passes its own make. If Create throws, m_current keeps its old value, because the assignment is
// never reached.
void Host::AdoptNewInstance(Text name, const std::function<void(Ostrel&)>& start,
                            const Stage::ControlMaker& make) {
    // The new instance is current also when its start fails: the error goes on to be printed
    // and the instance stays on the form, as a container keeps a control whose initialisation
    // failed.
    m_current = &m_form.Create(std::move(name), make);
    // An exception from start leaves from here with m_current already changed. RestoreInstance
    // catches a RuntimeError, while RunNew lets it go on to its caller.
    start(m_current->GetControl());
}

void Host::RunNew(LineLexer& lexer) {
    std::optional<Text> name = ReadInstanceName(lexer);
    if (!name) {
        return;
    }
    AdoptNewInstance(std::move(*name), [](Ostrel& control) { control.InitProperties(); });
}

void Host::RunUse(LineLexer& lexer) {
    const std::optional<Text> name = lexer.ReadName("an instance name");
    if (!name || !lexer.ExpectEnd()) {
        return;
    }
    StageInstance* instance = m_form.Find(*name);
    // An unknown name leaves the current instance as it was.
    if (instance == nullptr) {
        PrintFailure("no instance named " + TextToUtf8(*name));
        return;
    }
    m_current = instance;
}

void Host::RunSize(LineLexer& lexer) {
    const std::optional<std::int32_t> width = ReadLong(lexer, "a width");
    const std::optional<std::int32_t> height = ReadLong(lexer, "a height");
    if (!height || !lexer.ExpectEnd()) {
        return;
    }
    if (StageInstance* instance = RequireCurrent()) {
        instance->SetInnerSize(Size{*width, *height});
    }
}

void Host::RunToolTip(LineLexer& lexer) {
    std::optional<Text> text = ReadTextArgument(lexer, "a tooltip text");
    if (!text || !lexer.ExpectEnd()) {
        return;
    }
    if (StageInstance* instance = RequireCurrent()) {
        instance->SetToolTip(std::move(*text));
    }
}

void Host::RunClipboard(LineLexer& lexer) {
    // What doesn't begin a quoted text is read as a bare word. That keeps the text "none", which
    // is put on the clipboard, apart from the word none, which empties it.
    if (!lexer.AtText()) {
        const std::optional<std::string> word = lexer.ReadWord("a text, none or ?");
        if (!word || !lexer.ExpectEnd()) {
            return;
        }
        if (*word == "?") {
            RunClipboardQuery(lexer);
        } else if (EqualsIgnoringCase(*word, "none")) {
            m_form.ClearClipboard();
        } else {
            lexer.Fail("expected a text in double quotes, none or ?, not " + *word);
        }
        return;
    }
    const std::optional<Text> text = lexer.ReadText("a text");
    if (!text || !lexer.ExpectEnd()) {
        return;
    }
    m_form.GetClipboard().SetText(*text);
}

void Host::RunClipboardQuery(LineLexer& lexer) {
    if (!lexer.ExpectEnd()) {
        return;
    }
    const std::optional<Text> text = m_form.GetClipboard().GetText();
    // An empty text still counts as a text and prints as an empty quoted string; only a clipboard
    // without text prints none.
    Print(text ? "clipboard " + QuoteText(*text) : std::string("clipboard none"));
}

void Host::RunNotSupportedYet(LineLexer& lexer) {
    lexer.Fail("not supported yet");
}

}  // namespace vornel::host
