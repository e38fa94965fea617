/*
 * Parses the bytes strictly as an already encoded URL; a malformed one returns false without
 * reaching the desktop.
 */
#include "qt/desktop_shell.h"

#include <QByteArray>
#include <QDesktopServices>
#include <QUrl>

namespace vornel::qt {

bool DesktopShell::OpenUrl(std::string_view url) {
    const QUrl parsed = QUrl::fromEncoded(
        QByteArray(url.data(), static_cast<qsizetype>(url.size())), QUrl::StrictMode);
    return parsed.isValid() && QDesktopServices::openUrl(parsed);
}

}  // namespace vornel::qt
