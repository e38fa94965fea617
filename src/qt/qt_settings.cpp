/*
 * Serves settings from a cache of one section and writes them straight to the INI files. Read and
 * HasSection go through LoadUnlessLoaded, which opens the file only when the cache was dropped or
 * holds another application or section. Put and Clear write first and then drop the cache, as a
 * zero-delay timer does after a load. Both Load and Put record the application name, which is how
 * Clear knows what to empty.
 */
#include "qt/qt_settings.h"

#include <QSettings>
#include <QStringList>
#include <QTimer>
#include <algorithm>

#include "qt/qt_text.h"

namespace vornel::qt {

QtSettingsStore::QtSettingsStore(QString organization) : m_organization(std::move(organization)) {}

QtSettingsStore& QtSettingsStore::Default() {
    static QtSettingsStore store;
    return store;
}

void QtSettingsStore::Load(TextView appName, TextView section) const {
    const QString app = ToQString(appName);
    if (std::find(m_applications.begin(), m_applications.end(), app) == m_applications.end()) {
        m_applications.push_back(app);
    }
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organization, app);
    settings.beginGroup(ToQString(section));
    m_entries.clear();
    for (const QString& key : settings.childKeys()) {
        const QVariant value = settings.value(key);
        // An unquoted comma in the file makes QSettings read a list: the text was "a,b".
        const QString text = value.typeId() == QMetaType::QStringList
                                 ? value.toStringList().join(QLatin1Char(','))
                                 : value.toString();
        m_entries.emplace_back(ToText(key), ToText(text));
    }
    m_appName = Text(appName);
    m_section = Text(section);
    // Set even when the section had no keys, so asking again for a missing section does not reopen
    // the file.
    m_loaded = true;
    // While the flag is up, further loads queue no second call; Refresh lowers it, so the next
    // load queues again.
    if (!m_refreshQueued) {
        m_refreshQueued = true;
        // With m_turn as the context object, Qt drops the call if the store is destroyed first, so
        // `this` cannot dangle.
        QTimer::singleShot(0, const_cast<QObject*>(&m_turn), [this] { Refresh(); });
    }
}

void QtSettingsStore::LoadUnlessLoaded(TextView appName, TextView section) const {
    if (!m_loaded || m_appName != appName || m_section != section) {
        Load(appName, section);
    }
}

std::optional<Text> QtSettingsStore::Read(TextView appName, TextView section, TextView key) const {
    LoadUnlessLoaded(appName, section);
    const auto found = std::find_if(m_entries.begin(), m_entries.end(),
                                    [key](const auto& entry) { return entry.first == key; });
    if (found == m_entries.end()) {
        return std::nullopt;
    }
    return found->second;
}

bool QtSettingsStore::HasSection(TextView appName, TextView section) const {
    LoadUnlessLoaded(appName, section);
    // A section without keys of its own counts as absent.
    return !m_entries.empty();
}

void QtSettingsStore::Put(TextView appName, TextView section, TextView key, TextView value) {
    const QString app = ToQString(appName);
    if (std::find(m_applications.begin(), m_applications.end(), app) == m_applications.end()) {
        m_applications.push_back(app);
    }
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organization, app);
    settings.beginGroup(ToQString(section));
    settings.setValue(ToQString(key), ToQString(value));
    settings.endGroup();
    // Writes the file now, before the cache is dropped, so the next load finds the new value.
    settings.sync();
    Refresh();
}

void QtSettingsStore::Clear() {
    for (const QString& app : m_applications) {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, m_organization, app);
        settings.clear();
        settings.sync();
    }
    Refresh();
}

void QtSettingsStore::Refresh() const {
    m_loaded = false;
    m_entries.clear();
    m_refreshQueued = false;
}

}  // namespace vornel::qt
