// Vornel::OstrelField: the Ostrel control as a Qt Quick item (QML module Vornel.Controls).
#pragma once

#include <QColor>
#include <QFont>
#include <QQmlEngine>
#include <QQuickItem>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>

#include "quick/field_event.h"

namespace vornel {
class Container;
class Ostrel;
class SettingsStore;
namespace quick {
class FieldObserver;
class OstrelFieldPrivate;
class QuickTextEditor;
}  // namespace quick
}  // namespace vornel

namespace Vornel {

// A typed text box for QML: Alpha, Numeric, Date or Currency entry (`inputType`), its raw value
// in `text` and its formatted value in `formatedText`:
//
//     import Vornel.Controls
//     OstrelField {
//         inputType: OstrelField.InputType.ebCurrency
//         moneyRef: OstrelField.FRF
//         text: order.amount
//         onConvValueChanged: converted.text = convValue.toFixed(2) + " EUR"
//     }
//
// Every published property of the control is a QML property under its name in lower camel case,
// with a change signal; `enabled` is QQuickItem's own, and Signed is `isSigned` (C++ does not
// take the keyword). Every event of the control is a signal of the same name in lower camel case
// (`click()`, `change()`, or with arguments one carrying an OstrelFieldEvent, whose properties are
// the event's arguments by reference: `onKeyPress: (event) => event.keyAscii = 0`). The
// enumerations are the item's (`OstrelField.InputType.ebNumeric`, `OstrelField.EUR`, ...).
//
// The item shows the control's editors through the text input of Qt Quick Controls: a TextField
// (Text1(0) and the right-aligned Text2) or a TextArea (Text1(1)) of the application's style,
// with its background. Only the editor the control shows is an item, made as the control shows.
// Every key goes to the control; the editors' own editing, clipboard and undo are not used.
//
// Property writes never throw into QML: a write the control refuses leaves the property as the
// control left it and emits errorOccurred, as does a runtime error while the control handles a
// key, a click or a focus change.
class OstrelField : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor backColor READ backColor WRITE setBackColor NOTIFY backColorChanged)
    Q_PROPERTY(QColor foreColor READ foreColor WRITE setForeColor NOTIFY foreColorChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY fontChanged)
    Q_PROPERTY(int whatsThisHelpID READ whatsThisHelpID WRITE setWhatsThisHelpID NOTIFY
                   whatsThisHelpIDChanged)
    Q_PROPERTY(QString toolTipText READ toolTipText WRITE setToolTipText NOTIFY toolTipTextChanged)
    Q_PROPERTY(QString formatedText READ formatedText NOTIFY formatedTextChanged)
    Q_PROPERTY(QString selText READ selText WRITE setSelText NOTIFY selTextChanged)
    Q_PROPERTY(int selStart READ selStart WRITE setSelStart NOTIFY selStartChanged)
    Q_PROPERTY(int selLength READ selLength WRITE setSelLength NOTIFY selLengthChanged)
    Q_PROPERTY(bool rightToLeft READ rightToLeft WRITE setRightToLeft NOTIFY rightToLeftChanged)
    Q_PROPERTY(
        QString passwordChar READ passwordChar WRITE setPasswordChar NOTIFY passwordCharChanged)
    Q_PROPERTY(int mousePointer READ mousePointer WRITE setMousePointer NOTIFY mousePointerChanged)
    Q_PROPERTY(QUrl mouseIcon READ mouseIcon WRITE setMouseIcon NOTIFY mouseIconChanged)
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
    Q_PROPERTY(int error READ error NOTIFY errorOccurred)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorOccurred)

public:
    // The published enumerations, spelled as published. They are not scoped, so that QML reads
    // both `OstrelField.EUR` and `OstrelField.Money.EUR`.
    enum Money : int {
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
    enum InputType : int { ebAlpa = 0, ebNumeric = 1, ebDate = 2, ebCurrency = 3 };
    Q_ENUM(InputType)
    enum SignedConstants : int { ebYes = -1, ebNo = 0 };
    Q_ENUM(SignedConstants)
    enum Scrolls : int { None = 0, Horizontal = 1, Vetical = 2, Both = 3 };
    Q_ENUM(Scrolls)

    // How the item starts: as a new control (its defaults; the editors show the object name,
    // else "OstrelField") or with only its editors laid out, for a host that restores saved
    // settings next (control().ReadProperties(...)).
    enum class Start : std::uint8_t { kNew, kBlank };
    using ControlMaker = std::function<std::shared_ptr<vornel::Ostrel>(vornel::Container&)>;

    // QML's constructor: a new control. Its implicit size is its editor's, a TextField's of
    // the application's style (a TextArea's with several lines), so that it sits in a layout
    // as a TextField does.
    explicit OstrelField(QQuickItem* parent = nullptr);
    // For C++ hosts: the name is set before the control takes its defaults; without `make`
    // the item makes its control itself. The item starts at the control's design size, 5160 x
    // 1200 twips. The editors' items are made in the QML engine of the
    // item's parent (or `engine` when given) once the item shows in a window.
    OstrelField(const QString& objectName, QQuickItem* parent, Start start,
                const ControlMaker& make = {}, QQmlEngine* engine = nullptr);
    ~OstrelField() override;

    // ---- Published properties -----------------------------------------------------------------

    [[nodiscard]] QColor backColor() const;
    void setBackColor(const QColor& color);
    [[nodiscard]] QColor foreColor() const;
    void setForeColor(const QColor& color);
    [[nodiscard]] QFont font() const;
    void setFont(const QFont& font);
    [[nodiscard]] int whatsThisHelpID() const;
    void setWhatsThisHelpID(int id);
    [[nodiscard]] QString toolTipText() const;
    void setToolTipText(const QString& text);
    [[nodiscard]] QString formatedText() const;
    [[nodiscard]] QString selText() const;
    void setSelText(const QString& text);
    [[nodiscard]] int selStart() const;
    void setSelStart(int start);
    [[nodiscard]] int selLength() const;
    void setSelLength(int length);
    [[nodiscard]] bool rightToLeft() const;
    void setRightToLeft(bool rightToLeft);
    [[nodiscard]] QString passwordChar() const;
    void setPasswordChar(const QString& passwordChar);
    [[nodiscard]] int mousePointer() const;
    void setMousePointer(int pointer);
    // A local file or a resource of an image; the control's picture is made from it.
    [[nodiscard]] QUrl mouseIcon() const;
    void setMouseIcon(const QUrl& icon);
    [[nodiscard]] int maxLength() const;
    void setMaxLength(int maxLength);
    [[nodiscard]] bool isLocked() const;
    void setLocked(bool locked);
    [[nodiscard]] InputType inputType() const;
    void setInputType(InputType inputType);
    [[nodiscard]] SignedConstants isSigned() const;
    void setSigned(SignedConstants isSigned);
    [[nodiscard]] int integers() const;
    void setIntegers(int integers);
    [[nodiscard]] int decimals() const;
    void setDecimals(int decimals);
    [[nodiscard]] QString authorizedChars() const;
    void setAuthorizedChars(const QString& chars);
    [[nodiscard]] QString outputFormat() const;
    void setOutputFormat(const QString& format);
    [[nodiscard]] QString text() const;
    void setText(const QString& text);
    [[nodiscard]] bool multiligne() const;
    void setMultiligne(bool multiligne);
    [[nodiscard]] Money moneyRef() const;
    void setMoneyRef(Money money);
    [[nodiscard]] Money moneyTarget() const;
    void setMoneyTarget(Money money);
    // The last conversion's result (Currency entry), to four decimal places.
    [[nodiscard]] double convValue() const;

    // ---- Published methods --------------------------------------------------------------------

    // Judges a character code as typing would: the code to use, or 0 with validateError.
    Q_INVOKABLE int controlChar(int key);
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void showAboutBox();

    // ---- The container ------------------------------------------------------------------------

    [[nodiscard]] vornel::Ostrel& control() const;
    // The last runtime error reported through errorOccurred: its number (0 for none) and
    // description.
    [[nodiscard]] int error() const;
    [[nodiscard]] QString errorString() const;
    // Ambient.UserMode: true at run time (the default), false in a designer.
    [[nodiscard]] bool userMode() const;
    void setUserMode(bool userMode);
    // The control's inner size in twips; resizeTwips sizes the item to the pixels it stands for.
    [[nodiscard]] QSize sizeTwips() const;
    void resizeTwips(int widthTwips, int heightTwips);
    // The tooltip the host gives the control (a form's ToolTipText of the instance).
    [[nodiscard]] QString hostToolTip() const;
    void setHostToolTip(const QString& toolTip);
    // The per-user settings store the rates come from (the widgets' QtSettingsStore::Default()
    // unless set); it must outlive the item.
    void setSettingsStore(const vornel::SettingsStore& store);
    // Sees every event, notification and reported error with its published name, before the
    // signals are emitted (a scripting host); null for none.
    void setObserver(vornel::quick::FieldObserver* observer);
    // One of the three editors (0 Text1(0), 1 Text1(1), 2 Text2), its item (null while it has
    // none), and the one the user sees.
    [[nodiscard]] vornel::quick::QuickTextEditor& editor(int index) const;
    [[nodiscard]] QQuickItem* editorItem(int index) const;
    [[nodiscard]] vornel::quick::QuickTextEditor& shownEditor() const;

Q_SIGNALS:
    void backColorChanged();
    void foreColorChanged();
    void fontChanged();
    void whatsThisHelpIDChanged();
    void toolTipTextChanged();
    void formatedTextChanged();
    void selTextChanged();
    void selStartChanged();
    void selLengthChanged();
    void rightToLeftChanged();
    void passwordCharChanged();
    void mousePointerChanged();
    void mouseIconChanged();
    void maxLengthChanged();
    void lockedChanged();
    void inputTypeChanged();
    void signedChanged();
    void integersChanged();
    void decimalsChanged();
    void authorizedCharsChanged();
    void outputFormatChanged();
    void textChanged();
    void multiligneChanged();
    void moneyRefChanged();
    void moneyTargetChanged();
    void convValueChanged();

    // The control's events.
    void click();
    void dblClick();
    void keyDown(Vornel::OstrelFieldEvent* event);
    void keyPress(Vornel::OstrelFieldEvent* event);
    void keyUp(Vornel::OstrelFieldEvent* event);
    void mouseDown(Vornel::OstrelFieldEvent* event);
    void mouseMove(Vornel::OstrelFieldEvent* event);
    void mouseUp(Vornel::OstrelFieldEvent* event);
    void change();
    // Published for drag and drop and never emitted.
    void oleStartDrag(Vornel::OstrelFieldEvent* event);
    void oleSetData(Vornel::OstrelFieldEvent* event);
    void oleGiveFeedback(Vornel::OstrelFieldEvent* event);
    void oleDragOver(Vornel::OstrelFieldEvent* event);
    void oleDragDrop(Vornel::OstrelFieldEvent* event);
    void oleCompleteDrag(Vornel::OstrelFieldEvent* event);
    void validateError(Vornel::OstrelFieldEvent* event);

    // As a TextField has them: the user changed the text (a key, a paste, a cut, undo or redo,
    // an input method's commit), after its textChanged; a write of the program is no edit. And
    // the user left the field, after the control formatted its value and converted an amount.
    void textEdited();
    void editingFinished();

    // A runtime error that had no caller to take it (a property write from QML, a key).
    void errorOccurred(int number, const QString& description);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    friend class vornel::quick::OstrelFieldPrivate;
    std::unique_ptr<vornel::quick::OstrelFieldPrivate> d;
};

}  // namespace Vornel
