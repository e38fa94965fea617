// An order form: an amount typed in one currency, converted through the euro into another when
// the user leaves the field.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Vornel.Controls

ApplicationWindow {
    id: window
    title: "Order"
    width: 420
    height: 240
    visible: true

    property alias amount: amount
    property alias reference: reference

    GridLayout {
        anchors.fill: parent
        anchors.margins: 12
        columns: 2

        Label { text: "Reference" }
        OstrelField {
            id: reference
            objectName: "Reference"
            Layout.fillWidth: true
            authorizedChars: "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-"
            // Letters are typed as capitals: the handler changes the key it is given.
            onKeyPress: (event) => {
                if (event.keyAscii >= 97 && event.keyAscii <= 122)
                    event.keyAscii -= 32
            }
        }

        Label { text: "Amount" }
        OstrelField {
            id: amount
            objectName: "Amount"
            Layout.fillWidth: true
            inputType: OstrelField.InputType.ebCurrency
            moneyRef: currencies.currentIndex
            moneyTarget: OstrelField.EUR
            onValidateError: (event) => status.text = event.errText
        }

        Label { text: "Currency" }
        ComboBox {
            id: currencies
            Layout.fillWidth: true
            model: ["EUR", "ATS", "BEF", "DEM", "DKK", "ESP", "FIM", "FRF", "GBP", "GRD", "IEP",
                    "ITL", "LUF", "NLG", "PTE", "SEC"]
            currentIndex: OstrelField.FRF
        }

        Label { text: "In euros" }
        Label {
            id: converted
            objectName: "converted"
            text: amount.convValue.toFixed(2) + " EUR"
        }

        Label {
            id: status
            objectName: "status"
            Layout.columnSpan: 2
            color: "firebrick"
        }
    }
}
