/*
 * Passes plain text between the control's Text and the application's QClipboard; nothing is kept
 * here, so each read asks the clipboard afresh.
 */
#include "qt/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "qt/qt_text.h"

namespace vornel::qt {

std::optional<Text> QtClipboard::GetText() const {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // Images or other data without a text form count as no text.
    if (data == nullptr || !data->hasText()) {
        return std::nullopt;
    }
    return ToText(data->text());
}

void QtClipboard::SetText(TextView text) {
    QGuiApplication::clipboard()->setText(ToQString(text), QClipboard::Clipboard);
}

void QtClipboard::Clear() {
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
}

}  // namespace vornel::qt
