// OstrelField as a QML user writes it: a bound text, typing, pasting, leaving the field, and
// the formatted text and converted value read back.
import QtQuick
import QtQuick.Controls
import QtTest
import Vornel.Controls

Item {
    id: root
    width: 480
    height: 240

    QtObject {
        id: order
        property string amount: "100"
    }

    OstrelField {
        id: amount
        objectName: "Amount"
        inputType: OstrelField.InputType.ebCurrency
        moneyRef: OstrelField.FRF
        text: order.amount
        property var refusals: []
        property var errors: []
        onValidateError: (event) => refusals.push(event.errText)
        onErrorOccurred: (number, description) => errors.push(number)
    }

    OstrelField {
        id: reference
        y: 90
        authorizedChars: "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
        onKeyPress: (event) => {
            if (event.keyAscii >= 97 && event.keyAscii <= 122)
                event.keyAscii -= 32
        }
    }

    TextField {
        id: other
        y: 180
    }

    SignalSpy {
        id: edits
        target: amount
        signalName: "textEdited"
    }

    SignalSpy {
        id: finished
        target: amount
        signalName: "editingFinished"
    }

    SignalSpy {
        id: textChanges
        target: amount
        signalName: "textChanged"
    }

    TestCase {
        name: "OstrelField"
        when: windowShown

        function init() {
            order.amount = "100"
            other.forceActiveFocus()
            textChanges.clear()
            amount.refusals = []
            amount.errors = []
        }

        function test_aBoundTextIsShownFormatted() {
            compare(amount.text, "100")
            compare(amount.formatedText, "100.00")
            order.amount = "250"
            compare(amount.text, "250")
            compare(textChanges.count, 1)
        }

        function test_typingGoesThroughTheFieldsRules() {
            amount.forceActiveFocus()
            keyClick(Qt.Key_Backspace)
            keyClick("4")
            keyClick("x")
            keyClick("2")
            compare(amount.text, "42")
            compare(amount.refusals.length, 1)
            verify(amount.refusals[0].indexOf("UnAuthorized Char") === 0)
            other.forceActiveFocus()
            compare(amount.formatedText, "42.00")
            compare(amount.convValue, 6.4)
        }

        function test_aHandlerChangesTheKeyItIsGiven() {
            reference.forceActiveFocus()
            keySequence("a")
            keyClick("b")
            compare(reference.text, "AB")
        }

        function test_pasteAndLeave() {
            // The clipboard is the application's: a TextField copies, the field pastes over
            // its value, wholly selected as the user enters it.
            other.text = "1.53"
            other.selectAll()
            other.copy()
            amount.forceActiveFocus()
            keyClick(Qt.Key_V, Qt.ControlModifier)
            compare(amount.text, "1.53")
            other.forceActiveFocus()
            compare(amount.formatedText, "1.53")
            compare(amount.convValue, 0.23)
        }

        function test_theUsersEditsAndLeavingAreSignalled() {
            edits.clear()
            finished.clear()
            order.amount = "7"  // the program's write is no edit
            compare(edits.count, 0)
            amount.forceActiveFocus()
            keyClick("5")
            compare(amount.text, "5")
            compare(edits.count, 1)
            compare(finished.count, 0)
            other.forceActiveFocus()
            compare(finished.count, 1)
        }

        function test_itSitsInALayoutAsATextField() {
            compare(amount.implicitHeight, other.implicitHeight)
            verify(amount.implicitWidth > 0)
        }

        function test_aRefusedWriteReachesErrorOccurred() {
            amount.maxLength = -1
            compare(amount.errors, [380])
            compare(amount.maxLength, 0)
        }
    }
}
