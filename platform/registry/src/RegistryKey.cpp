/*
 * Reads and writes registry-style keys through QSettings, on the files that locate() picks in the
 * constructor. Calls split on readOnly: a writable key goes through settings(), one object that
 * also holds unsaved changes, while a read-only key goes through readers(), one object for each
 * file. Both open their files on first use and keep them until the key is destroyed. Changes are
 * made in memory, and sync() tells whether they reached the disk.
 */
#include "registry/RegistryKey.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace registry {

RegistryKey::RegistryKey(Hive hive, const QString& keyPath, View, const FileTrust& trust)
    : m_location(locate(hive, keyPath, trust))
{
}

RegistryKey::RegistryKey(const QString& fullPath, View, const FileTrust& trust)
    : m_location(locate(fullPath, trust))
{
}

RegistryKey::~RegistryKey()
{
    m_readers.clear();
    delete m_settings; // writes pending user-scope changes
}

namespace {

// The caller owns the result. With the group begun here, names passed later are relative to the
// key, and childKeys() and childGroups() list that group alone.
QSettings* openOn(const QString& file, const QString& group)
{
    auto* settings = new QSettings(file, QSettings::IniFormat);
    settings->setFallbacksEnabled(false);
    if (!group.isEmpty())
        settings->beginGroup(group);
    return settings;
}

// Keeps the order of first appearance: a, b joined with b, c gives a, b, c.
QStringList joined(QStringList first, const QStringList& second)
{
    for (const QString& name : second) {
        if (!first.contains(name))
            first << name;
    }
    return first;
}

} // namespace

// Returns null for an invalid key, which each caller must check. The object is created once, so a
// value set through it is seen by later reads.
QSettings* RegistryKey::settings() const
{
    if (!m_location.valid)
        return nullptr;
    if (!m_settings)
        const_cast<RegistryKey*>(this)->m_settings = openOn(m_location.filePath, m_location.group);
    return m_settings;
}

// An invalid key gets the empty list, so read loops over it find nothing and need no check of
// their own.
const std::vector<std::unique_ptr<QSettings>>& RegistryKey::readers() const
{
    if (!m_opened && m_location.valid) {
        // A separate flag is needed because a valid key with no files also leaves the list empty.
        m_opened = true;
        for (const QString& file : m_location.files)
            m_readers.emplace_back(openOn(file, m_location.group));
    }
    return m_readers;
}

bool RegistryKey::exists() const
{
    if (!m_location.valid)
        return false;
    bool any = false;
    for (const QString& file : m_location.files)
        any = any || QFileInfo::exists(file);
    if (!any)
        return false;
    // For the root group the file alone is enough, even when it holds no values.
    if (m_location.group.isEmpty())
        return true;
    return !valueNames().isEmpty() || !subKeyNames().isEmpty();
}

// An invalid key answers false on either path, through the null store or the empty list.
bool RegistryKey::contains(const QString& name) const
{
    if (!m_location.readOnly) {
        QSettings* store = settings();
        return store && store->contains(name);
    }
    for (const auto& file : readers()) {
        if (file->contains(name))
            return true;
    }
    return false;
}

QVariant RegistryKey::value(const QString& name, const QVariant& fallback) const
{
    if (!m_location.readOnly) {
        QSettings* store = settings();
        return store ? store->value(name, fallback) : fallback;
    }
    const auto& files = readers();
    // Goes from the last file to the first, so the later file wins. If the first sets x=1, the
    // second x=2 and the third has no x, the third is passed over and the result is 2.
    for (auto file = files.crbegin(); file != files.crend(); ++file) {
        // Asks for presence and not content, so an empty value in a later file still hides an
        // earlier one.
        if ((*file)->contains(name))
            return (*file)->value(name);
    }
    return fallback;
}

// Takes the listing function as a member pointer, so that values and sub-keys share one merge over
// the files.
QStringList RegistryKey::names(QStringList (QSettings::*list)() const) const
{
    if (!m_location.readOnly) {
        QSettings* store = settings();
        return store ? (store->*list)() : QStringList();
    }
    QStringList names;
    for (const auto& file : readers())
        names = joined(names, (file.get()->*list)());
    return names;
}

QStringList RegistryKey::valueNames() const
{
    return names(&QSettings::childKeys);
}

QStringList RegistryKey::subKeyNames() const
{
    return names(&QSettings::childGroups);
}

// True means the change was accepted in memory; a failure to write the file shows up in sync().
bool RegistryKey::setValue(const QString& name, const QVariant& value)
{
    QSettings* store = settings();
    if (!store || m_location.readOnly)
        return false;
    // Creates the organisation's folder in advance, for the file that is written later.
    QDir().mkpath(m_location.folder);
    store->setValue(name, value);
    return true;
}

bool RegistryKey::remove(const QString& name)
{
    QSettings* store = settings();
    if (!store || m_location.readOnly)
        return false;
    // QSettings also removes everything below the name, and an empty name clears the whole group.
    // A name that is not there still gives true.
    store->remove(name);
    return true;
}

bool RegistryKey::sync()
{
    QSettings* store = settings();
    if (!store || m_location.readOnly)
        return false;
    QDir().mkpath(m_location.folder);
    store->sync();
    // The status covers the object's whole life, so an earlier read or format error also gives
    // false.
    return store->status() == QSettings::NoError;
}

QStringList organisationSubKeys(Hive hive, const QString& organisation)
{
    QStringList folders;
    // The name becomes one folder below each root; a slash or ".." would point to some other
    // place.
    if (organisation.isEmpty() || organisation.contains(QLatin1Char('/')) || organisation == QLatin1String(".."))
        return {};
    if (hive == Hive::CurrentUser) {
        folders << userConfigRoot() + QLatin1Char('/') + organisation;
    } else {
        for (const QString& root : machineConfigRoots())
            folders << root + QLatin1Char('/') + organisation;
    }
    QStringList names;
    for (const QString& folder : folders) {
        const QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("*.conf")}, QDir::Files, QDir::Name);
        for (const QFileInfo& file : files) {
            // The same file name in several roots is one sub-key. Only the last suffix is cut, so
            // a.b.conf gives a.b.
            if (!names.contains(file.completeBaseName()))
                names << file.completeBaseName();
        }
    }
    // Each folder came sorted by itself, but the merged list is not.
    names.sort();
    return names;
}

} // namespace registry
