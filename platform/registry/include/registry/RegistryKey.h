#pragma once

#include "registry/RegistryPath.h"

#include <QStringList>
#include <QVariant>

class QSettings;

// One open registry key: a QSettings INI file opened for the life of this object, positioned on
// the key's group. Open one per operation and drop it; nothing keeps a key open between calls.
// Machine-scope keys are read-only: writes are refused and answer false. Where the installer key's
// folder holds its file under both names (RegistryPath.h), a value is read from the new name's file
// and, when that does not set it, from the former one's; the names are listed from both.
namespace registry {

class RegistryKey {
public:
    RegistryKey(Hive hive, const QString& keyPath, View view = View::Default);
    explicit RegistryKey(const QString& fullPath, View view = View::Default);
    ~RegistryKey();
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;

    const KeyLocation& location() const { return m_location; }
    // The key exists: its file exists and (for a sub-key) the group holds something.
    bool exists() const;

    bool contains(const QString& name) const;
    QVariant value(const QString& name, const QVariant& fallback = QVariant()) const;
    QStringList valueNames() const;
    QStringList subKeyNames() const;

    bool setValue(const QString& name, const QVariant& value);
    bool remove(const QString& name);
    // Writes pending changes; false when read-only or the file cannot be written.
    bool sync();

private:
    QSettings* settings() const;
    QSettings* formerSettings() const; // null when the location has no former file
    KeyLocation m_location;
    QSettings* m_settings = nullptr;
    QSettings* m_formerSettings = nullptr;
};

// Names of the sub-keys of "Software\<Org>" in the hive: the <App>.conf files of that folder,
// sorted by name.
QStringList organisationSubKeys(Hive hive, const QString& organisation);

} // namespace registry
