#include "headless/headless_form.h"

#include <algorithm>
#include <cstdlib>

#include "forms/ostrel_form.h"
#include "platform/key_codes.h"
#include "runtime/runtime.h"

namespace vornel {

// ---- HeadlessInstance -------------------------------------------------------------------------

HeadlessInstance::HeadlessInstance(HeadlessForm& form, Text&& name, const ControlMaker& make)
    : m_form(form), m_name(std::move(name)) {
    if (make) {
        m_madeControl = make(*this);
        m_control = m_madeControl.get();
    } else {
        m_editorStorage = std::make_unique_for_overwrite<EditorStorage>();
        m_control = &m_ownControl.emplace(*this);
    }
}

HeadlessInstance::~HeadlessInstance() = default;

// The second text wins whenever it is visible. Of the other two, the only visible one is taken;
// when both or neither are visible, the control's Multiligne property decides.
HeadlessTextEditor& HeadlessInstance::GetShownEditor() const {
    HeadlessTextEditor& text2 = GetEditor(EditorId::kText2);
    if (text2.IsVisible()) {
        return text2;
    }
    HeadlessTextEditor& single = GetEditor(EditorId::kText1Single);
    HeadlessTextEditor& multi = GetEditor(EditorId::kText1Multi);
    if (single.IsVisible() != multi.IsVisible()) {
        return single.IsVisible() ? single : multi;
    }
    return m_control->GetMultiligne() ? multi : single;
}

void HeadlessInstance::SetInnerSize(Size size) {
    // Stored before the call, so that the new size already holds while the control lays itself
    // out.
    m_innerSize = size;
    m_control->Resize();
}

std::unique_ptr<TextEditor> HeadlessInstance::CreateEditor(EditorId id, const EditorDesign& design,
                                                           EditorListener& listener) {
    const auto index = static_cast<std::size_t>(id);
    EditorDesign made = design;
    if (m_form.m_makingNew && id != EditorId::kText2) {
        // The instance's own control, made by New: InitProperties writes both Text1 editors
        // with the instance's name before anything reads them, so they start empty rather than
        // build their design texts ("Text1(0)" takes a heap block) only to replace them.
        made.initialText = {};
    }
    std::unique_ptr<HeadlessTextEditor> editor =
        m_editorStorage
            ? HeadlessTextEditor::MakeIn(m_editorStorage->place[index], id, made, listener,
                                         m_form.GetAmbientFont())
            : std::make_unique<HeadlessTextEditor>(id, made, listener, m_form.GetAmbientFont());
    m_editors[index] = editor.get();
    return editor;
}

void HeadlessInstance::RaiseEvent(std::int32_t dispId, TextView name, std::span<Variant> args) {
    if (FormObserver* observer = m_form.GetObserver()) {
        observer->OnEvent(*this, dispId, name, args);
    }
}

void HeadlessInstance::PropertyChanged(MemberId member) {
    if (FormObserver* observer = m_form.GetObserver()) {
        observer->OnPropertyChanged(*this, member);
    }
}

bool HeadlessInstance::GetUserMode() const {
    return m_form.GetUserMode();
}

std::shared_ptr<Font> HeadlessInstance::GetAmbientFont() const {
    return m_form.GetAmbientFont();
}

Locale HeadlessInstance::GetLocale() const {
    return m_form.GetLocale();
}

void HeadlessInstance::MoveFocus(EditorId id) {
    m_form.Focus(GetEditor(id));
}

void HeadlessInstance::ShowAboutBox() {
    // The dialog lives only until this method returns, so an observer must finish with it inside
    // the call.
    design::AboutDialog dialog(design::GetLibraryApplicationInfo(), design::GetBuildMaker());
    if (FormObserver* observer = m_form.GetObserver()) {
        observer->OnAboutBox(*this, dialog);
    }
}

Clipboard& HeadlessInstance::GetClipboard() {
    return m_form.GetClipboard();
}

const SettingsStore& HeadlessInstance::GetSettingsStore() const {
    return m_form.GetSettingsStore();
}

// ---- HeadlessForm -----------------------------------------------------------------------------

HeadlessForm::HeadlessForm() : m_ambientFont(std::make_shared<HeadlessFont>(u"Sans", 8.25)) {}

HeadlessForm::~HeadlessForm() {
    // The controls go away without focus notifications, as a closing form takes them.
    m_focused = nullptr;
}

HeadlessInstance& HeadlessForm::Create(Text name, const ControlMaker& make) {
    return Add(std::move(name), make);
}

HeadlessInstance& HeadlessForm::Add(Text&& name, const ControlMaker& make) {
    HeadlessInstance& instance = m_instances.emplace_back(*this, std::move(name), make);
    instance.GetControl().Initialize();
    return instance;
}

HeadlessInstance& HeadlessForm::New(Text name, const ControlMaker& make) {
    // Only while the instance's own control is made: a maker's control runs the maker's code
    // between its creation and InitProperties, which may read the design texts.
    HeadlessInstance* instance = nullptr;
    {
        m_makingNew = !make;
        struct Reset {
            bool& flag;
            ~Reset() { flag = false; }
        } reset{m_makingNew};
        instance = &Add(std::move(name), make);
    }
    instance->GetControl().InitProperties();
    return *instance;
}

HeadlessInstance& HeadlessForm::Restore(Text name, const PropertyBag& bag) {
    HeadlessInstance& instance = Add(std::move(name), {});
    instance.GetControl().ReadProperties(bag);
    return instance;
}

forms::Form HeadlessForm::WriteForm() const {
    return forms::SaveForm(m_instances);
}

HeadlessInstance* HeadlessForm::Find(TextView name) {
    // The latest of equal names.
    const auto found =
        std::find_if(m_instances.rbegin(), m_instances.rend(),
                     [name](const auto& instance) { return instance.GetName() == name; });
    return found == m_instances.rend() ? nullptr : &*found;
}

// Runs a notification and stops a RuntimeError here; other exceptions pass on to the caller. With
// no observer the error is dropped.
template <class Notification>
void HeadlessForm::AtBoundary(HeadlessInstance& instance, Notification notification) {
    try {
        notification();
    } catch (const RuntimeError& error) {
        // A notification of the user's has no caller that could receive the error (a real form
        // has none either): the host hears of it, and the user's action goes on.
        if (m_observer != nullptr) {
            m_observer->OnNotificationError(instance, error);
        }
    }
}

// Compares addresses, not ids, because the same three ids recur in each instance.
HeadlessInstance& HeadlessForm::InstanceOf(const HeadlessTextEditor& editor) {
    for (HeadlessInstance& instance : m_instances) {
        for (std::size_t i = 0; i < 3; ++i) {
            if (&instance.GetEditor(static_cast<EditorId>(i)) == &editor) {
                return instance;
            }
        }
    }
    std::abort();  // every editor the form hands out belongs to one of its instances
}

void HeadlessForm::Focus(HeadlessTextEditor& editor) {
    // A disabled control takes no focus; the editor that has it keeps it.
    if (m_focused == &editor || !editor.IsEnabled()) {
        return;
    }
    // The old editor's OnLostFocus comes before the new one's OnGotFocus, and no editor has the
    // focus while it runs.
    Blur();
    // The focus is taken before the handler runs, so what the handler does happens in the
    // focused editor, as on a real form.
    m_focused = &editor;
    AtBoundary(InstanceOf(editor), [&] { editor.GetListener().OnGotFocus(editor.GetId()); });
}

void HeadlessForm::Blur() {
    HeadlessTextEditor* losing = m_focused;
    if (losing == nullptr) {
        return;
    }
    // Cleared before the handler runs, so that a handler calling Blur again finds nothing to lose
    // and the notification is not raised twice.
    m_focused = nullptr;
    AtBoundary(InstanceOf(*losing), [&] { losing->GetListener().OnLostFocus(losing->GetId()); });
}

// Keys go to the focused editor if it is one of this instance's, else to the shown one. So keys
// can be sent to an instance that never got the focus, and sending them does not move it.
HeadlessTextEditor& HeadlessForm::GetKeyTarget(HeadlessInstance& instance) const {
    for (std::size_t i = 0; i < 3; ++i) {
        HeadlessTextEditor& editor = instance.GetEditor(static_cast<EditorId>(i));
        if (&editor == m_focused) {
            return editor;
        }
    }
    return instance.GetShownEditor();
}

void HeadlessForm::Key(HeadlessInstance& instance, std::int16_t keyCode, std::int16_t shift,
                       std::optional<std::int16_t> keyAscii) {
    Deliver(instance, Keystroke{keyCode, shift, {}, keyAscii});
}

void HeadlessForm::Deliver(HeadlessInstance& instance, const Keystroke& key) {
    HeadlessTextEditor& editor = GetKeyTarget(instance);
    // A disabled control takes no keys.
    if (!editor.IsEnabled()) {
        return;
    }
    // An error ends what is left of the key, as it ends the handler that raised it.
    AtBoundary(instance, [&] { instance.GetControl().DeliverKey(editor.GetId(), key); });
}

void HeadlessForm::Type(HeadlessInstance& instance, TextView text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A character beyond U+FFFF is two UTF-16 units but one keystroke.
        const std::size_t length = StartsSurrogatePair(text, i) ? 2 : 1;
        const TextView character = text.substr(i, length);
        i += length - 1;
        const char16_t c = character.front();
        if (c == u'\n') {
            Key(instance, keys::kEnterKey, keys::kCtrlMask, keys::kLineFeed);
            continue;
        }
        Keystroke key = KeystrokeForCharacter(CharacterCode(character), 0, character);
        if (c >= u'a' && c <= u'z') {
            key.keyCode = static_cast<std::int16_t>(c - u'a' + u'A');
        } else if (c >= u'A' && c <= u'Z') {
            key.shift = keys::kShiftMask;
        }
        Deliver(instance, key);
    }
}

// The mouse methods address the shown editor, whichever has the focus, and do not move the focus;
// a caller that wants a click to take it calls Focus as well.
void HeadlessForm::Click(HeadlessInstance& instance) {
    HeadlessTextEditor& editor = instance.GetShownEditor();
    AtBoundary(instance, [&] { editor.GetListener().OnClick(editor.GetId()); });
}

void HeadlessForm::DblClick(HeadlessInstance& instance) {
    HeadlessTextEditor& editor = instance.GetShownEditor();
    AtBoundary(instance, [&] { editor.GetListener().OnDblClick(editor.GetId()); });
}

// No button state is kept between the mouse methods: MouseDown and MouseUp together do not make a
// click, so the caller sends each step in the order it wants.
void HeadlessForm::MouseDown(HeadlessInstance& instance, std::int16_t button, std::int16_t shift,
                             float x, float y) {
    HeadlessTextEditor& editor = instance.GetShownEditor();
    AtBoundary(instance,
               [&] { editor.GetListener().OnMouseDown(editor.GetId(), button, shift, x, y); });
}

void HeadlessForm::MouseMove(HeadlessInstance& instance, std::int16_t button, std::int16_t shift,
                             float x, float y) {
    HeadlessTextEditor& editor = instance.GetShownEditor();
    AtBoundary(instance,
               [&] { editor.GetListener().OnMouseMove(editor.GetId(), button, shift, x, y); });
}

void HeadlessForm::MouseUp(HeadlessInstance& instance, std::int16_t button, std::int16_t shift,
                           float x, float y) {
    HeadlessTextEditor& editor = instance.GetShownEditor();
    AtBoundary(instance,
               [&] { editor.GetListener().OnMouseUp(editor.GetId(), button, shift, x, y); });
}

}  // namespace vornel
