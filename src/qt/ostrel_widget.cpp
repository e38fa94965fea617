/*
 * Joins the control to Qt as a widget: OstrelWidgetPrivate is the host the control calls back, and
 * OstrelWidget is the face the application uses. Setters reach the control through Write; its
 * PropertyChanged and RaiseEvent come back here and become signals, accessible texts and QWidget
 * state. Enabled state, font, layout direction and cursor live on both sides: the SyncWidget
 * methods carry them to the widget, the TakeWidget methods to the control, and m_syncing stops the
 * echo. Start must run once d holds the private object, and m_control stays null until the control
 * is made. UpdateEditorWidgets decides which editor lies on top, often one event loop turn after
 * the control changed their visibility. The size is kept in twips and turned into pixels for Qt.
 */
#include "qt/ostrel_widget.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLocale>
#include <QMetaMethod>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <limits>

#include "control/property_table.h"
#include "control/state_view.h"
#include "qt/about_box.h"
#include "qt/accessibility.h"
#include "qt/colors.h"
#include "qt/container_observer.h"
#include "qt/cursors.h"
#include "qt/desktop_shell.h"
#include "qt/editor_view.h"
#include "qt/ostrel_widget_p.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_objects.h"
#include "qt/qt_settings.h"
#include "qt/qt_text.h"
#include "runtime/runtime_error.h"

namespace vornel::qt {
namespace {

using Widget = Vornel::OstrelWidget;

// An event argument as the signal's parameter type, and back.
std::int16_t IntegerOf(const Variant& v, const Locale& locale) {
    // An argument that already has the signal's type is taken as it is; any other goes through the
    // Variant's own conversion, which needs the locale.
    const auto* value = v.GetIf<std::int16_t>();
    return value != nullptr ? *value : v.ToInteger(locale);
}
float SingleOf(const Variant& v, const Locale& locale) {
    const auto* value = v.GetIf<float>();
    return value != nullptr ? *value : v.ToSingle(locale);
}

// Emits one of the key signals (keyDown, keyUp) with the arguments by reference.
template <class Signal>
void EmitKey(Widget& widget, Signal signal, std::span<Variant> args, const Locale& locale) {
    // The signal takes its arguments by reference, so they need variables of exactly its parameter
    // types, which a Variant cannot lend.
    short keyCode = IntegerOf(args[0], locale);
    short shift = IntegerOf(args[1], locale);
    (widget.*signal)(keyCode, shift);
    // What the receivers left in the variables goes back to the caller: a receiver that sets
    // keyCode to 0 makes args[0] a 16-bit 0, whatever type the argument had before.
    args[0] = Variant(static_cast<std::int16_t>(keyCode));
    args[1] = Variant(static_cast<std::int16_t>(shift));
}

// The same round trip as EmitKey with four arguments, in the order button, shift, x, y; args must
// hold all four, as they are read and written by position.
template <class Signal>
void EmitMouse(Widget& widget, Signal signal, std::span<Variant> args, const Locale& locale) {
    short button = IntegerOf(args[0], locale);
    short shift = IntegerOf(args[1], locale);
    float x = SingleOf(args[2], locale);
    float y = SingleOf(args[3], locale);
    (widget.*signal)(button, shift, x, y);
    args[0] = Variant(static_cast<std::int16_t>(button));
    args[1] = Variant(static_cast<std::int16_t>(shift));
    args[2] = Variant(x);
    args[3] = Variant(y);
}

// Controls made on containers of the same font share its font object, as the controls of one
// form share the form's.
std::shared_ptr<Font> SharedAmbientFont(const QFont& font) {
    // A weak pointer, so the cache does not keep a font alive after the last control using it has
    // gone. It remembers one font only: controls made on fonts A, B and A again get three objects.
    static std::weak_ptr<QtFont> last;
    std::shared_ptr<QtFont> shared = last.lock();
    if (!shared || shared->GetQFont() != font) {
        shared = std::make_shared<QtFont>(font);
        last = shared;
    }
    return shared;
}

}  // namespace

// ---- OstrelWidgetPrivate ----------------------------------------------------------------------

OstrelWidgetPrivate::OstrelWidgetPrivate(Vornel::OstrelWidget& widget)
    : q(widget), m_ambientFont(SharedAmbientFont(widget.font())) {}

OstrelWidgetPrivate::~OstrelWidgetPrivate() = default;

// Makes the control and brings it to its first state. The steps depend on each other: the control
// is made, the widget takes its size, the control is initialized, then a new one gets its
// defaults, and the size policy is read from the result.
void OstrelWidgetPrivate::Start(Vornel::OstrelWidget::Start start,
                                const Vornel::OstrelWidget::ControlMaker& make) {
    if (make) {
        // m_control is assigned when make has returned, so calls the control makes back into this
        // object meanwhile still find it null. The Rare part holds the made control from here on.
        m_control = (GetRare().madeControl = make(*this)).get();
    } else {
        // The flag is up just while the control is constructed in place, so that CreateEditor,
        // called from there, puts the editors into this object's own storage.
        m_makingOwnControl = true;
        m_control = &m_ownControl.emplace(*this);
        m_makingOwnControl = false;
    }
    q.resize(GetUnits().ToPixels(Rect{0, 0, m_innerSize.width, m_innerSize.height}).size());
    m_control->Initialize();
    if (start == Vornel::OstrelWidget::Start::kNew) {
        // Read before the defaults are written: RightToLeft among them reaches the widget through
        // SyncWidgetLayoutDirection, and the direction taken from the parent could no longer be
        // told.
        const Qt::LayoutDirection inherited = q.layoutDirection();
        Write([](Ostrel& control) { control.InitProperties(); });
        if (inherited == Qt::RightToLeft) {
            // A new control writes in the direction its window lays widgets out in (the
            // defaults made the widget left to right); it goes on following that direction.
            q.unsetLayoutDirection();
            // If the change event of the line before has already carried the direction over, this
            // finds both sides equal and does nothing.
            TakeWidgetLayoutDirection();
        }
    }
    UpdateSizePolicy();
    InstallFieldAccessibility();
    // The editor widgets come when the control shows: a control set up before it shows makes
    // only the widget of the editor it shows then.
    // The editors' accessible name is the control's, or its object name while it has none.
    QObject::connect(&q, &QObject::objectNameChanged, &q, [this] { UpdateAccessibleTexts(); });
}

std::unique_ptr<TextEditor> OstrelWidgetPrivate::CreateEditor(EditorId id,
                                                              const EditorDesign& design,
                                                              EditorListener& listener) {
    m_listener = &listener;
    // A control the widget made itself lives exactly as long as this storage; one a maker made
    // may outlive the widget, and its editors have their own memory.
    if (m_makingOwnControl) {
        // Each EditorId has its own slot in the storage, indexed by the id's number.
        return QtTextEditor::MakeIn(m_editorStorage[static_cast<std::size_t>(id)], id, design,
                                    *this);
    }
    return std::make_unique<QtTextEditor>(id, design, *this);
}

void OstrelWidgetPrivate::RaiseEvent(std::int32_t dispId, TextView name, std::span<Variant> args) {
    // The observer hears of an event before the receivers of the signal; what those change in the
    // arguments is written back after it has run.
    if (ContainerObserver* observer = Observer()) {
        observer->OnEvent(q, dispId, name, args);
    }
    const Locale locale = GetLocale();
    switch (static_cast<EventId>(dispId)) {
        case EventId::Click:
            emit q.click();
            break;
        case EventId::DblClick:
            emit q.dblClick();
            break;
        case EventId::KeyDown:
            EmitKey(q, &Widget::keyDown, args, locale);
            break;
        case EventId::KeyUp:
            EmitKey(q, &Widget::keyUp, args, locale);
            break;
        case EventId::KeyPress: {
            short keyAscii = IntegerOf(args[0], locale);
            emit q.keyPress(keyAscii);
            args[0] = Variant(static_cast<std::int16_t>(keyAscii));
            break;
        }
        case EventId::MouseDown:
            EmitMouse(q, &Widget::mouseDown, args, locale);
            break;
        case EventId::MouseMove:
            EmitMouse(q, &Widget::mouseMove, args, locale);
            break;
        case EventId::MouseUp:
            EmitMouse(q, &Widget::mouseUp, args, locale);
            break;
        case EventId::Change:
            emit q.change();
            // Testing m_rare first keeps a control that has refused nothing from allocating its
            // Rare part at every change.
            if (m_rare && !m_rare->refusal.isEmpty()) {
                m_rare->refusal.clear();
                UpdateAccessibleTexts();
            }
            break;
        case EventId::ValidateError: {
            const QString message = ToQString(args[0].ToText(locale));
            // Receivers may reword errText, and the control gets their wording back. The refusal
            // kept below for assistive technology is the message as it stood before the signal.
            QString errText = message;
            emit q.validateError(errText);
            args[0] = Variant(ToText(errText));
            // Assistive technology is told too, not only the host: the refusal is what the
            // editors' description says first until the text changes.
            GetRare().refusal = message;
            UpdateAccessibleTexts();
            break;
        }
        default:
            break;  // the drag-and-drop events are never raised
    }
}

void OstrelWidgetPrivate::PropertyChanged(MemberId member) {
    if (ContainerObserver* observer = Observer()) {
        observer->OnPropertyChanged(q, member);
    }
    // The cases that return skip EmitNotify: enabled state, font, direction and cursor shape are
    // passed on to QWidget, and Text has its own signals in AnnounceText. The cases that break end
    // in the member's notify signal.
    switch (member) {
        case MemberId::Enabled:
            SyncWidgetEnabled();
            return;
        case MemberId::Font:
            SyncWidgetFont();
            return;
        case MemberId::RightToLeft:
            SyncWidgetLayoutDirection();
            return;
        case MemberId::MousePointer:
            SyncWidgetCursor();
            return;
        case MemberId::MouseIcon:
            // Unlike MousePointer, the icon both changes the cursor and goes on to EmitNotify.
            SyncWidgetCursor();
            break;
        case MemberId::Text:
            // The text signals go first, then the formatted text's, and assistive technology last.
            AnnounceText();
            // The formatted text is computed with every change of the text.
            EmitNotify(MemberId::FormatedText);
            AnnounceValueChange(q, *m_control);
            return;
        case MemberId::Locked:
            UpdateLocked();
            break;
        case MemberId::InputType:
        // Either member can change whether the field behaves as one line or several, so the size
        // policy and the description are both worked out again.
        case MemberId::Multiligne:
            UpdateSizePolicy();
            UpdateAccessibleTexts();
            break;
        case MemberId::AuthorizedChars:
        case MemberId::Decimals:
        case MemberId::OutputFormat:
        case MemberId::MoneyRef:
        case MemberId::MoneyTarget:
            UpdateAccessibleTexts();  // what the editors' description says
            break;
        default:
            break;
    }
    EmitNotify(member);
}

void OstrelWidgetPrivate::EmitNotify(MemberId id) {
    // The table is indexed by the number of the MemberId, so its order must follow that
    // enumeration. A null entry stands for a member without a notify signal.
    if (void(Widget::*signal)() = kNotifySignals[static_cast<std::size_t>(id)]) {
        (q.*signal)();
    }
}

std::shared_ptr<Font> OstrelWidgetPrivate::GetAmbientFont() const {
    return m_ambientFont;
}

Locale OstrelWidgetPrivate::GetLocale() const {
    // The widget's locale (its parent's, the application's) gives the decimal separator.
    const QString point = q.locale().decimalPoint();
    // Anything but a comma counts as a point: a locale whose separator is the Arabic one, U+066B,
    // gives the control '.'. The locale is asked at each call, so a later change of the widget's
    // locale takes effect at once.
    return Locale{point == QStringLiteral(",") ? u',' : u'.'};
}

std::optional<Text> OstrelWidgetPrivate::GetExtenderName() const {
    return ToText(q.objectName());
}

Text OstrelWidgetPrivate::GetExtenderToolTipText() const {
    return ToText(q.toolTip());
}

// Makes the seldom used part at its first use. Code that only reads should test m_rare instead, so
// that a plain control never pays for it.
OstrelWidgetPrivate::Rare& OstrelWidgetPrivate::GetRare() {
    if (!m_rare) {
        m_rare = std::make_unique<Rare>();
    }
    return *m_rare;
}

const SettingsStore& OstrelWidgetPrivate::GetSettingsStore() const {
    if (m_rare && m_rare->settings != nullptr) {
        return *m_rare->settings;
    }
    return QtSettingsStore::Default();
}

Clipboard& OstrelWidgetPrivate::GetClipboard() {
    static QtClipboard clipboard;  // the application's: the same for every control
    return clipboard;
}

void OstrelWidgetPrivate::ShowAboutBox() {
    design::AboutDialog model(design::GetLibraryApplicationInfo(), design::GetBuildMaker());
    DesktopShell shell;
    // The model, the shell and the dialog live on the stack until this method returns, so an
    // observer that shows the dialog itself must be done with it before OnAboutBox returns true.
    AboutBox dialog(model, shell, &q);
    if (ContainerObserver* observer = Observer();
        observer != nullptr && observer->OnAboutBox(q, dialog)) {
        return;
    }
    dialog.exec();
}

void OstrelWidgetPrivate::MoveFocus(EditorId id) {
    QtTextEditor& target = Editor(id);
    // The widgets follow the control's visibility when the event loop turns: the editor it now
    // shows comes on top at once, to take the focus (the one losing it goes when that is done).
    target.Place(QtTextEditor::Placement::kOnTop);
    // Place has to come first: GetWidget is null for an editor whose widget has not been made yet,
    // and here it is used without a test.
    target.GetWidget()->setFocus(Qt::OtherFocusReason);
    if (target.HasFocus() || q.isActiveWindow()) {
        return;
    }
    // A window that is not active moves its focus widget without telling the widgets: the
    // editors hear of the move here, as they would have in an active one.
    const QFocusEvent focusOut(QEvent::FocusOut, Qt::OtherFocusReason);
    // The editor that loses the focus is told before the one that gains it, the order in which Qt
    // sends the two events in an active window.
    for (const EditorId other : kEditorIds) {
        if (other != id && Editor(other).HasFocus()) {
            Editor(other).HandleFocusOut(focusOut);
        }
    }
    target.HandleFocusIn(QFocusEvent(QEvent::FocusIn, Qt::OtherFocusReason));
}

void OstrelWidgetPrivate::ReportError(const RuntimeError& error) {
    Rare& rare = GetRare();
    // Number and description are stored before anyone is told, so a receiver that calls error() or
    // errorString() reads this error and not the one before.
    rare.errorNumber = error.GetNumber();
    rare.errorDescription = QString::fromUtf8(error.what());
    if (rare.observer != nullptr) {
        rare.observer->OnError(q, error);
    }
    emit q.errorOccurred(rare.errorNumber, rare.errorDescription);
}

void OstrelWidgetPrivate::RunEditCommand(EditCommand command) {
    UserStep([command](Ostrel& control) { control.RunEditCommand(command); });
}

void OstrelWidgetPrivate::PasteText(const Text& text) {
    UserStep([&text](Ostrel& control) { control.PasteText(text); });
}

void OstrelWidgetPrivate::BeforeNotification() {
    // A counter and not a flag, since a notification can arrive while another is being handled.
    // While it is above zero, AnnounceText takes a change of the text for the user's.
    ++m_userInput;
}

void OstrelWidgetPrivate::AfterNotification() {
    if (m_userInput > 0) {
        // Lowered before AnnounceChanges: when the outermost notification ends, a text difference
        // found only there emits textChanged without textEdited. The test above keeps a call
        // without its counterpart from going below zero.
        --m_userInput;
    }
    AnnounceChanges();
}

void OstrelWidgetPrivate::AnnounceChanges() {
    // Compared as a whole number of ten-thousandths (1.5 is 15000), so that no rounding of a
    // double can make a change appear or vanish.
    const std::int64_t value = m_control->GetConvValue().Get<Currency>().GetTenThousandths();
    // Without a Rare part the last announced value counts as 0, so a control that converts nothing
    // neither allocates one nor signals. The new value is stored before the signal, so a receiver
    // that comes back here does not hear of it twice.
    if (value != (m_rare ? m_rare->announcedConvValue : 0)) {
        GetRare().announcedConvValue = value;
        emit q.convValueChanged();
        UpdateAccessibleTexts();  // the conversion's tooltip is part of the description
    }
    // Leaving a date field gives its digits their slashes without a notification.
    AnnounceText();
    // The focus in any of the editors counts as being in the field, so editingFinished comes when
    // this first finds none of them focused. m_inField is updated before the signal, which keeps a
    // receiver that sets the text from causing a second one.
    const bool inField = std::any_of(kEditorIds.begin(), kEditorIds.end(),
                                     [this](EditorId id) { return Editor(id).HasFocus(); });
    if (inField != m_inField) {
        m_inField = inField;
        if (!inField) {
            emit q.editingFinished();
        }
    }
}

// Starts following the text, at the first connection to textChanged or textEdited; until then no
// copy of the text is kept or compared.
void OstrelWidgetPrivate::TrackText() {
    if (m_control == nullptr || (m_rare && m_rare->tracksText)) {
        return;
    }
    Rare& rare = GetRare();
    rare.tracksText = true;
    // The text of this moment is the starting point, so a new listener hears of the next change
    // and not of what the field already contains.
    rare.announcedText = ToQString(StateInspector(*m_control).RawText());
}

void OstrelWidgetPrivate::AnnounceText() {
    if (!m_rare || !m_rare->tracksText) {
        return;  // nobody listens
    }
    // The text as the control holds it: reading the Text property could slash a date's digits
    // while the user types them.
    QString text = ToQString(StateInspector(*m_control).RawText());
    if (text == m_rare->announcedText) {
        return;  // the control announces a typed key's text twice
    }
    // Stored before the signals go out: a receiver that sets the text re-enters this method, which
    // must compare with the text being announced now. The local copy keeps both signals on the
    // same text.
    m_rare->announcedText = text;
    // As with a QLineEdit, a change by the user gives textEdited and then textChanged, and one by
    // the program gives textChanged alone.
    if (m_userInput > 0) {
        emit q.textEdited(text);
    }
    emit q.textChanged(text);
}

void OstrelWidgetPrivate::UpdateSizePolicy() {
    const QSizePolicy policy =
        m_control->GetMultiligne()
            ? QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding)
            : QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit);
    // QWidget asks the layout for the size hints again when the policy really changes. With an
    // equal policy it does nothing, so updateGeometry has to ask.
    if (q.sizePolicy() != policy) {
        q.setSizePolicy(policy);
    } else {
        q.updateGeometry();  // the hints are a line edit's or a plain text edit's
    }
}

void OstrelWidgetPrivate::UpdateLocked() {
    for (const EditorId id : kEditorIds) {
        // An editor without a view is passed over.
        if (EditorView* view = Editor(id).GetView()) {
            view->LockedChanged();
        }
    }
}

QString OstrelWidgetPrivate::AccessibleName() const {
    return q.accessibleName().isEmpty() ? q.objectName() : q.accessibleName();
}

QString OstrelWidgetPrivate::AccessibleDescription() const {
    // Most controls say the same: they share one text.
    static QString last;
    QString description = DescribeEntry(*m_control, m_rare ? m_rare->refusal : QString());
    // QString shares its data between copies, so returning last instead of the equal description
    // lets the controls hold one buffer. The static needs no lock, since widgets belong to the GUI
    // thread.
    if (description == last) {
        return last;
    }
    last = description;
    return description;
}

void OstrelWidgetPrivate::DescribeWidget(QWidget& editorWidget) {
    ApplyAccessibleTexts(editorWidget, AccessibleName(), AccessibleDescription());
}

void OstrelWidgetPrivate::UpdateAccessibleTexts() {
    if (m_control == nullptr) {
        return;  // properties stored while the control is being made
    }
    // Worked out at the first editor that has a widget and used for the others: one computation
    // for them all, and none when no widget exists.
    std::optional<QString> name;
    std::optional<QString> description;
    for (const EditorId id : kEditorIds) {
        QWidget* widget = Editor(id).GetWidget();
        if (widget == nullptr) {
            continue;  // a widget made later is described as it is made
        }
        if (!name) {
            name = AccessibleName();
            description = AccessibleDescription();
        }
        ApplyAccessibleTexts(*widget, *name, *description);
    }
}

// ---- Which editor shows ---------------------------------------------------------------------

QtTextEditor& OstrelWidgetPrivate::ShownEditor() const {
    // Text2 wins whenever it is visible. Otherwise the one visible Text1 editor is shown, and when
    // both or neither are visible Multiligne decides.
    QtTextEditor& text2 = Editor(EditorId::kText2);
    if (text2.IsVisible()) {
        return text2;
    }
    QtTextEditor& single = Editor(EditorId::kText1Single);
    QtTextEditor& multi = Editor(EditorId::kText1Multi);
    if (single.IsVisible() != multi.IsVisible()) {
        return single.IsVisible() ? single : multi;
    }
    // Both Text1 editors are visible in a new control: the active one covers the other.
    return m_control->GetMultiligne() ? multi : single;
}

void OstrelWidgetPrivate::OnEditorVisibilityChanged() {
    // A widget not shown yet places its editors when it shows.
    if (m_updateQueued || m_control == nullptr || q.isHidden()) {
        return;
    }
    // The control hides and shows its editors one by one: the widgets follow once it is done.
    m_updateQueued = true;
    // The call is bound to q, so Qt drops it if the widget is destroyed before the event loop gets
    // to it. Further changes until then find m_updateQueued set and add no second call.
    QMetaObject::invokeMethod(
        &q, [this] { UpdateEditorWidgets(); }, Qt::QueuedConnection);
}

void OstrelWidgetPrivate::UpdateEditorWidgets() {
    // Lowered before anything is placed, so a visibility change that comes during the placing can
    // queue another update.
    m_updateQueued = false;
    if (m_control == nullptr) {
        return;  // still making its editors
    }
    QtTextEditor& shown = ShownEditor();
    for (const EditorId id : kEditorIds) {
        QtTextEditor* editor = &Editor(id);
        if (editor == &shown) {
            editor->Place(QtTextEditor::Placement::kOnTop);
        } else if (editor->HasFocus()) {
            // Hiding the widget that has the focus would make Qt hand the focus to some other
            // widget, so this editor stays behind the shown one until it has lost it.
            editor->Place(QtTextEditor::Placement::kBehind);
        } else {
            editor->Place(QtTextEditor::Placement::kHidden);
        }
    }
}

void OstrelWidgetPrivate::PlaceInTabOrder(QWidget& editorWidget) {
    // Qt orders only widgets that take the focus: the control does so for the moment.
    const Qt::FocusPolicy policy = q.focusPolicy();
    q.setFocusPolicy(Qt::TabFocus);
    // Puts the editor right after the control in the tab order. The borrowed focus policy is given
    // back on the next line, so the control itself keeps its own.
    QWidget::setTabOrder(&q, &editorWidget);
    q.setFocusPolicy(policy);
}

// For a change of screen: the pixels stay and the twips are worked out anew. A width of 96 pixels
// is 1440 twips at 96 dots per inch and 1152 at 120.
void OstrelWidgetPrivate::UpdateUnits() {
    m_innerSize = GetUnits().ToTwips(q.size());
    m_control->Resize();
}

// ---- Properties QWidget carries -------------------------------------------------------------

void OstrelWidgetPrivate::SyncWidgetEnabled() {
    const bool enabled = m_control->GetEnabled();
    // WA_ForceDisabled tells whether this widget itself was disabled. isEnabled() would also be
    // false in a disabled parent, and the parent's state is not the control's property.
    if (q.testAttribute(Qt::WA_ForceDisabled) == !enabled) {
        return;
    }
    // setEnabled sends its change event before it returns, and changeEvent calls
    // TakeWidgetEnabled. The flag makes that call return, so the control's own value is not
    // written back to it; font, direction and cursor use it the same way.
    m_syncing = true;
    q.setEnabled(enabled);
    m_syncing = false;
}

void OstrelWidgetPrivate::TakeWidgetEnabled() {
    const bool enabled = !q.testAttribute(Qt::WA_ForceDisabled);
    if (m_syncing || m_control->GetEnabled() == enabled) {
        return;
    }
    Write([enabled](Ostrel& control) { control.SetEnabled(enabled); });
}

void OstrelWidgetPrivate::SyncWidgetFont() {
    const QFont font = ToQFont(m_control->GetFont().get(), q.font());
    // An equal font is not enough: without WA_SetFont the widget merely inherits it and would
    // change with its parent, away from the control's font.
    if (q.font() == font && q.testAttribute(Qt::WA_SetFont)) {
        return;
    }
    m_syncing = true;
    q.setFont(font);
    m_syncing = false;
}

void OstrelWidgetPrivate::TakeWidgetFont() {
    if (m_syncing) {
        return;
    }
    const QFont font = q.font();
    // The control's font is compared as the QFont it yields, so a font object that already stands
    // for the same font stays in place and may go on being shared.
    if (ToQFont(m_control->GetFont().get(), font) == font) {
        return;
    }
    Write([&font](Ostrel& control) { control.SetFont(std::make_shared<QtFont>(font)); });
}

void OstrelWidgetPrivate::SyncWidgetLayoutDirection() {
    const Qt::LayoutDirection direction =
        m_control->GetRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight;
    // Setting the direction, even to the value it has, would stop the widget from following its
    // parent. With both sides equal it is therefore left alone.
    if (q.layoutDirection() == direction) {
        return;
    }
    m_syncing = true;
    q.setLayoutDirection(direction);
    m_syncing = false;
}

void OstrelWidgetPrivate::TakeWidgetLayoutDirection() {
    const bool rightToLeft = q.layoutDirection() == Qt::RightToLeft;
    if (m_syncing || m_control->GetRightToLeft() == rightToLeft) {
        return;
    }
    Write([rightToLeft](Ostrel& control) { control.SetRightToLeft(rightToLeft); });
}

void OstrelWidgetPrivate::SyncWidgetCursor() {
    // No cursor means the control leaves the choice open: unsetCursor then lets the parent's
    // cursor show. There is no comparison beforehand, so the cursor is set at each call.
    const std::optional<QCursor> cursor =
        CursorOf(m_control->GetMousePointer(), m_control->GetMouseIcon().get());
    m_syncing = true;
    if (cursor) {
        q.setCursor(*cursor);
    } else {
        q.unsetCursor();
    }
    m_syncing = false;
}

void OstrelWidgetPrivate::TakeWidgetCursor() {
    if (m_syncing) {
        return;
    }
    // A widget without a cursor of its own reports its parent's, which must not become the
    // control's pointer; WA_SetCursor tells the two apart.
    const std::int16_t pointer =
        q.testAttribute(Qt::WA_SetCursor) ? PointerOf(q.cursor().shape()) : kDefaultPointer;
    if (pointer == kCustomPointer) {
        // The pixmap, like pointer above, is copied before the first Write: the new icon can bring
        // SyncWidgetCursor into play, which changes q's cursor. The icon goes in before the
        // pointer, so the custom pointer finds its picture.
        const QPixmap pixmap = q.cursor().pixmap();
        Write([&pixmap](Ostrel& control) {
            control.SetMouseIcon(std::make_shared<QtPicture>(Text(), pixmap));
        });
    }
    if (m_control->GetMousePointer() != pointer) {
        Write([pointer](Ostrel& control) { control.SetMousePointer(pointer); });
    }
}

}  // namespace vornel::qt

// ---- OstrelWidget ---------------------------------------------------------------------------

namespace Vornel {

using vornel::Variant;
using vornel::qt::ToQString;
using vornel::qt::ToText;

namespace {

// An int that must fit a published 16-bit property: out of range is Overflow (6).
std::int16_t ToInteger(int value) {
    // 32767 and -32768 still pass; 32768 raises the error instead of wrapping round to -32768.
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        vornel::Raise(vornel::ErrorCode::kOverflow);
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace

OstrelWidget::OstrelWidget(QWidget* parent)
    : QWidget(parent), d(std::make_unique<vornel::qt::OstrelWidgetPrivate>(*this)) {
    // A step of its own, since it makes the widget call back through d, which holds nothing until
    // make_unique has returned. The empty maker has the private object construct the control
    // itself.
    d->Start(Start::kNew, {});
}

OstrelWidget::OstrelWidget(const QString& objectName, QWidget* parent, Start start,
                           const ControlMaker& make)
    : QWidget(parent), d(std::make_unique<vornel::qt::OstrelWidgetPrivate>(*this)) {
    // Named first, so that GetExtenderName already gives the name while the control is being made
    // and initialized.
    setObjectName(objectName);
    // Only Start::kNew writes the default properties; with another value the control stays as
    // Initialize left it.
    d->Start(start, make);
}

// Members go before the base class, so d and the control it made are gone while the QWidget part
// still stands.
OstrelWidget::~OstrelWidget() = default;

namespace {

// Where a QLineEdit's text lies inside its frame, beyond the style's own margins.
constexpr int kLineEditVerticalMargin = 1;
constexpr int kLineEditHorizontalMargin = 2;

// A line edit's frame as the style sizes it.
QSize LineEditSizeFromContents(const OstrelWidget& widget, QSize contents) {
    // Fills the option as a QLineEdit does, so that the style adds the same frame to contents as
    // it would there. The sunken and read-only flags are added to the state that initFrom took
    // from the widget.
    QStyleOptionFrame option;
    option.initFrom(&widget);
    option.rect = widget.contentsRect();
    option.lineWidth = widget.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &widget);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (widget.isLocked()) {
        option.state |= QStyle::State_ReadOnly;
    }
    option.features = QStyleOptionFrame::None;
    return widget.style()->sizeFromContents(QStyle::CT_LineEdit, &option, contents, &widget);
}

// A QPlainTextEdit's hints in the widget's font and style. Its hints follow from its scroll
// bars and its frame, sized by the style: a plain text edit made for the question answers it.
QSize PlainTextEditHint(const OstrelWidget& widget, bool minimum) {
    QPlainTextEdit probe;
    probe.setFont(widget.font());
    // The probe has the application's style from the start, so only a widget with a style of its
    // own needs to pass it on.
    if (widget.style() != QApplication::style()) {
        probe.setStyle(widget.style());
    }
    // The probe is never shown, so it has to be polished by hand for style and font to count in
    // its hints.
    probe.ensurePolished();
    return minimum ? probe.minimumSizeHint() : probe.sizeHint();
}

}  // namespace

QSize OstrelWidget::sizeHint() const {
    if (d->Control().GetMultiligne()) {
        return PlainTextEditHint(*this, false);
    }
    // Polishing can change the font, for instance through a style sheet, so it comes before the
    // font is measured.
    ensurePolished();
    const QFontMetrics metrics(font());
    const int iconSize = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, this);
    // With a font 17 pixels high and icons of 16, this is max(17, max(14, 14)) + 2 = 19. If x is 7
    // pixels wide, the width below is 7 * 17 + 4 = 123.
    const int height =
        std::max(metrics.height(), std::max(14, iconSize - 2)) + 2 * kLineEditVerticalMargin;
    // Room for some 17 characters.
    const int width = metrics.horizontalAdvance(u'x') * 17 + 2 * kLineEditHorizontalMargin;
    return LineEditSizeFromContents(*this, QSize(width, height));
}

QSize OstrelWidget::minimumSizeHint() const {
    if (d->Control().GetMultiligne()) {
        return PlainTextEditHint(*this, true);
    }
    ensurePolished();
    const QFontMetrics metrics(font());
    // A font with a leading of more than 2 pixels gets that as its spare room in place of the two
    // margins: height 17 and leading 3 give 20, leading 0 gives 19.
    const int height = metrics.height() + std::max(2 * kLineEditVerticalMargin, metrics.leading());
    const int width = metrics.maxWidth() + 2 * kLineEditHorizontalMargin;  // one character
    return LineEditSizeFromContents(*this, QSize(width, height));
}

void OstrelWidget::connectNotify(const QMetaMethod& signal) {
    static const QMetaMethod textChanged = QMetaMethod::fromSignal(&OstrelWidget::textChanged);
    static const QMetaMethod textEdited = QMetaMethod::fromSignal(&OstrelWidget::textEdited);
    // One listener to either signal is enough to start the tracking, as AnnounceText serves both.
    // Nothing is lost for other signals, which go straight to the base class.
    if (signal == textChanged || signal == textEdited) {
        d->TrackText();
    }
    QWidget::connectNotify(signal);
}

QColor OstrelWidget::backColor() const {
    // Resolved against the palette at each reading, so the QColor can change with the palette
    // while the control's own value stays the same.
    return vornel::qt::ResolveColor(d->Control().GetBackColor(), palette());
}

void OstrelWidget::setBackColor(const QColor& color) {
    d->Write([&color](vornel::Ostrel& c) { c.SetBackColor(vornel::qt::ToOleColor(color)); });
}

QColor OstrelWidget::foreColor() const {
    return vornel::qt::ResolveColor(d->Control().GetForeColor(), palette());
}

void OstrelWidget::setForeColor(const QColor& color) {
    d->Write([&color](vornel::Ostrel& c) { c.SetForeColor(vornel::qt::ToOleColor(color)); });
}

int OstrelWidget::whatsThisHelpID() const {
    return d->Control().GetWhatsThisHelpID();
}

void OstrelWidget::setWhatsThisHelpID(int id) {
    d->Write([id](vornel::Ostrel& c) { c.SetWhatsThisHelpID(id); });
}

QString OstrelWidget::toolTipText() const {
    return ToQString(d->Control().GetToolTipText());
}

void OstrelWidget::setToolTipText(const QString& text) {
    d->Write([&text](vornel::Ostrel& c) { c.SetToolTipText(ToText(text)); });
}

QString OstrelWidget::formatedText() const {
    return ToQString(d->Control().GetFormatedText().Get<vornel::Text>());
}

QString OstrelWidget::selText() const {
    return ToQString(d->Control().GetSelText());
}

void OstrelWidget::setSelText(const QString& text) {
    d->Write([&text](vornel::Ostrel& c) { c.SetSelText(ToText(text)); });
}

int OstrelWidget::selStart() const {
    return d->Control().GetSelStart();
}

void OstrelWidget::setSelStart(int start) {
    d->Write([start](vornel::Ostrel& c) { c.SetSelStart(start); });
}

int OstrelWidget::selLength() const {
    return d->Control().GetSelLength();
}

void OstrelWidget::setSelLength(int length) {
    d->Write([length](vornel::Ostrel& c) { c.SetSelLength(length); });
}

QString OstrelWidget::passwordChar() const {
    return ToQString(d->Control().GetPasswordChar());
}

void OstrelWidget::setPasswordChar(const QString& passwordChar) {
    d->Write([&passwordChar](vornel::Ostrel& c) { c.SetPasswordChar(ToText(passwordChar)); });
}

QPixmap OstrelWidget::mouseIcon() const {
    return vornel::qt::ToQPixmap(d->Control().GetMouseIcon().get());
}

void OstrelWidget::setMouseIcon(const QPixmap& icon) {
    d->Write([&icon](vornel::Ostrel& c) {
        // A null pixmap takes the icon away instead of storing an empty picture.
        c.SetMouseIcon(icon.isNull()
                           ? nullptr
                           : std::make_shared<vornel::qt::QtPicture>(vornel::Text(), icon));
    });
}

int OstrelWidget::maxLength() const {
    return d->Control().GetMaxLength();
}

void OstrelWidget::setMaxLength(int maxLength) {
    d->Write([maxLength](vornel::Ostrel& c) { c.SetMaxLength(maxLength); });
}

bool OstrelWidget::isLocked() const {
    return d->Control().GetLocked();
}

void OstrelWidget::setLocked(bool locked) {
    d->Write([locked](vornel::Ostrel& c) { c.SetLocked(locked); });
}

OstrelWidget::InputType OstrelWidget::inputType() const {
    return static_cast<InputType>(d->Control().GetInputType());
}

void OstrelWidget::setInputType(InputType inputType) {
    // ToInteger runs inside the function given to Write, so an overflow is raised there, just like
    // an error of the control itself.
    d->Write(
        [inputType](vornel::Ostrel& c) { c.SetInputType(ToInteger(static_cast<int>(inputType))); });
}

OstrelWidget::SignedConstants OstrelWidget::isSigned() const {
    return d->Control().GetSigned() ? SignedConstants::ebYes : SignedConstants::ebNo;
}

void OstrelWidget::setSigned(SignedConstants isSigned) {
    // Any value other than ebNo counts as signed; reading it back gives ebYes.
    d->Write([isSigned](vornel::Ostrel& c) { c.SetSigned(isSigned != SignedConstants::ebNo); });
}

int OstrelWidget::integers() const {
    return d->Control().GetIntegers();
}

void OstrelWidget::setIntegers(int integers) {
    d->Write([integers](vornel::Ostrel& c) { c.SetIntegers(ToInteger(integers)); });
}

int OstrelWidget::decimals() const {
    return d->Control().GetDecimals();
}

void OstrelWidget::setDecimals(int decimals) {
    d->Write([decimals](vornel::Ostrel& c) { c.SetDecimals(ToInteger(decimals)); });
}

QString OstrelWidget::authorizedChars() const {
    return ToQString(d->Control().GetAuthorizedChars());
}

void OstrelWidget::setAuthorizedChars(const QString& chars) {
    d->Write([&chars](vornel::Ostrel& c) { c.SetAuthorizedChars(ToText(chars)); });
}

QString OstrelWidget::outputFormat() const {
    return ToQString(d->Control().GetOutputFormat());
}

void OstrelWidget::setOutputFormat(const QString& format) {
    d->Write([&format](vornel::Ostrel& c) { c.SetOutputFormat(ToText(format)); });
}

QString OstrelWidget::text() const {
    QString result;
    // A getter that goes through Write, because reading the Text property can change the control:
    // it may put the slashes into a date's digits. Code that must not disturb typing reads the raw
    // text, as AnnounceText does.
    d->Write([this, &result](vornel::Ostrel& c) {
        result = ToQString(c.GetText().ToText(d->GetLocale()));
    });
    return result;
}

void OstrelWidget::setText(const QString& text) {
    d->Write([&text](vornel::Ostrel& c) { c.SetText(Variant(ToText(text))); });
    // Setting the text from the program is no user notification, so the converted value and any
    // text still unannounced are checked here.
    d->AnnounceChanges();
}

bool OstrelWidget::multiligne() const {
    return d->Control().GetMultiligne();
}

void OstrelWidget::setMultiligne(bool multiligne) {
    d->Write([multiligne](vornel::Ostrel& c) { c.SetMultiligne(multiligne); });
}

OstrelWidget::Money OstrelWidget::moneyRef() const {
    return static_cast<Money>(d->Control().GetMoneyRef());
}

void OstrelWidget::setMoneyRef(Money money) {
    d->Write([money](vornel::Ostrel& c) { c.SetMoneyRef(static_cast<int>(money)); });
}

OstrelWidget::Money OstrelWidget::moneyTarget() const {
    return static_cast<Money>(d->Control().GetMoneyTarget());
}

void OstrelWidget::setMoneyTarget(Money money) {
    d->Write([money](vornel::Ostrel& c) { c.SetMoneyTarget(static_cast<int>(money)); });
}

double OstrelWidget::convValue() const {
    return d->Control().GetConvValue().Get<vornel::Currency>().ToDouble();
}

short OstrelWidget::controlChar(short key) {
    short result = 0;
    d->Write([key, &result](vornel::Ostrel& c) { result = c.ControlChar(key); });
    return result;
}

void OstrelWidget::refresh() {
    d->Write([](vornel::Ostrel& c) { c.Refresh(); });
}

void OstrelWidget::showAboutBox() {
    d->ShowAboutBox();
}

vornel::Ostrel& OstrelWidget::control() const {
    return d->Control();
}

int OstrelWidget::error() const {
    // Without a Rare part no error has been reported, which reads as number 0 and, below, as an
    // empty description.
    return d->m_rare ? d->m_rare->errorNumber : 0;
}

QString OstrelWidget::errorString() const {
    return d->m_rare ? d->m_rare->errorDescription : QString();
}

bool OstrelWidget::userMode() const {
    return d->m_userMode;
}

void OstrelWidget::setUserMode(bool userMode) {
    d->m_userMode = userMode;
}

QSize OstrelWidget::sizeTwips() const {
    const vornel::Size size = d->GetInnerSize();
    return QSize(size.width, size.height);
}

void OstrelWidget::resizeTwips(int widthTwips, int heightTwips) {
    // Stored before the resize, so that resizeEvent finds twips that match the new pixels and
    // keeps them exact.
    d->m_innerSize = vornel::Size{widthTwips, heightTwips};
    const QSize pixels = d->GetUnits().ToPixels(vornel::Rect{0, 0, widthTwips, heightTwips}).size();
    // Qt sends no resize event for an unchanged size and puts it off for a widget not visible, so
    // the control has to be told here. Two sizes in twips can well give the same pixels: at 15
    // twips a pixel, 1500 and 1501 differ by a fifteenth of one.
    if (pixels == size() || !isVisible()) {
        resize(pixels);
        d->Control().Resize();
        return;
    }
    resize(pixels);  // resizeEvent lays the editors out
}

void OstrelWidget::setSettingsStore(const vornel::SettingsStore& store) {
    // Only the address is kept: the store must outlive the widget or be replaced before it goes.
    d->GetRare().settings = &store;
}

void OstrelWidget::setObserver(vornel::qt::ContainerObserver* observer) {
    // Kept as a plain pointer too, so the observer must outlive its use here; nullptr ends the
    // observing.
    d->GetRare().observer = observer;
}

vornel::qt::QtTextEditor& OstrelWidget::editor(int index) const {
    // The index is the number of an EditorId and must be one of 0 to 2, the range changeEvent
    // walks through.
    return d->Editor(static_cast<vornel::EditorId>(index));
}

QWidget* OstrelWidget::editorWidget(int index) const {
    return editor(index).GetWidget();
}

vornel::qt::QtTextEditor& OstrelWidget::shownEditor() const {
    return d->ShownEditor();
}

bool OstrelWidget::event(QEvent* event) {
    // QWidget goes first, so the units and the cursor read below are already the new ones. These
    // two events are taken here because QWidget does not hand them to changeEvent.
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::ScreenChangeInternal) {
        d->UpdateUnits();
    } else if (event->type() == QEvent::CursorChange) {
        d->TakeWidgetCursor();
    }
    return result;
}

void OstrelWidget::changeEvent(QEvent* event) {
    switch (event->type()) {
        case QEvent::EnabledChange:
            d->TakeWidgetEnabled();
            break;
        case QEvent::FontChange:
            d->TakeWidgetFont();
            break;
        case QEvent::LayoutDirectionChange:
            d->TakeWidgetLayoutDirection();
            break;
        case QEvent::PaletteChange:
            // The control's colours are resolved against the palette, so each editor has to work
            // its own out again.
            for (int i = 0; i < 3; ++i) {
                editor(i).ApplyColors();
            }
            break;
        default:
            break;
    }
    QWidget::changeEvent(event);
}

void OstrelWidget::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // The control's focus is its shown editor's.
    d->UpdateEditorWidgets();
    // UpdateEditorWidgets has just placed the shown editor, so its widget should be there to take
    // the focus. The reason is passed on, which lets the editor tell Tab from a click.
    if (QWidget* editor = d->ShownEditor().GetWidget()) {
        editor->setFocus(event->reason());
    }
}

void OstrelWidget::setVisible(bool visible) {
    if (visible && !isVisible()) {
        // The editor it shows is made first, visible to the control, and shows with it: Qt
        // then shows the two in one go (no layout request of the editor to the control, no
        // enter and leave of its own). In a parent that is hidden it waits, visible to the
        // control, and shows with the parent.
        d->UpdateEditorWidgets();
    }
    QWidget::setVisible(visible);
}

void OstrelWidget::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A widget that appears together with its parent gets this event without a call of setVisible.
    // Visibility changes made while it was hidden were skipped by OnEditorVisibilityChanged and
    // are caught up with here.
    d->UpdateEditorWidgets();
}

void OstrelWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const vornel::qt::Units units = d->GetUnits();
    const vornel::Size twips = d->GetInnerSize();
    // A size set in twips stays exact while the pixels are the ones it stands for.
    if (units.ToPixels(vornel::Rect{0, 0, twips.width, twips.height}).size() != event->size()) {
        // Reached when the widget got its size from Qt, such as from a layout. Without the test,
        // 1000 twips at 15 a pixel, which fall between 66 and 67 pixels, would come back as 990 or
        // 1005.
        d->m_innerSize = units.ToTwips(event->size());
    }
    // Needed even when the twips stay, as this is what lays the editors out after resizeTwips on a
    // visible widget.
    d->Control().Resize();
}

}  // namespace Vornel
