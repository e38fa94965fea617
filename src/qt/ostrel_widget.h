// Vornel::OstrelWidget: the Ostrel control as a Qt widget.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>

#include "qt/widgets_export.h"

class QMimeData;

namespace vornel {
class Container;
class Ostrel;
class SettingsStore;
namespace qt {
class ContainerObserver;
class OstrelWidgetPrivate;
class QtTextEditor;
}  // namespace qt
}  // namespace vornel

namespace Vornel {

// A typed text box: Alpha, Numeric, Date or Currency entry (inputType), its raw value in the
// USER property `text` and its formatted value in `formatedText`.
//
// Every published property of the control is a Qt property of the widget under its name in
// lower camel case (`inputType`, `moneyRef`, ...), with a NOTIFY signal. Where QWidget already
// has the property, it carries the control's: `enabled` is Enabled, `font` is Font,
// `layoutDirection` is RightToLeft and `cursor` is MousePointer; the one name that differs is
// `isSigned` for Signed (moc does not take the keyword). Every event of the control is a signal
// of the same name; arguments passed by reference may be changed by a slot connected directly
// (Qt::DirectConnection, the default within one thread), and the control goes on with what the
// slot left, as it does with a host's event handler: `keyPress(short& keyAscii)` cancels a key
// by setting it to 0.
//
// The widget owns one control and its three editors, Text1(0) and the right-aligned Text2 on
// one line and Text1(1) on several, laid over the whole widget; only the editor the control
// shows is a live widget, a view that paints the editor's model (vornel::qt::EditorView). Positions are converted between the control's units
// (twips) and pixels by the screen's logical DPI. The rates of the Currency entry are read from
// QSettings (see vornel::qt::QtSettingsStore), the clipboard is QClipboard.
//
// Property writes never throw: a write the control refuses (a negative maxLength, integers
// beyond 16 bits) leaves the property as the control left it and emits errorOccurred; so does a
// runtime error while the control handles a key or a focus change (a currency index out of
// range is stored as it is, and the next conversion emits error 9). The C++ control itself,
// with its runtime errors as exceptions, is control(), declared in <Vornel/Ostrel>.
class VORNEL_WIDGETS_EXPORT OstrelWidget : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor NOTIFY backColorChanged)
    Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor NOTIFY foreColorChanged)
    Q_PROPERTY(int whatsThisHelpID READ whatsThisHelpID WRITE setWhatsThisHelpID NOTIFY
                   whatsThisHelpIDChanged)
    Q_PROPERTY(QString toolTipText READ toolTipText WRITE setToolTipText NOTIFY toolTipTextChanged)
    Q_PROPERTY(QString formatedText READ formatedText NOTIFY formatedTextChanged)
    Q_PROPERTY(QString selText READ selText WRITE setSelText NOTIFY selTextChanged DESIGNABLE false)
    Q_PROPERTY(int selStart READ selStart WRITE setSelStart NOTIFY selStartChanged DESIGNABLE false)
    Q_PROPERTY(
        int selLength READ selLength WRITE setSelLength NOTIFY selLengthChanged DESIGNABLE false)
    Q_PROPERTY(
        QString passwordChar READ passwordChar WRITE setPasswordChar NOTIFY passwordCharChanged)
    Q_PROPERTY(QPixmap mouseIcon READ mouseIcon WRITE setMouseIcon NOTIFY mouseIconChanged)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength NOTIFY maxLengthChanged)
    Q_PROPERTY(bool locked READ isLocked WRITE setLocked NOTIFY lockedChanged)
    Q_PROPERTY(InputType inputType READ inputType WRITE setInputType NOTIFY inputTypeChanged)
    Q_PROPERTY(SignedConstants isSigned READ isSigned WRITE setSigned NOTIFY signedChanged)
    Q_PROPERTY(int integers READ integers WRITE setIntegers NOTIFY integersChanged)
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals NOTIFY decimalsChanged)
    Q_PROPERTY(QString authorizedChars READ authorizedChars WRITE setAuthorizedChars NOTIFY
                   authorizedCharsChanged)
    Q_PROPERTY(
        QString outputFormat READ outputFormat WRITE setOutputFormat NOTIFY outputFormatChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged USER true)
    Q_PROPERTY(bool multiligne READ multiligne WRITE setMultiligne NOTIFY multiligneChanged)
    Q_PROPERTY(Money moneyRef READ moneyRef WRITE setMoneyRef NOTIFY moneyRefChanged)
    Q_PROPERTY(Money moneyTarget READ moneyTarget WRITE setMoneyTarget NOTIFY moneyTargetChanged)
    Q_PROPERTY(double convValue READ convValue NOTIFY convValueChanged)

public:
    // The published enumerations, spelled as published. Money: the sixteen currencies of
    // moneyRef and moneyTarget, by their codes.
    enum class Money : int {
        EUR = 0,
        ATS = 1,
        BEF = 2,
        DEM = 3,
        DKK = 4,
        ESP = 5,
        FIM = 6,
        FRF = 7,
        GBP = 8,
        GRD = 9,
        IEP = 10,
        ITL = 11,
        LUF = 12,
        NLG = 13,
        PTE = 14,
        SEC = 15,
    };
    Q_ENUM(Money)
    // The kinds of entry (inputType).
    enum class InputType : int { ebAlpa = 0, ebNumeric = 1, ebDate = 2, ebCurrency = 3 };
    Q_ENUM(InputType)
    // The values of isSigned.
    enum class SignedConstants : int { ebYes = -1, ebNo = 0 };
    Q_ENUM(SignedConstants)
    // Scroll bars, as the control publishes them.
    enum class Scrolls : int { None = 0, Horizontal = 1, Vetical = 2, Both = 3 };
    Q_ENUM(Scrolls)

    // How the widget starts: as a new control (its defaults; the editors show the object name)
    // or with only its editors laid out, for a container that restores saved settings next
    // (control().ReadProperties(...)).
    enum class Start : std::uint8_t { kNew, kBlank };
    // Makes the widget's control on the container the widget is (a component host creates it
    // through the library's class factory); the widget keeps the pointer for its whole life.
    using ControlMaker = std::function<std::shared_ptr<vornel::Ostrel>(vornel::Container&)>;

    // A new field with the control's defaults, as a QLineEdit is made.
    explicit OstrelWidget(QWidget* parent = nullptr);
    // The object name is set before the control takes its defaults, so that the editors start
    // with it, as a form's new text box shows its name. Without `make` the widget makes its
    // control itself.
    OstrelWidget(const QString& objectName, QWidget* parent, Start start = Start::kNew,
                 const ControlMaker& make = {});
    ~OstrelWidget() override;

    // The size a QLineEdit has in the same font and style (a QPlainTextEdit's for several
    // lines), and the same size policy: a layout gives the field a line edit's height. A new
    // widget still starts at the control's design size.
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    // ---- Published properties -----------------------------------------------------------------

    // The background colour (BackColor); an invalid colour is the palette's base.
    [[nodiscard]] QColor backColor() const;
    void setBackColor(const QColor& color);
    // The text colour (ForeColor).
    [[nodiscard]] QColor foreColor() const;
    void setForeColor(const QColor& color);
    // The help context number (WhatsThisHelpID).
    [[nodiscard]] int whatsThisHelpID() const;
    void setWhatsThisHelpID(int id);
    // The tooltip (ToolTipText); the converted amount of a Currency field shows the conversion
    // instead.
    [[nodiscard]] QString toolTipText() const;
    void setToolTipText(const QString& text);
    // The value as the field shows it once the user has left it (FormatedText, read-only).
    [[nodiscard]] QString formatedText() const;
    // The selected text (SelText); setting it replaces the selection.
    [[nodiscard]] QString selText() const;
    void setSelText(const QString& text);
    // Where the selection or the caret starts, in characters (SelStart).
    [[nodiscard]] int selStart() const;
    void setSelStart(int start);
    // How many characters are selected (SelLength).
    [[nodiscard]] int selLength() const;
    void setSelLength(int length);
    // The character shown for each one typed, empty for none (PasswordChar); copy and cut are then
    // refused.
    [[nodiscard]] QString passwordChar() const;
    void setPasswordChar(const QString& passwordChar);
    // The picture of a custom mouse pointer (MouseIcon).
    [[nodiscard]] QPixmap mouseIcon() const;
    void setMouseIcon(const QPixmap& icon);
    // The most characters the user may type, 0 for no limit (MaxLength); a negative value is
    // refused with errorOccurred(380, ...).
    [[nodiscard]] int maxLength() const;
    void setMaxLength(int maxLength);
    // Whether the user cannot change the text (Locked); the program still can.
    [[nodiscard]] bool isLocked() const;
    void setLocked(bool locked);
    // The kind of entry (InputType).
    [[nodiscard]] InputType inputType() const;
    void setInputType(InputType inputType);
    // Part of a number's display pattern (Signed); it refuses no minus typed.
    [[nodiscard]] SignedConstants isSigned() const;
    void setSigned(SignedConstants isSigned);
    // The integer digits a number is shown with (Integers); it limits no typing.
    [[nodiscard]] int integers() const;
    void setIntegers(int integers);
    // The decimal places a number or an amount is shown with (Decimals).
    [[nodiscard]] int decimals() const;
    void setDecimals(int decimals);
    // In Alpha entry, the characters the user may type, empty for any (AuthorizedChars).
    [[nodiscard]] QString authorizedChars() const;
    void setAuthorizedChars(const QString& chars);
    // The pattern a date is shown in, "dd/mm/yy" when empty (OutputFormat).
    [[nodiscard]] QString outputFormat() const;
    void setOutputFormat(const QString& format);
    // Reading the text of a Date field may bring it into its slashed form.
    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    // Whether the field takes several lines (Multiligne); Ctrl+Enter starts one.
    [[nodiscard]] bool multiligne() const;
    void setMultiligne(bool multiligne);
    // The currency an amount is typed in (MoneyRef); one out of range is stored as it is and the
    // next conversion emits errorOccurred(9, ...).
    [[nodiscard]] Money moneyRef() const;
    void setMoneyRef(Money money);
    // The currency an amount is converted into through the euro (MoneyTarget).
    [[nodiscard]] Money moneyTarget() const;
    void setMoneyTarget(Money money);
    // The last conversion's result (Currency entry), to four decimal places.
    [[nodiscard]] double convValue() const;

    // ---- Published methods --------------------------------------------------------------------

    // Judges a character code as typing would: the code to use, or 0 with validateError.
    Q_INVOKABLE short controlChar(short key);

    // ---- The container --------------------------------------------------------------------

    // The control, with the whole published interface in its C++ form (include <Vornel/Ostrel>).
    [[nodiscard]] vornel::Ostrel& control() const;
    // The last runtime error a property write or a notification met: its number (0 for none)
    // and description.
    [[nodiscard]] int error() const;
    // The description of that error (empty for none).
    [[nodiscard]] QString errorString() const;
    // Ambient.UserMode: true at run time (the default), false in a designer.
    [[nodiscard]] bool userMode() const;
    void setUserMode(bool userMode);
    // The control's inner size in its own units (twips); resizeTwips sizes the widget to the
    // pixels it stands for and keeps the twips exactly.
    [[nodiscard]] QSize sizeTwips() const;
    // Sizes the widget to the pixels of `widthTwips` by `heightTwips`.
    void resizeTwips(int widthTwips, int heightTwips);
    // The per-user settings store the rates are read from (QtSettingsStore::Default() unless
    // set); it must outlive the widget.
    void setSettingsStore(const vornel::SettingsStore& store);
    // Sees every event and property notification of the control with its published name and
    // arguments, before the signals are emitted (a scripting host); null for none.
    void setObserver(vornel::qt::ContainerObserver* observer);
    // One of the three editors (0 Text1(0), 1 Text1(1), 2 Text2), and its widget (null while
    // it has none).
    [[nodiscard]] vornel::qt::QtTextEditor& editor(int index) const;
    // The widget of editor(index), null while it has none.
    [[nodiscard]] QWidget* editorWidget(int index) const;
    // The editor the user sees: Text2 when the control shows it, else the visible Text1 editor
    // (the active one while both are).
    [[nodiscard]] vornel::qt::QtTextEditor& shownEditor() const;
    // The editor the control shows is a widget while the control is shown, also in a parent
    // that is hidden.
    void setVisible(bool visible) override;

public Q_SLOTS:
    // Repaints the editors.
    void refresh();
    // Shows the library's about dialog.
    void showAboutBox();

Q_SIGNALS:
    // Property notifications.
    void backColorChanged();
    void foreColorChanged();
    void whatsThisHelpIDChanged();
    void toolTipTextChanged();
    void formatedTextChanged();
    void selTextChanged();
    void selStartChanged();
    void selLengthChanged();
    void passwordCharChanged();
    void mouseIconChanged();
    void maxLengthChanged();
    void lockedChanged();
    void inputTypeChanged();
    void signedChanged();
    void integersChanged();
    void decimalsChanged();
    void authorizedCharsChanged();
    void outputFormatChanged();
    // The text changed, whoever changed it: its new value, as the Text property holds it
    // (a date typed as bare digits is given its slashes when the user leaves the field). Once
    // for each change, also when the control announces the same text twice.
    void textChanged(const QString& text);

    // Property notifications.
    void multiligneChanged();
    void moneyRefChanged();
    void moneyTargetChanged();
    void convValueChanged();

    // The control's events.
    void click();
    void dblClick();
    void keyDown(short& keyCode, short& shift);
    void keyPress(short& keyAscii);
    void keyUp(short& keyCode, short& shift);
    void mouseDown(short& button, short& shift, float& x, float& y);
    void mouseMove(short& button, short& shift, float& x, float& y);
    void mouseUp(short& button, short& shift, float& x, float& y);
    void change();

    // Published for drag and drop and never emitted.
    void oleStartDrag(QMimeData*& data, int& allowedEffects);
    void oleSetData(QMimeData*& data, short& dataFormat);
    void oleGiveFeedback(int& effect, bool& defaultCursors);
    void oleDragOver(QMimeData*& data, int& effect, short& button, short& shift, float& x, float& y,
                     short& state);
    void oleDragDrop(QMimeData*& data, int& effect, short& button, short& shift, float& x,
                     float& y);
    void oleCompleteDrag(int& effect);
    // A typed key was refused: `errText` is the control's reason ("UnAuthorized Char", ...),
    // which a slot may change.
    void validateError(QString& errText);

    // The user changed the text: a key, a paste, a cut, undo or redo, an input method's commit;
    // never a write of the program (setText, control().SetText). Comes just before the
    // textChanged of the same change.
    void textEdited(const QString& text);
    // The user left the field (the focus went to another widget; a popup or another window
    // taking the keyboard for a while does not leave it): the value shows formatted and an
    // amount is converted.
    void editingFinished();

    // A runtime error that had no caller to take it.
    void errorOccurred(int number, const QString& description);

protected:
    // Reimplemented from QWidget (connectNotify from QObject: connecting textChanged or
    // textEdited starts following the text).
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void connectNotify(const QMetaMethod& signal) override;

private:
    friend class vornel::qt::OstrelWidgetPrivate;
    std::unique_ptr<vornel::qt::OstrelWidgetPrivate> d;
};

}  // namespace Vornel
