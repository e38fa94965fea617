/*
 * Hosts an Ostrel control inside a QQuickItem. The private object stands between the two: it
 * answers what the control asks for (locale, units, clipboard, settings, editors) and turns its
 * events and property changes into signals, telling the observer first. The item's setters go into
 * the control through Write, or through Put, which also runs AfterNotification to announce a
 * changed converted amount. The field's size is held in twips and reconciled with the item's
 * pixels by UpdateUnits. Start must run once before anything else, and m_started, set near its end
 * and cleared by the destructor, keeps item callbacks from acting on a half-built or dying field.
 */
#include "quick/ostrel_field.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QPixmap>
#include <QQuickWindow>
#include <QScreen>
#include <limits>

#include "control/event_table.h"
#include "control/property_table.h"
#include "design/about_dialog.h"
#include "qt/about_box.h"
#include "qt/accessibility.h"
#include "qt/colors.h"
#include "qt/cursors.h"
#include "qt/desktop_shell.h"
#include "qt/qt_clipboard.h"
#include "qt/qt_objects.h"
#include "qt/qt_settings.h"
#include "qt/qt_text.h"
#include "quick/field_observer.h"
#include "quick/ostrel_field_p.h"
#include "runtime/runtime_error.h"

namespace vornel::quick {
namespace {

using Field = Vornel::OstrelField;
using qt::ToQString;
using qt::ToText;

// The notification signal of each published property the item announces.
void (Field::*NotifySignalOf(MemberId id))() {
    // A member not listed here yields null, which EmitNotify tests before calling. Enabled is one
    // of them: its change goes out through the item's own enabled property instead.
    switch (id) {
        case MemberId::BackColor:
            return &Field::backColorChanged;
        case MemberId::ForeColor:
            return &Field::foreColorChanged;
        case MemberId::Font:
            return &Field::fontChanged;
        case MemberId::WhatsThisHelpID:
            return &Field::whatsThisHelpIDChanged;
        case MemberId::ToolTipText:
            return &Field::toolTipTextChanged;
        case MemberId::FormatedText:
            return &Field::formatedTextChanged;
        case MemberId::SelText:
            return &Field::selTextChanged;
        case MemberId::SelStart:
            return &Field::selStartChanged;
        case MemberId::SelLength:
            return &Field::selLengthChanged;
        case MemberId::RightToLeft:
            return &Field::rightToLeftChanged;
        case MemberId::PasswordChar:
            return &Field::passwordCharChanged;
        case MemberId::MousePointer:
            return &Field::mousePointerChanged;
        case MemberId::MouseIcon:
            return &Field::mouseIconChanged;
        case MemberId::MaxLength:
            return &Field::maxLengthChanged;
        case MemberId::Locked:
            return &Field::lockedChanged;
        case MemberId::InputType:
            return &Field::inputTypeChanged;
        case MemberId::Signed:
            return &Field::signedChanged;
        case MemberId::Integers:
            return &Field::integersChanged;
        case MemberId::Decimals:
            return &Field::decimalsChanged;
        case MemberId::AuthorizedChars:
            return &Field::authorizedCharsChanged;
        case MemberId::OutputFormat:
            return &Field::outputFormatChanged;
        case MemberId::Text:
            return &Field::textChanged;
        case MemberId::Multiligne:
            return &Field::multiligneChanged;
        case MemberId::MoneyRef:
            return &Field::moneyRefChanged;
        case MemberId::MoneyTarget:
            return &Field::moneyTargetChanged;
        case MemberId::ConvValue:
            return &Field::convValueChanged;
        default:
            return nullptr;
    }
}

// Fields made on containers of the same font share its font object, as the controls of one
// form share the form's.
std::shared_ptr<Font> SharedAmbientFont(const QFont& font) {
    // The weak pointer remembers one font without keeping it alive: once the last holder lets go,
    // lock() gives null and a new object is made. With fields made on fonts A, A, B, A, the first
    // two share an object, B replaces it as the remembered one, and the fourth gets a new A.
    static std::weak_ptr<qt::QtFont> last;
    std::shared_ptr<qt::QtFont> shared = last.lock();
    if (!shared || shared->GetQFont() != font) {
        shared = std::make_shared<qt::QtFont>(font);
        last = shared;
    }
    return shared;
}

}  // namespace

// The control is not made here but in Start, which the item calls once its d pointer is set, so
// that whatever comes back through q finds the private object in place. A null engine is allowed:
// GetEngine then looks for one.
OstrelFieldPrivate::OstrelFieldPrivate(Vornel::OstrelField& field, QQmlEngine* engine)
    : q(field), m_engine(engine), m_ambientFont(SharedAmbientFont(QGuiApplication::font())) {}

OstrelFieldPrivate::~OstrelFieldPrivate() = default;

void OstrelFieldPrivate::Start(Vornel::OstrelField::Start start,
                               const Vornel::OstrelField::ControlMaker& make) {
    q.setFlag(QQuickItem::ItemIsFocusScope);
    q.setActiveFocusOnTab(false);
    // Either a maker supplies the control, owned by m_madeControl, or it is built in place in
    // m_ownControl. m_control owns nothing and points at whichever was made, so the rest of the
    // code need not know.
    if (make) {
        m_control = (m_madeControl = make(*this)).get();
    } else {
        m_control = &m_ownControl.emplace(*this);
    }
    // The starting size in twips becomes the item's pixels. geometryChange ignores this resize
    // because m_started is still false, so the twips are not recomputed from rounded pixels.
    const QRect pixels = GetUnits().ToPixels(Rect{0, 0, m_innerSize.width, m_innerSize.height});
    q.setImplicitSize(pixels.width(), pixels.height());
    // Setting a size explicitly stops a QQuickItem from following its implicit size. A field that
    // follows its editor is therefore given the implicit size alone.
    if (!m_followsEditorSize) {
        q.setSize(pixels.size());
    }
    m_control->Initialize();
    // Default properties are written for a new field only; with any other start the control stays
    // as Initialize left it.
    if (start == Vornel::OstrelField::Start::kNew) {
        Write([](Ostrel& control) { control.InitProperties(); });
        if (QGuiApplication::layoutDirection() == Qt::RightToLeft) {
            // A new field writes in the direction the application lays items out in.
            Write([](Ostrel& control) { control.SetRightToLeft(true); });
        }
    }
    // Set after the control has its defaults: until then UpdateAccessibleTexts, UpdateEditorItems,
    // TakeItemEnabled and geometryChange return at once, so the writes above cannot set them to
    // work on an unfinished field.
    m_started = true;
    // A field made in a window shows its editor at once (QML's come as their component is
    // complete).
    UpdateEditorItems();
}

std::unique_ptr<TextEditor> OstrelFieldPrivate::CreateEditor(EditorId id,
                                                             const EditorDesign& design,
                                                             EditorListener& listener) {
    m_listener = &listener;
    return std::make_unique<QuickTextEditor>(id, design, listener, *this);
}

template <class Signal>
void OstrelFieldPrivate::EmitWithEvent(Signal signal, const EventRow& row,
                                       std::span<Variant> args) {
    // One event object serves each signal, so it is pointed at this event's arguments just before
    // emitting. The span refers to the caller's own variants: what a directly connected handler
    // writes is already in them when the emission returns.
    m_event.Bind(row, args, GetLocale());
    (q.*signal)(&m_event);
}

void OstrelFieldPrivate::RaiseEvent(std::int32_t dispId, TextView name, std::span<Variant> args) {
    // The observer comes before the switch, so it also hears of events that end in the default
    // case, and its changes to the arguments are what the handlers read.
    if (m_observer != nullptr) {
        m_observer->OnEvent(q, dispId, name, args);
    }
    const auto id = static_cast<EventId>(dispId);
    const EventRow& row = GetEvent(id);
    switch (id) {
        case EventId::Click:
            emit q.click();
            break;
        case EventId::DblClick:
            emit q.dblClick();
            break;
        case EventId::KeyDown:
            EmitWithEvent(&Field::keyDown, row, args);
            break;
        case EventId::KeyPress:
            EmitWithEvent(&Field::keyPress, row, args);
            break;
        case EventId::KeyUp:
            EmitWithEvent(&Field::keyUp, row, args);
            break;
        case EventId::MouseDown:
            EmitWithEvent(&Field::mouseDown, row, args);
            break;
        case EventId::MouseMove:
            EmitWithEvent(&Field::mouseMove, row, args);
            break;
        case EventId::MouseUp:
            EmitWithEvent(&Field::mouseUp, row, args);
            break;
        case EventId::Change:
            emit q.change();
            // A changed text ends the last refusal. The descriptions are rebuilt only if there was
            // one, which spares the work on ordinary typing.
            if (!m_refusal.isEmpty()) {
                m_refusal.clear();
                UpdateAccessibleTexts();
            }
            break;
        case EventId::ValidateError: {
            // The message is the event's first argument, so this event must come with at least
            // one. An observer's change to it is already in.
            const QString message = ToQString(args[0].ToText(GetLocale()));
            EmitWithEvent(&Field::validateError, row, args);
            // Assistive technology is told too: the refusal leads the description until the
            // text changes.
            m_refusal = message;
            UpdateAccessibleTexts();
            break;
        }
        default:
            break;  // the drag-and-drop events are never raised
    }
}

void OstrelFieldPrivate::PropertyChanged(MemberId member) {
    if (m_observer != nullptr) {
        m_observer->OnPropertyChanged(q, member);
    }
    // Side effects on the item come first and the notification last, so a handler finds the cursor
    // and the descriptions up to date. Enabled and Text return early because they deal with their
    // announcement themselves.
    switch (member) {
        case MemberId::Enabled:
            SyncItemEnabled();
            return;
        case MemberId::MousePointer:
        case MemberId::MouseIcon:
            SyncItemCursor();
            break;
        case MemberId::Text:
            // A text change counts as the user's only while m_userInput is above zero. The mark
            // then survives further changes until AfterNotification turns it into textEdited.
            m_edited = m_edited || m_userInput > 0;
            // The formatted text is computed with every change of the text.
            EmitNotify(MemberId::Text);
            EmitNotify(MemberId::FormatedText);
            return;
        // A change to any of these rebuilds the accessible description before it is announced.
        case MemberId::InputType:
        case MemberId::Multiligne:
        case MemberId::AuthorizedChars:
        case MemberId::Decimals:
        case MemberId::OutputFormat:
        case MemberId::MoneyRef:
        case MemberId::MoneyTarget:
            UpdateAccessibleTexts();
            break;
        default:
            break;
    }
    EmitNotify(member);
}

void OstrelFieldPrivate::EmitNotify(MemberId id) {
    if (void(Field::*signal)() = NotifySignalOf(id)) {
        (q.*signal)();
    }
}

Locale OstrelFieldPrivate::GetLocale() const {
    // The application's locale gives the decimal separator.
    const QString point = QLocale().decimalPoint();
    // Anything but a comma becomes a point, so a locale with another separator, such as the Arabic
    // one, is treated as using '.'. QLocale() is asked at each call, so a new default locale
    // counts from the next conversion on.
    return Locale{point == QStringLiteral(",") ? u',' : u'.'};
}

std::optional<Text> OstrelFieldPrivate::GetExtenderName() const {
    // The optional is filled even when the item has no object name: the control then gets an empty
    // text, not an absent one.
    return ToText(q.objectName());
}

Text OstrelFieldPrivate::GetExtenderToolTipText() const {
    // This is the tip set with setHostToolTip, separate from the control's own ToolTipText
    // property.
    return ToText(m_hostToolTip);
}

void OstrelFieldPrivate::MoveFocus(EditorId id) {
    // The items follow the control's visibility when the event loop turns: the editor it now
    // shows comes on top at once, to take the focus (the one losing it goes when that is done).
    QuickTextEditor& target = Editor(id);
    target.Place(QuickTextEditor::Placement::kOnTop);
    // Without an item there is nothing to focus and the request is dropped; items are made once
    // the field is in a window.
    if (QQuickItem* item = target.GetItem()) {
        item->forceActiveFocus(Qt::OtherFocusReason);
    }
}

void OstrelFieldPrivate::ShowAboutBox() {
    // The about box is a dialog of the widgets: it needs a QApplication.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        qWarning("vornel: the about box needs a QApplication");
        return;
    }
    // The model and the shell are declared before the dialog built from them, so they are
    // destroyed after it.
    design::AboutDialog model(design::GetLibraryApplicationInfo(), design::GetBuildMaker());
    qt::DesktopShell shell;
    qt::AboutBox dialog(model, shell, nullptr);
    // True means the observer has already dealt with the dialog, and running it again would show
    // it a second time. Otherwise exec blocks until the user closes it.
    if (m_observer != nullptr && m_observer->OnAboutBox(q, dialog)) {
        return;
    }
    dialog.exec();
}

Clipboard& OstrelFieldPrivate::GetClipboard() {
    static qt::QtClipboard clipboard;  // the application's: the same for every control
    return clipboard;
}

const SettingsStore& OstrelFieldPrivate::GetSettingsStore() const {
    // Falls back to the shared default store until setSettingsStore names another.
    return m_settings != nullptr ? *m_settings : qt::QtSettingsStore::Default();
}

QQmlEngine* OstrelFieldPrivate::GetEngine() {
    if (m_engine != nullptr) {
        return m_engine;
    }
    // Without an engine given at construction, the search starts at the field and climbs its
    // visual parents, because an item created from C++ may have none while an item around it does.
    // The result is null when no ancestor has one.
    for (const QQuickItem* item = &q; item != nullptr; item = item->parentItem()) {
        if (QQmlEngine* engine = qmlEngine(item)) {
            return engine;
        }
    }
    return nullptr;
}

qt::Units OstrelFieldPrivate::GetUnits() const {
    // The window's screen decides, then the primary screen, then 96 dots per inch if there is no
    // screen at all. A twip is 1/1440 inch, so at 96 dots a pixel is 15 twips and 1500 twips make
    // 100 pixels. The answer can change when the field enters a window on another screen.
    const QScreen* screen = q.window() != nullptr ? q.window()->screen() : nullptr;
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return qt::Units(96, 96);
    }
    return qt::Units(screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY());
}

void OstrelFieldPrivate::ReportError(const RuntimeError& error) {
    // Number and description are stored before anyone is told, so error() and errorString()
    // already describe this error inside the observer and the handlers of errorOccurred.
    m_errorNumber = error.GetNumber();
    m_errorDescription = QString::fromUtf8(error.what());
    if (m_observer != nullptr) {
        m_observer->OnError(q, error);
    }
    emit q.errorOccurred(m_errorNumber, m_errorDescription);
}

void OstrelFieldPrivate::OnEditorLeft() {
    // Editing is finished only when none of the editors holds the focus. A move from one to
    // another, as MoveFocus makes, is not the end of it.
    for (const EditorId id : kEditorIds) {
        if (Editor(id).HasFocus()) {
            return;  // the focus went to another of the field's editors
        }
    }
    emit q.editingFinished();
}

void OstrelFieldPrivate::OnEditorImplicitSize(QQuickItem& item) {
    // Editors out of sight may report sizes too; taking theirs would resize the field for
    // something the user does not see.
    if (m_followsEditorSize && &item == ShownEditor().GetItem()) {
        q.setImplicitSize(item.implicitWidth(), item.implicitHeight());
    }
}

void OstrelFieldPrivate::AfterNotification() {
    // Input can nest: with m_userInput at 2, the first call brings it to 1 and says nothing, the
    // second brings it to 0 and emits textEdited if the text changed. At 0 the first test stops
    // the count from going negative. The mark is cleared before the signal, so a handler that
    // comes back here does not emit it again.
    if (m_userInput > 0 && --m_userInput == 0 && m_edited) {
        m_edited = false;
        emit q.textEdited();
    }
    // Amounts are compared as whole ten-thousandths, so the test is exact: 12.5 is 125000. The new
    // value is stored before the signal because a handler may set a property, and Put leads back
    // here; finding the value already announced ends the recursion.
    const std::int64_t value = m_control->GetConvValue().Get<Currency>().GetTenThousandths();
    if (value != m_announcedConvValue) {
        m_announcedConvValue = value;
        emit q.convValueChanged();
        UpdateAccessibleTexts();  // the conversion is part of the description
    }
}

void OstrelFieldPrivate::DescribeItem(QuickTextEditor& editor) {
    // Assistive technology gets the item's object name as the name, and a description made from
    // the control's settings and the last refusal, which is empty when there is none.
    editor.ShowAccessibleTexts(q.objectName(), qt::DescribeEntry(*m_control, m_refusal));
}

void OstrelFieldPrivate::UpdateAccessibleTexts() {
    if (!m_started) {
        return;
    }
    for (const EditorId id : kEditorIds) {
        // Editors whose item has not been made yet are passed over.
        if (Editor(id).GetItem() != nullptr) {
            DescribeItem(Editor(id));
        }
    }
}

// ---- Properties through the table ----------------------------------------------------------

Variant OstrelFieldPrivate::Read(MemberId id) {
    Variant value;
    // Reading goes through Write as well, so a getter that fails is handled the same way as a
    // failing setter. The value then keeps its initial, empty state.
    Write([&](Ostrel& control) { value = GetMember(id).get(control); });
    return value;
}

std::int32_t OstrelFieldPrivate::ReadLong(MemberId id) {
    std::int32_t value = 0;
    // The conversion sits inside Write too, since turning the variant into a number can fail just
    // as reading it can; 0 is what remains then. ReadBoolean and ReadText follow the same pattern
    // with false and an empty string.
    Write([&](Ostrel&) { value = Read(id).ToLong(GetLocale()); });
    return value;
}

bool OstrelFieldPrivate::ReadBoolean(MemberId id) {
    bool value = false;
    Write([&](Ostrel&) { value = Read(id).ToBoolean(GetLocale()); });
    return value;
}

QString OstrelFieldPrivate::ReadText(MemberId id) {
    QString value;
    Write([&](Ostrel&) { value = ToQString(Read(id).ToText(GetLocale())); });
    return value;
}

void OstrelFieldPrivate::Put(MemberId id, const Variant& value) {
    // The table's setter gets the locale along with the value, for conversions that depend on the
    // decimal separator.
    Write([&](Ostrel& control) { GetMember(id).put(control, value, GetLocale()); });
    AfterNotification();  // a text written converts an amount
}

// ---- Which editor shows ---------------------------------------------------------------------

QuickTextEditor& OstrelFieldPrivate::ShownEditor() const {
    // kText2 wins whenever it is visible. Otherwise, if exactly one of the two kText1 editors is
    // visible, it is the one. When both or neither are, as may happen while the control is
    // switching them, the Multiligne property decides, so there is always an answer.
    QuickTextEditor& text2 = Editor(EditorId::kText2);
    if (text2.IsVisible()) {
        return text2;
    }
    QuickTextEditor& single = Editor(EditorId::kText1Single);
    QuickTextEditor& multi = Editor(EditorId::kText1Multi);
    if (single.IsVisible() != multi.IsVisible()) {
        return single.IsVisible() ? single : multi;
    }
    return m_control->GetMultiligne() ? multi : single;
}

void OstrelFieldPrivate::OnEditorVisibilityChanged() {
    // One queued update covers a whole series of changes: hiding one editor and showing another
    // calls this twice but queues once. Without a window there is nothing to update yet, and
    // entering one runs UpdateEditorItems anyway.
    if (m_updateQueued || !m_started || q.window() == nullptr) {
        return;
    }
    // The control hides and shows its editors one by one: the items follow once it is done.
    m_updateQueued = true;
    // The field is the context object of the call, so Qt drops it if the field is destroyed before
    // the event loop gets there.
    QMetaObject::invokeMethod(
        &q, [this] { UpdateEditorItems(); }, Qt::QueuedConnection);
}

void OstrelFieldPrivate::UpdateEditorItems() {
    // Cleared before the early return; otherwise an update that arrives after the field has left
    // its window would block all later ones.
    m_updateQueued = false;
    if (!m_started || q.window() == nullptr) {
        return;  // the items are made once the field is in a window
    }
    QuickTextEditor& shown = ShownEditor();
    for (const EditorId id : kEditorIds) {
        QuickTextEditor* editor = &Editor(id);
        if (editor == &shown) {
            editor->Place(QuickTextEditor::Placement::kOnTop);
        } else if (editor->HasFocus()) {
            // An item that is hidden loses the active focus, so the editor that still has it is
            // only put behind the shown one. A later update hides it once the focus has moved.
            editor->Place(QuickTextEditor::Placement::kBehind);
        } else {
            editor->Place(QuickTextEditor::Placement::kHidden);
        }
    }
}

void OstrelFieldPrivate::UpdateUnits() {
    const qt::Units units = GetUnits();
    const QSize pixels(qRound(q.width()), qRound(q.height()));
    // The twips are recomputed only if they no longer give the item's pixels. At 96 dots per inch
    // 67 pixels are 1005 twips, so a field set to 1000 twips and shown as 67 pixels keeps its 1000
    // instead of drifting with each round trip.
    if (units.ToPixels(Rect{0, 0, m_innerSize.width, m_innerSize.height}).size() != pixels) {
        m_innerSize = units.ToTwips(pixels);
    }
    // Done even when the twips stay the same: the screen's resolution may have changed, and with
    // it the pixels each editor has to take.
    Write([](Ostrel& control) { control.Resize(); });
    for (const EditorId id : kEditorIds) {
        Editor(id).ApplyGeometry();
    }
}

void OstrelFieldPrivate::SyncItemEnabled() {
    const bool enabled = m_control->GetEnabled();
    if (q.isEnabled() == enabled) {
        return;
    }
    // setEnabled leads to itemChange and from there to TakeItemEnabled; the flag stops that from
    // writing the value back into the control.
    m_syncing = true;
    q.setEnabled(enabled);
    m_syncing = false;
}

void OstrelFieldPrivate::TakeItemEnabled() {
    // isEnabled also takes the parents into account, so disabling a parent disables the control.
    // SyncItemEnabled then finds both sides equal and leaves the item's own flag alone, which lets
    // the field come back when the parent is enabled again.
    const bool enabled = q.isEnabled();
    if (m_syncing || !m_started || m_control->GetEnabled() == enabled) {
        return;
    }
    Write([enabled](Ostrel& control) { control.SetEnabled(enabled); });
}

void OstrelFieldPrivate::SyncItemCursor() {
    // No cursor from the control means the item sets none either, and the one of the item beneath
    // it shows.
    if (const std::optional<QCursor> cursor =
            qt::CursorOf(m_control->GetMousePointer(), m_control->GetMouseIcon().get())) {
        q.setCursor(*cursor);
    } else {
        q.unsetCursor();
    }
}

}  // namespace vornel::quick

// ---- OstrelField ------------------------------------------------------------------------------

namespace Vornel {

using vornel::Variant;
using vornel::qt::ToQString;
using vornel::qt::ToText;

namespace {

// An int that must fit a published 16-bit property: out of range is Overflow (6).
std::int16_t ToInteger(int value) {
    // The range is -32768 to 32767. Without the test 40000 would wrap to -25536 in the cast and be
    // taken for another key.
    if (value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
        vornel::Raise(vornel::ErrorCode::kOverflow);
    }
    return static_cast<std::int16_t>(value);
}

}  // namespace

OstrelField::OstrelField(QQuickItem* parent)
    : QQuickItem(parent), d(std::make_unique<vornel::quick::OstrelFieldPrivate>(*this, nullptr)) {
    // Set before Start, which reads it to decide whether to fix the size. This is the constructor
    // without an engine or a maker, so the field builds its own control.
    d->m_followsEditorSize = true;
    d->Start(Start::kNew, {});
}

OstrelField::OstrelField(const QString& objectName, QQuickItem* parent, Start start,
                         const ControlMaker& make, QQmlEngine* engine)
    : QQuickItem(parent), d(std::make_unique<vornel::quick::OstrelFieldPrivate>(*this, engine)) {
    // The name is set before Start so that the control gets it if it asks for its extender name
    // while starting.
    setObjectName(objectName);
    d->Start(start, make);
}

OstrelField::~OstrelField() {
    // The editors' items go while the field is whole, before the control and its editors do;
    // the focus their going moves makes no new one.
    d->m_started = false;
    for (const vornel::EditorId id : vornel::quick::kEditorIds) {
        d->Editor(id).DropItem();
    }
}

QColor OstrelField::backColor() const {
    // The stored colour is resolved against the application's palette at each call, so one that
    // stands for a system colour follows a change of palette.
    return vornel::qt::ResolveColor(d->Control().GetBackColor(), QGuiApplication::palette());
}

void OstrelField::setBackColor(const QColor& color) {
    // Colours, the font and the mouse icon go through Write rather than Put: they do not affect
    // the converted amount, so AfterNotification is not needed.
    d->Write([&color](vornel::Ostrel& c) { c.SetBackColor(vornel::qt::ToOleColor(color)); });
}

QColor OstrelField::foreColor() const {
    return vornel::qt::ResolveColor(d->Control().GetForeColor(), QGuiApplication::palette());
}

void OstrelField::setForeColor(const QColor& color) {
    d->Write([&color](vornel::Ostrel& c) { c.SetForeColor(vornel::qt::ToOleColor(color)); });
}

QFont OstrelField::font() const {
    return vornel::qt::ToQFont(d->Control().GetFont().get(), QGuiApplication::font());
}

void OstrelField::setFont(const QFont& font) {
    // A new font object is made for each call, so from here on the field no longer shares the
    // ambient font of its neighbours.
    d->Write([&font](vornel::Ostrel& c) { c.SetFont(std::make_shared<vornel::qt::QtFont>(font)); });
}

int OstrelField::whatsThisHelpID() const {
    return d->ReadLong(vornel::MemberId::WhatsThisHelpID);
}

void OstrelField::setWhatsThisHelpID(int value) {
    // Nothing is checked here or in the similar setters below: the value is wrapped in a variant
    // and the table's put decides what becomes of it.
    d->Put(vornel::MemberId::WhatsThisHelpID, Variant(static_cast<std::int32_t>(value)));
}

QString OstrelField::toolTipText() const {
    return d->ReadText(vornel::MemberId::ToolTipText);
}

void OstrelField::setToolTipText(const QString& value) {
    d->Put(vornel::MemberId::ToolTipText, Variant(ToText(value)));
}

QString OstrelField::formatedText() const {
    return d->ReadText(vornel::MemberId::FormatedText);
}

QString OstrelField::selText() const {
    return d->ReadText(vornel::MemberId::SelText);
}

void OstrelField::setSelText(const QString& value) {
    d->Put(vornel::MemberId::SelText, Variant(ToText(value)));
}

int OstrelField::selStart() const {
    return d->ReadLong(vornel::MemberId::SelStart);
}

void OstrelField::setSelStart(int value) {
    d->Put(vornel::MemberId::SelStart, Variant(static_cast<std::int32_t>(value)));
}

int OstrelField::selLength() const {
    return d->ReadLong(vornel::MemberId::SelLength);
}

void OstrelField::setSelLength(int value) {
    d->Put(vornel::MemberId::SelLength, Variant(static_cast<std::int32_t>(value)));
}

bool OstrelField::rightToLeft() const {
    return d->ReadBoolean(vornel::MemberId::RightToLeft);
}

void OstrelField::setRightToLeft(bool value) {
    d->Put(vornel::MemberId::RightToLeft, Variant(value));
}

QString OstrelField::passwordChar() const {
    return d->ReadText(vornel::MemberId::PasswordChar);
}

void OstrelField::setPasswordChar(const QString& value) {
    d->Put(vornel::MemberId::PasswordChar, Variant(ToText(value)));
}

int OstrelField::mousePointer() const {
    return d->ReadLong(vornel::MemberId::MousePointer);
}

void OstrelField::setMousePointer(int value) {
    d->Put(vornel::MemberId::MousePointer, Variant(static_cast<std::int32_t>(value)));
}

QUrl OstrelField::mouseIcon() const {
    const auto* picture = d->Control().GetMouseIcon().get();
    // The URL is rebuilt from the picture's name, where setMouseIcon stored it; without a picture
    // the result is an empty URL.
    return picture != nullptr ? QUrl(ToQString(picture->GetName())) : QUrl();
}

void OstrelField::setMouseIcon(const QUrl& icon) {
    // QPixmap loads from a path, not a URL. A local file gives its file path, qrc:/icons/a.png
    // becomes :/icons/a.png, and anything else is passed on as written.
    const QString path = icon.isLocalFile() ? icon.toLocalFile()
                         : icon.scheme() == QStringLiteral("qrc")
                             ? QStringLiteral(":") + icon.path()
                             : icon.toString();
    d->Write([&](vornel::Ostrel& c) {
        // An empty URL removes the icon. Otherwise the picture is named after the URL and not the
        // converted path, so mouseIcon() returns what was set.
        c.SetMouseIcon(icon.isEmpty() ? nullptr
                                      : std::make_shared<vornel::qt::QtPicture>(
                                            ToText(icon.toString()), QPixmap(path)));
    });
}

int OstrelField::maxLength() const {
    return d->ReadLong(vornel::MemberId::MaxLength);
}

void OstrelField::setMaxLength(int value) {
    d->Put(vornel::MemberId::MaxLength, Variant(static_cast<std::int32_t>(value)));
}

bool OstrelField::isLocked() const {
    return d->ReadBoolean(vornel::MemberId::Locked);
}

void OstrelField::setLocked(bool value) {
    d->Put(vornel::MemberId::Locked, Variant(value));
}

OstrelField::InputType OstrelField::inputType() const {
    // The number is cast to the enum as it stands, so the table's value and the enumerators must
    // agree; the other enum properties rely on this too.
    return static_cast<InputType>(d->ReadLong(vornel::MemberId::InputType));
}

void OstrelField::setInputType(InputType value) {
    d->Put(vornel::MemberId::InputType, Variant(static_cast<std::int32_t>(value)));
}

OstrelField::SignedConstants OstrelField::isSigned() const {
    return static_cast<SignedConstants>(d->ReadLong(vornel::MemberId::Signed));
}

void OstrelField::setSigned(SignedConstants value) {
    d->Put(vornel::MemberId::Signed, Variant(static_cast<std::int32_t>(value)));
}

int OstrelField::integers() const {
    return d->ReadLong(vornel::MemberId::Integers);
}

void OstrelField::setIntegers(int value) {
    d->Put(vornel::MemberId::Integers, Variant(static_cast<std::int32_t>(value)));
}

int OstrelField::decimals() const {
    return d->ReadLong(vornel::MemberId::Decimals);
}

void OstrelField::setDecimals(int value) {
    d->Put(vornel::MemberId::Decimals, Variant(static_cast<std::int32_t>(value)));
}

QString OstrelField::authorizedChars() const {
    return d->ReadText(vornel::MemberId::AuthorizedChars);
}

void OstrelField::setAuthorizedChars(const QString& value) {
    d->Put(vornel::MemberId::AuthorizedChars, Variant(ToText(value)));
}

QString OstrelField::outputFormat() const {
    return d->ReadText(vornel::MemberId::OutputFormat);
}

void OstrelField::setOutputFormat(const QString& value) {
    d->Put(vornel::MemberId::OutputFormat, Variant(ToText(value)));
}

QString OstrelField::text() const {
    return d->ReadText(vornel::MemberId::Text);
}

void OstrelField::setText(const QString& value) {
    // When the control reports the new text, PropertyChanged emits textChanged and
    // formatedTextChanged; after that Put announces the converted amount if it differs.
    d->Put(vornel::MemberId::Text, Variant(ToText(value)));
}

bool OstrelField::multiligne() const {
    return d->ReadBoolean(vornel::MemberId::Multiligne);
}

void OstrelField::setMultiligne(bool value) {
    d->Put(vornel::MemberId::Multiligne, Variant(value));
}

OstrelField::Money OstrelField::moneyRef() const {
    return static_cast<Money>(d->ReadLong(vornel::MemberId::MoneyRef));
}

void OstrelField::setMoneyRef(Money value) {
    d->Put(vornel::MemberId::MoneyRef, Variant(static_cast<std::int32_t>(value)));
}

OstrelField::Money OstrelField::moneyTarget() const {
    return static_cast<Money>(d->ReadLong(vornel::MemberId::MoneyTarget));
}

void OstrelField::setMoneyTarget(Money value) {
    d->Put(vornel::MemberId::MoneyTarget, Variant(static_cast<std::int32_t>(value)));
}

double OstrelField::convValue() const {
    // The amount is kept in ten-thousandths (12.3456 is 123456) and becomes a double only here, so
    // it may be rounded in binary. AfterNotification compares the exact form.
    return d->Control().GetConvValue().Get<vornel::Currency>().ToDouble();
}

int OstrelField::controlChar(int key) {
    int result = 0;
    // The range check runs inside Write, so a key that does not fit is handled like an error of
    // the control itself, and the result stays 0.
    d->Write([key, &result](vornel::Ostrel& c) { result = c.ControlChar(ToInteger(key)); });
    return result;
}

void OstrelField::refresh() {
    d->Write([](vornel::Ostrel& c) { c.Refresh(); });
}

void OstrelField::showAboutBox() {
    d->ShowAboutBox();
}

vornel::Ostrel& OstrelField::control() const {
    // Calls made directly on this reference bypass Write and the AfterNotification that Put runs.
    return d->Control();
}

int OstrelField::error() const {
    return d->m_errorNumber;
}

QString OstrelField::errorString() const {
    return d->m_errorDescription;
}

bool OstrelField::userMode() const {
    return d->m_userMode;
}

void OstrelField::setUserMode(bool userMode) {
    d->m_userMode = userMode;
}

QSize OstrelField::sizeTwips() const {
    return QSize(d->m_innerSize.width, d->m_innerSize.height);
}

void OstrelField::resizeTwips(int widthTwips, int heightTwips) {
    // The twips are stored before setSize, so that UpdateUnits, reached through geometryChange,
    // finds them matching the new pixels and keeps them.
    d->m_innerSize = vornel::Size{widthTwips, heightTwips};
    const QRect pixels = d->GetUnits().ToPixels(vornel::Rect{0, 0, widthTwips, heightTwips});
    setSize(pixels.size());  // geometryChange keeps the twips, as they stand for these pixels
    // If the new twips come to the same pixels as before, geometryChange does not get as far as
    // UpdateUnits, so the control is told of its size here.
    d->Write([](vornel::Ostrel& c) { c.Resize(); });
}

QString OstrelField::hostToolTip() const {
    return d->m_hostToolTip;
}

void OstrelField::setHostToolTip(const QString& toolTip) {
    d->m_hostToolTip = toolTip;
}

void OstrelField::setSettingsStore(const vornel::SettingsStore& store) {
    // Only the address is kept: the store must outlive the field or be replaced before it goes.
    d->m_settings = &store;
}

void OstrelField::setObserver(vornel::quick::FieldObserver* observer) {
    // The observer is not owned and must stay alive while it is set; null removes it, as each
    // callback tests for it.
    d->m_observer = observer;
}

vornel::quick::QuickTextEditor& OstrelField::editor(int index) const {
    // The index is cast without a check, so it must be the number of an existing EditorId.
    return d->Editor(static_cast<vornel::EditorId>(index));
}

QQuickItem* OstrelField::editorItem(int index) const {
    // Null until the editor's item has been made.
    return editor(index).GetItem();
}

vornel::quick::QuickTextEditor& OstrelField::shownEditor() const {
    return d->ShownEditor();
}

void OstrelField::componentComplete() {
    QQuickItem::componentComplete();
    // QML assigns objectName and the other properties after the constructor has run, so the
    // accessible texts are built again now that they are all in.
    d->UpdateAccessibleTexts();
    d->UpdateEditorItems();
}

void OstrelField::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    switch (change) {
        case ItemSceneChange:
            // The change is also sent when the field leaves its window, with a null one, and then
            // nothing is done. On entering, the units come first because the new screen may have
            // another resolution; the items are placed afterwards.
            if (value.window != nullptr) {
                d->UpdateUnits();
                d->UpdateEditorItems();
            }
            break;
        case ItemVisibleHasChanged:
            d->UpdateEditorItems();
            break;
        case ItemEnabledHasChanged:
            // Sent for a change in a parent as well as in the field itself.
            d->TakeItemEnabled();
            break;
        default:
            break;
    }
}

void OstrelField::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A pure move changes nothing for the control, and sizes set before Start has finished are not
    // the user's.
    if (!d->m_started || newGeometry.size() == oldGeometry.size()) {
        return;
    }
    d->UpdateUnits();
}

void OstrelField::focusInEvent(QFocusEvent* event) {
    QQuickItem::focusInEvent(event);
    if (!d->m_started) {
        return;
    }
    // The field's focus is its shown editor's.
    d->UpdateEditorItems();
    // The original reason is passed on, so the editor can tell a Tab from a click. Outside a
    // window there may be no item yet, and the focus stays on the field.
    if (QQuickItem* item = d->ShownEditor().GetItem()) {
        item->forceActiveFocus(event->reason());
    }
}

}  // namespace Vornel
