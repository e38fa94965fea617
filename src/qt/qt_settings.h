// The per-user settings store through QSettings: INI format, user scope.
#pragma once

#include <QObject>
#include <QString>
#include <utility>
#include <vector>

#include "platform/settings_store.h"
#include "qt/widgets_export.h"

namespace vornel::qt {

// Application, section and key are a QSettings application name, group and key: the rates of
// application "Money", section "Values" live in the file Money.ini of the organization's folder
// ($XDG_CONFIG_HOME/Vornel/Money.ini on Linux), group [Values], one key per currency code.
//
// The section last read is kept until the event loop turns (or Refresh), so that creating many
// controls at once reads the file once; a value the user wrote with a comma, which QSettings
// reads as a list, is read back as the text it was.
class VORNEL_WIDGETS_EXPORT QtSettingsStore final : public SettingsStore {
public:
    // The store of `organization`'s settings folder.
    explicit QtSettingsStore(QString organization = QStringLiteral("Vornel"));
    // The store the widgets use unless they are given another.
    [[nodiscard]] static QtSettingsStore& Default();

    [[nodiscard]] std::optional<Text> Read(TextView appName, TextView section,
                                           TextView key) const override;
    [[nodiscard]] bool HasSection(TextView appName, TextView section) const override;

    // Writes one entry, as the user's settings tool would.
    void Put(TextView appName, TextView section, TextView key, TextView value);
    // Removes every entry of every application this store has read or written.
    void Clear();
    // Forgets what was read, so that the next read sees the file as it is now.
    void Refresh() const;

private:
    void Load(TextView appName, TextView section) const;
    // Loads the section unless it is the one read last.
    void LoadUnlessLoaded(TextView appName, TextView section) const;

    QString m_organization;
    // The section read last: its application and name, and its entries.
    mutable bool m_loaded = false;
    mutable Text m_appName;
    mutable Text m_section;
    mutable std::vector<std::pair<Text, Text>> m_entries;
    mutable std::vector<QString> m_applications;
    // Owns the queued call that forgets the section when the event loop turns.
    QObject m_turn;
    mutable bool m_refreshQueued = false;
};

}  // namespace vornel::qt
