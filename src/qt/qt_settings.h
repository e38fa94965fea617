// The per-user settings store through QSettings: INI format, user scope.
#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include "platform/settings_store.h"

namespace vornel::qt {

// Application, section and key are a QSettings application name, group and key: the rates of
// application "Money", section "Values" live in the file Money.ini of the organization's folder
// ($XDG_CONFIG_HOME/Vornel/Money.ini on Linux), group [Values], one key per currency code.
//
// A section is read once and kept until the event loop turns (or Refresh), so that creating many
// controls at once reads the file once; a value the user wrote with a comma that QSettings reads
// as a list is read back as the text it was.
class QtSettingsStore final : public SettingsStore {
public:
    explicit QtSettingsStore(QString organization = QStringLiteral("Vornel"));
    // The store the widgets use unless they are given another.
    [[nodiscard]] static QtSettingsStore& Default();

    [[nodiscard]] std::optional<Text> Read(TextView appName, TextView section,
                                           TextView key) const override;

    // Writes one entry, as the user's settings tool would.
    void Put(TextView appName, TextView section, TextView key, TextView value);
    // Removes every entry of every application this store has read or written.
    void Clear();
    // Forgets what was read, so that the next read sees the file as it is now.
    void Refresh() const;

private:
    using Section = QHash<QString, QString>;
    const Section& LoadSection(const QString& appName, const QString& section) const;

    QString m_organization;
    // Keyed by application and section, joined by a character neither holds.
    mutable QHash<QString, Section> m_cache;
    mutable QSet<QString> m_applications;
    // Owns the queued call that drops the cache when the event loop turns.
    QObject m_turn;
    mutable bool m_dropQueued = false;
};

}  // namespace vornel::qt
