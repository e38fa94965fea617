// The headless world the control's tests run in: a form with one recording host. The record is
// one line per thing the host saw, in order: "KeyPress 46", "ValidateError \"Invalid Char\"",
// "Change", "changed Text".
#pragma once

#include <charconv>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "control/ostrel.h"
#include "control/state_view.h"
#include "headless/headless_form.h"
#include "runtime/expect_runtime_error.h"
#include "runtime/runtime_error.h"
#include "runtime/text.h"

namespace vornel::testing_support {

// A Variant as the record writes it: numbers in decimal, texts in double quotes.
inline std::string Describe(const Variant& value) {
    switch (value.GetType()) {
        case VariantType::kInteger:
            return std::to_string(value.Get<std::int16_t>());
        case VariantType::kLong:
            return std::to_string(value.Get<std::int32_t>());
        case VariantType::kSingle: {
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.Get<float>());
            return std::string(buffer, result.ptr);
        }
        case VariantType::kString: {
            std::string quoted = "\"";
            quoted += TextToUtf8(value.Get<Text>());
            quoted += '"';
            return quoted;
        }
        case VariantType::kBoolean:
            return value.Get<bool>() ? "True" : "False";
        default:
            return "?";
    }
}

class Recorder final : public FormObserver {
public:
    void OnEvent(HeadlessInstance& instance, std::int32_t dispId, TextView name,
                 std::span<Variant> args) override {
        std::string line = TextToUtf8(name);
        for (const Variant& arg : args) {
            line += ' ';
            line += Describe(arg);
        }
        m_lines.push_back(line);
        m_dispIds.push_back(dispId);
        const auto writer = m_writers.find(TextToUtf8(name));
        if (writer != m_writers.end() && writer->second.first < args.size()) {
            args[writer->second.first] = writer->second.second;
        }
        if (m_hook) {
            m_hook(instance, TextToUtf8(name), args);
        }
    }
    void OnPropertyChanged(HeadlessInstance&, MemberId member) override {
        m_lines.push_back("changed " + TextToUtf8(GetMember(member).name));
    }
    // A runtime error that ended a user's action, as "error 9".
    void OnNotificationError(HeadlessInstance&, const RuntimeError& error) override {
        m_lines.push_back("error " + std::to_string(error.GetNumber()));
    }

    // From now on the host's handler of `event` writes `value` into its argument `index` (from
    // 0), after the event is recorded.
    void On(const std::string& event, std::size_t index, Variant value) {
        m_writers[event] = {index, std::move(value)};
    }
    void Off(const std::string& event) { m_writers.erase(event); }
    // Runs after every event is recorded (and after any writer).
    using Hook = std::function<void(HeadlessInstance&, const std::string&, std::span<Variant>)>;
    void SetHook(Hook hook) { m_hook = std::move(hook); }

    // The record so far, which is then cleared.
    std::vector<std::string> Take() { return std::exchange(m_lines, {}); }
    [[nodiscard]] const std::vector<std::int32_t>& GetDispIds() const { return m_dispIds; }

private:
    std::vector<std::string> m_lines;
    std::vector<std::int32_t> m_dispIds;
    std::map<std::string, std::pair<std::size_t, Variant>> m_writers;
    Hook m_hook;
};

using Lines = std::vector<std::string>;

class ControlTest : public ::testing::Test {
protected:
    ControlTest() { m_form.SetObserver(&m_recorder); }

    // A new instance (Initialize, InitProperties); the record starts empty.
    HeadlessInstance& New(Text name = u"Ostrel1") {
        m_instance = &m_form.New(std::move(name));
        m_recorder.Take();
        return *m_instance;
    }
    // A new instance of the given kind, the record cleared.
    Ostrel& NewOfKind(InputKind kind) {
        New();
        Control().SetInputType(static_cast<std::int16_t>(kind));
        m_recorder.Take();
        return Control();
    }

    [[nodiscard]] Ostrel& Control() { return m_instance->GetControl(); }
    [[nodiscard]] const StateRecord& State() { return StateInspector(Control()).Record(); }
    [[nodiscard]] HeadlessTextEditor& Editor(EditorId id) { return m_instance->GetEditor(id); }
    [[nodiscard]] HeadlessTextEditor& Text10() { return Editor(EditorId::kText1Single); }
    [[nodiscard]] HeadlessTextEditor& Text11() { return Editor(EditorId::kText1Multi); }
    [[nodiscard]] HeadlessTextEditor& Text2() { return Editor(EditorId::kText2); }
    [[nodiscard]] HeadlessTextEditor& Shown() { return m_instance->GetShownEditor(); }

    // The user's actions.
    void Focus() { m_form.Focus(Shown()); }
    void Focus(HeadlessTextEditor& editor) { m_form.Focus(editor); }
    void Blur() { m_form.Blur(); }
    void Type(TextView text) { m_form.Type(*m_instance, text); }
    void Key(std::int16_t keyCode, std::int16_t shift, std::optional<std::int16_t> keyAscii) {
        m_form.Key(*m_instance, keyCode, shift, keyAscii);
    }
    void CtrlX() { Key(88, 2, 24); }
    void CtrlC() { Key(67, 2, 3); }
    void CtrlV() { Key(86, 2, 22); }
    void Select(std::int32_t start, std::int32_t length) {
        HeadlessTextEditor* focused = m_form.GetFocusedEditor();
        (focused != nullptr ? *focused : Shown()).UserSelect(start, length);
    }

    Lines Record() { return m_recorder.Take(); }
    [[nodiscard]] static std::string Utf8(TextView text) { return TextToUtf8(text); }

    HeadlessForm m_form;
    Recorder m_recorder;
    HeadlessInstance* m_instance = nullptr;
};

using ::vornel::testing::ExpectRuntimeError;

}  // namespace vornel::testing_support
