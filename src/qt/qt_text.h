// Texts between the core (Text, UTF-16) and Qt (QString, UTF-16): a copy, no conversion.
#pragma once

#include <QString>
#include <QStringView>

#include "runtime/text.h"

namespace vornel::qt {

[[nodiscard]] inline QString ToQString(TextView text) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}

[[nodiscard]] inline Text ToText(QStringView text) {
    return Text(reinterpret_cast<const char16_t*>(text.utf16()),
                static_cast<std::size_t>(text.size()));
}

// Whether `text` and `qtext` hold the same characters, without copying either.
[[nodiscard]] inline bool SameText(TextView text, QStringView qtext) {
    return QStringView(text.data(), static_cast<qsizetype>(text.size())) == qtext;
}

}  // namespace vornel::qt
