// User actions on the current instance (focus, selection, keys, mouse) and the host's event
// handlers.
#include "control/event_table.h"
#include "vornel-host/host.h"
#include "vornel-host/printer.h"
#include "vornel-host/values.h"

namespace vornel::host {
namespace {

// Replays a user's actions on the form and records how the host answers events. The action
// handlers read the whole line, fetch the current instance and pass both to m_form, which plays
// the focus, key or mouse action; RunBlur alone needs no instance. Small commands such as RunCtrlX
// and RunMouseDown only supply constants to a shared handler. RunOn touches no instance: it edits
// m_handlers, which maps an event to the argument values the script wants set.
constexpr std::int16_t kCtrl = 2;

}  // namespace

void Host::RunFocus(LineLexer& lexer) {
    // Stays empty when the line names no editor; Focus then gets the instance without a particular
    // editor.
    std::optional<EditorId> id;
    if (!lexer.AtEnd()) {
        const std::optional<Text> name = lexer.ReadName("an editor name");
        if (!name) {
            return;
        }
        for (const EditorName& editor : kEditorNames) {
            if (EqualsIgnoringCase(*name, editor.name)) {
                id = editor.id;
            }
        }
        // No row of the table matched the name, so the message lists the names that would.
        if (!id) {
            lexer.Fail("no editor named " + TextToUtf8(*name) + " (Text1(0), Text1(1), Text2)");
            return;
        }
    }
    if (!lexer.ExpectEnd()) {
        return;
    }
    if (StageInstance* instance = RequireCurrent()) {
        m_form.Focus(*instance, id);
    }
}

void Host::RunBlur(LineLexer& lexer) {
    if (lexer.ExpectEnd()) {
        m_form.Blur();
    }
}

void Host::RunSelect(LineLexer& lexer) {
    const std::optional<std::int32_t> start = ReadLong(lexer, "a start position");
    const std::optional<std::int32_t> length = ReadLong(lexer, "a length");
    // Only the last number is tested; *start counts on a failed first number making the second
    // fail as well.
    if (!length || !lexer.ExpectEnd()) {
        return;
    }
    if (StageInstance* instance = RequireCurrent()) {
        m_form.Select(*instance, *start, *length);
    }
}

void Host::RunType(LineLexer& lexer) {
    const std::optional<Text> text = ReadTextArgument(lexer, "a text to type");
    if (!text || !lexer.ExpectEnd()) {
        return;
    }
    if (StageInstance* instance = RequireCurrent()) {
        m_form.Type(*instance, *text);
    }
}

void Host::RunKey(LineLexer& lexer) {
    const std::optional<std::int16_t> keyCode = ReadInteger(lexer, "a key code");
    // The shift state is 0 unless given. It is an optional so that a failed read can empty it and
    // be caught by the test below.
    std::optional<std::int16_t> shift = std::int16_t{0};
    // Passed on empty when the line has no third number, which lets Key tell "no character code
    // given" from the code 0.
    std::optional<std::int16_t> keyAscii;
    if (!lexer.AtEnd()) {
        shift = ReadInteger(lexer, "a shift state");
        if (!lexer.AtEnd()) {
            keyAscii = ReadInteger(lexer, "a character code");
        }
    }
    // keyAscii isn't tested because empty is a valid state for it; a failed third number has to be
    // stopped by ExpectEnd.
    if (!keyCode || !shift || !lexer.ExpectEnd()) {
        return;
    }
    if (StageInstance* instance = RequireCurrent()) {
        m_form.Key(*instance, *keyCode, *shift, keyAscii);
    }
}

// Shared by the five Ctrl commands. Each passes the key code of its letter and the control
// character that Ctrl makes of it, which in ASCII is the letter's code minus 64: X is 88 and gives
// 24, C is 67 and gives 3.
void Host::RunClipboardKey(LineLexer& lexer, std::int16_t keyCode, std::int16_t keyAscii) {
    if (!lexer.ExpectEnd()) {
        return;
    }
    if (StageInstance* instance = RequireCurrent()) {
        // Goes through the same Key call as RunKey, so RunCtrlX does what a key line with 88, 2
        // and 24 would do.
        m_form.Key(*instance, keyCode, kCtrl, keyAscii);
    }
}

void Host::RunCtrlX(LineLexer& lexer) {
    RunClipboardKey(lexer, 88, 24);
}

void Host::RunCtrlC(LineLexer& lexer) {
    RunClipboardKey(lexer, 67, 3);
}

void Host::RunCtrlV(LineLexer& lexer) {
    RunClipboardKey(lexer, 86, 22);
}

void Host::RunCtrlZ(LineLexer& lexer) {
    RunClipboardKey(lexer, 90, 26);
}

void Host::RunCtrlY(LineLexer& lexer) {
    RunClipboardKey(lexer, 89, 25);
}

void Host::RunClick(LineLexer& lexer) {
    if (!lexer.ExpectEnd()) {
        return;
    }
    if (StageInstance* instance = RequireCurrent()) {
        m_form.Click(*instance);
    }
}

void Host::RunDblClick(LineLexer& lexer) {
    if (!lexer.ExpectEnd()) {
        return;
    }
    if (StageInstance* instance = RequireCurrent()) {
        m_form.DblClick(*instance);
    }
}

void Host::RunMouse(LineLexer& lexer, Stage::Mouse action) {
    const std::optional<std::int16_t> button = ReadInteger(lexer, "a button");
    const std::optional<std::int16_t> shift = ReadInteger(lexer, "a shift state");
    const std::optional<float> x = ReadSingle(lexer, "an x position");
    const std::optional<float> y = ReadSingle(lexer, "a y position");
    // y is read last and stands for all four numbers; the dereferences below count on an earlier
    // failure carrying through to it.
    if (!y || !lexer.ExpectEnd()) {
        return;
    }
    if (StageInstance* instance = RequireCurrent()) {
        m_form.MouseAction(*instance, action, *button, *shift, *x, *y);
    }
}

void Host::RunMouseDown(LineLexer& lexer) {
    RunMouse(lexer, Stage::Mouse::kDown);
}

void Host::RunMouseMove(LineLexer& lexer) {
    RunMouse(lexer, Stage::Mouse::kMove);
}

void Host::RunMouseUp(LineLexer& lexer) {
    RunMouse(lexer, Stage::Mouse::kUp);
}

void Host::RunOn(LineLexer& lexer) {
    const std::optional<Text> name = lexer.ReadName("an event name");
    const std::optional<std::string> verb = lexer.ReadWord("set or off");
    // The verb is tested in place of the name, which is dereferenced next and must have been read
    // if the verb was.
    if (!verb) {
        return;
    }
    const EventRow* event = FindEvent(*name);
    if (event == nullptr) {
        lexer.Fail("no event named " + TextToUtf8(*name));
        return;
    }
    // The handlers are keyed by the name from the event table, so the spelling in the script makes
    // no difference to which entry is set or erased.
    const Text published(event->name);
    if (EqualsIgnoringCase(*verb, "off")) {
        if (lexer.ExpectEnd()) {
            // Drops all argument values set for the event at once. Erasing an event that has none
            // does nothing.
            m_handlers.erase(published);
        }
        return;
    }
    if (!EqualsIgnoringCase(*verb, "set")) {
        lexer.Fail("expected set or off, not " + *verb);
        return;
    }
    const std::optional<std::int32_t> argNo = ReadLong(lexer, "an argument number");
    std::optional<Variant> value = ReadValue(lexer);
    if (!value || !lexer.ExpectEnd()) {
        return;
    }
    const auto argumentCount = static_cast<std::int32_t>(event->parameters.size());
    // Argument numbers count from 1: an event with 2 parameters accepts 1 and 2, and one without
    // parameters refuses every number.
    if (*argNo < 1 || *argNo > argumentCount) {
        lexer.Fail(TextToUtf8(published) + " has " + std::to_string(argumentCount) +
                   " argument(s), not " + std::to_string(*argNo));
        return;
    }
    // The first set for an event creates its entry. Setting the same argument again replaces the
    // value, and values for its other arguments stay.
    m_handlers[published][*argNo] = std::move(*value);
}

}  // namespace vornel::host
