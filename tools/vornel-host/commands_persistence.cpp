// Persistence commands: the property bag (bag, restore, save) and form files (form save, form
// load).
#include "forms/form_file.h"
#include "forms/ostrel_form.h"
#include "headless/headless_form.h"
#include "runtime/runtime_error.h"
#include "vornel-host/host.h"
#include "vornel-host/printer.h"
#include "vornel-host/values.h"

namespace vornel::host {

// Builds up the bag that the next restore reads. Puts from several lines add to the same m_bag,
// and both branches check the whole line first, so a malformed line leaves the bag as it was.
void Host::RunBag(LineLexer& lexer) {
    const std::optional<std::string> word = lexer.ReadWord("clear or put");
    if (!word) {
        return;
    }
    if (EqualsIgnoringCase(*word, "clear")) {
        if (lexer.ExpectEnd()) {
            m_bag.Clear();
        }
        return;
    }
    if (!EqualsIgnoringCase(*word, "put")) {
        lexer.Fail("expected clear or put, not " + *word);
        return;
    }
    // The key needs no check of its own: once a read has failed, the lexer fails the later ones
    // too, so the test of the value also covers a missing key.
    const std::optional<Text> key = lexer.ReadName("a key");
    std::optional<Variant> value = ReadValue(lexer);
    if (!value || !lexer.ExpectEnd()) {
        return;
    }
    m_bag.Put(*key, std::move(*value));
}

void Host::RunRestore(LineLexer& lexer) {
    std::optional<Text> name = ReadInstanceName(lexer);
    if (!name) {
        return;
    }
    // The bag is only read, so one bag can restore several instances.
    RestoreInstance(std::move(*name), m_bag);
}

void Host::RestoreInstance(Text name, const PropertyBag& bag) {
    // Printed here rather than at the line's end, so that a form's other instances are still
    // created.
    try {
        AdoptNewInstance(std::move(name), [&bag](Ostrel& control) { control.ReadProperties(bag); });
    } catch (const RuntimeError& error) {
        PrintRuntimeError(error.GetNumber(), error.what());
    }
}

void Host::RunSave(LineLexer& lexer) {
    if (!lexer.ExpectEnd()) {
        return;
    }
    StageInstance* instance = RequireCurrent();
    if (instance == nullptr) {
        return;
    }
    // Filled apart from m_bag, so a runtime error in WriteProperties leaves the earlier bag in
    // place for restore.
    HeadlessPropertyBag written;
    instance->GetControl().WriteProperties(written);
    for (const auto& [key, value] : written.GetEntries()) {
        Print("bag " + TextToUtf8(key) + " = " + FormatTyped(value));
    }
    Print("bag end");
    m_bag = std::move(written);
}

forms::Form Host::WriteForm() {
    return forms::SaveForm(m_form.GetInstances());
}

void Host::RunForm(LineLexer& lexer) {
    const std::optional<std::string> word = lexer.ReadWord("save or load");
    if (!word) {
        return;
    }
    const bool save = EqualsIgnoringCase(*word, "save");
    if (!save && !EqualsIgnoringCase(*word, "load")) {
        lexer.Fail("expected save or load, not " + *word);
        return;
    }
    const std::optional<Text> file = ReadTextArgument(lexer, "a file name");
    if (!file || !lexer.ExpectEnd()) {
        return;
    }
    const std::filesystem::path path(TextToUtf8(*file));
    if (save) {
        // A returned string means the save failed; it is noted as a host failure, not as a
        // malformed line.
        if (const std::optional<std::string> error =
                forms::SaveFormFile(path, WriteForm(), forms::OstrelFormClasses())) {
            PrintFailure(*error);
        }
        return;
    }
    const forms::FormParseResult loaded =
        forms::LoadFormFile(path, forms::OstrelFormClasses(), HeadlessObjectMaker());
    if (!loaded.form) {
        PrintFailure(loaded.error);
        return;
    }
    // Loaded controls join the instances already on the stage, and each becomes current in turn:
    // after loading A and B, B is current. Each gets a bag of its own, so m_bag is untouched.
    for (const forms::FormControl& control : loaded.form->controls) {
        RestoreInstance(control.name, HeadlessPropertyBag(control.properties));
    }
}

}  // namespace vornel::host
