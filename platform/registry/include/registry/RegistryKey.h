#pragma once

#include "registry/RegistryPath.h"

#include <QStringList>
#include <QVariant>

#include <memory>
#include <vector>

class QSettings;

// One open registry key: a QSettings INI file opened for the life of this object, positioned on
// the key's group. Open one per operation and drop it; nothing keeps a key open between calls.
// Machine-scope keys are read-only: writes are refused and answer false. Where a key has several
// files (the installer key's, RegistryPath.h), a value is read from the last of them that sets it,
// and the names are listed from all.
namespace registry {

class RegistryKey {
public:
    // trust: which machine drop-ins count (RegistryPath.h); the default, root's alone.
    RegistryKey(Hive hive, const QString& keyPath, View view = View::Default, const FileTrust& trust = FileTrust());
    explicit RegistryKey(const QString& fullPath, View view = View::Default, const FileTrust& trust = FileTrust());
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
    // A user key is read from and written to its one file (with the changes not yet synced); a
    // read-only key is read from its files.
    QSettings* settings() const; // null when the key is not valid
    // The read-only key's files, opened on the key's group, in the order of KeyLocation::files.
    const std::vector<std::unique_ptr<QSettings>>& readers() const;
    // The names the list gives (QSettings::childKeys or childGroups), from every file read, once each.
    QStringList names(QStringList (QSettings::*list)() const) const;
    KeyLocation m_location;
    QSettings* m_settings = nullptr;
    mutable std::vector<std::unique_ptr<QSettings>> m_readers;
    mutable bool m_opened = false;
};

// Names of the sub-keys of "Software\<Org>" in the hive: the <App>.conf files of that folder,
// sorted by name.
QStringList organisationSubKeys(Hive hive, const QString& organisation);

} // namespace registry
