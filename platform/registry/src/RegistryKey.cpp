#include "registry/RegistryKey.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace registry {

RegistryKey::RegistryKey(Hive hive, const QString& keyPath, View)
    : m_location(locate(hive, keyPath))
{
}

RegistryKey::RegistryKey(const QString& fullPath, View)
    : m_location(locate(fullPath))
{
}

RegistryKey::~RegistryKey()
{
    delete m_settings; // writes pending user-scope changes
    delete m_formerSettings;
}

namespace {

QSettings* openOn(const QString& file, const QString& group)
{
    auto* settings = new QSettings(file, QSettings::IniFormat);
    settings->setFallbacksEnabled(false);
    if (!group.isEmpty())
        settings->beginGroup(group);
    return settings;
}

QStringList joined(QStringList first, const QStringList& second)
{
    for (const QString& name : second) {
        if (!first.contains(name))
            first << name;
    }
    return first;
}

} // namespace

QSettings* RegistryKey::settings() const
{
    if (!m_location.valid)
        return nullptr;
    if (!m_settings)
        const_cast<RegistryKey*>(this)->m_settings = openOn(m_location.filePath, m_location.group);
    return m_settings;
}

QSettings* RegistryKey::formerSettings() const
{
    if (!m_location.valid || m_location.formerFilePath.isEmpty())
        return nullptr;
    if (!m_formerSettings)
        const_cast<RegistryKey*>(this)->m_formerSettings = openOn(m_location.formerFilePath, m_location.group);
    return m_formerSettings;
}

bool RegistryKey::exists() const
{
    if (!m_location.valid || !QFileInfo::exists(m_location.filePath))
        return false;
    if (m_location.group.isEmpty())
        return true;
    return !valueNames().isEmpty() || !subKeyNames().isEmpty();
}

bool RegistryKey::contains(const QString& name) const
{
    QSettings* store = settings();
    QSettings* former = formerSettings();
    return (store && store->contains(name)) || (former && former->contains(name));
}

QVariant RegistryKey::value(const QString& name, const QVariant& fallback) const
{
    QSettings* store = settings();
    if (store && store->contains(name))
        return store->value(name);
    QSettings* former = formerSettings();
    return former ? former->value(name, fallback) : fallback;
}

QStringList RegistryKey::valueNames() const
{
    QSettings* store = settings();
    QSettings* former = formerSettings();
    return joined(store ? store->childKeys() : QStringList(), former ? former->childKeys() : QStringList());
}

QStringList RegistryKey::subKeyNames() const
{
    QSettings* store = settings();
    QSettings* former = formerSettings();
    return joined(store ? store->childGroups() : QStringList(), former ? former->childGroups() : QStringList());
}

bool RegistryKey::setValue(const QString& name, const QVariant& value)
{
    QSettings* store = settings();
    if (!store || m_location.readOnly)
        return false;
    QDir().mkpath(m_location.folder);
    store->setValue(name, value);
    return true;
}

bool RegistryKey::remove(const QString& name)
{
    QSettings* store = settings();
    if (!store || m_location.readOnly)
        return false;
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
    return store->status() == QSettings::NoError;
}

QStringList organisationSubKeys(Hive hive, const QString& organisation)
{
    QStringList folders;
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
            if (!names.contains(file.completeBaseName()))
                names << file.completeBaseName();
        }
    }
    names.sort();
    return names;
}

} // namespace registry
