#include "qt/qt_settings.h"

#include <QSettings>
#include <QStringList>
#include <QTimer>

#include "qt/qt_text.h"

namespace vornel::qt {
namespace {

QString CacheKey(const QString& appName, const QString& section) {
    return appName + QChar(0) + section;
}

}  // namespace

QtSettingsStore::QtSettingsStore(QString organization) : m_organization(std::move(organization)) {}

QtSettingsStore& QtSettingsStore::Default() {
    static QtSettingsStore store;
    return store;
}

const QtSettingsStore::Section& QtSettingsStore::LoadSection(const QString& appName,
                                                             const QString& section) const {
    const QString cacheKey = CacheKey(appName, section);
    if (const auto found = m_cache.constFind(cacheKey); found != m_cache.cend()) {
        return *found;
    }
    m_applications.insert(appName);
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organization, appName);
    settings.beginGroup(section);
    Section values;
    for (const QString& key : settings.childKeys()) {
        const QVariant value = settings.value(key);
        // An unquoted comma in the file makes QSettings read a list: the text was "a,b".
        values.insert(key, value.typeId() == QMetaType::QStringList
                               ? value.toStringList().join(QLatin1Char(','))
                               : value.toString());
    }
    if (!m_dropQueued) {
        m_dropQueued = true;
        QTimer::singleShot(0, const_cast<QObject*>(&m_turn), [this] { Refresh(); });
    }
    return *m_cache.insert(cacheKey, std::move(values));
}

std::optional<Text> QtSettingsStore::Read(TextView appName, TextView section, TextView key) const {
    const Section& values = LoadSection(ToQString(appName), ToQString(section));
    const auto found = values.constFind(ToQString(key));
    if (found == values.cend()) {
        return std::nullopt;
    }
    return ToText(*found);
}

void QtSettingsStore::Put(TextView appName, TextView section, TextView key, TextView value) {
    const QString app = ToQString(appName);
    m_applications.insert(app);
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organization, app);
    settings.beginGroup(ToQString(section));
    settings.setValue(ToQString(key), ToQString(value));
    settings.endGroup();
    settings.sync();
    Refresh();
}

void QtSettingsStore::Clear() {
    for (const QString& app : std::as_const(m_applications)) {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organization, app);
        settings.clear();
        settings.sync();
    }
    Refresh();
}

void QtSettingsStore::Refresh() const {
    m_cache.clear();
    m_dropQueued = false;
}

}  // namespace vornel::qt
