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
}

QSettings* RegistryKey::settings() const
{
    if (!m_location.valid)
        return nullptr;
    if (!m_settings) {
        auto* self = const_cast<RegistryKey*>(this);
        self->m_settings = new QSettings(m_location.filePath, QSettings::IniFormat);
        self->m_settings->setFallbacksEnabled(false);
        if (!m_location.group.isEmpty())
            self->m_settings->beginGroup(m_location.group);
    }
    return m_settings;
}

bool RegistryKey::exists() const
{
    if (!m_location.valid || !QFileInfo::exists(m_location.filePath))
        return false;
    if (m_location.group.isEmpty())
        return true;
    QSettings* store = settings();
    return !store->childKeys().isEmpty() || !store->childGroups().isEmpty();
}

bool RegistryKey::contains(const QString& name) const
{
    QSettings* store = settings();
    return store && store->contains(name);
}

QVariant RegistryKey::value(const QString& name, const QVariant& fallback) const
{
    QSettings* store = settings();
    return store ? store->value(name, fallback) : fallback;
}

QStringList RegistryKey::valueNames() const
{
    QSettings* store = settings();
    return store ? store->childKeys() : QStringList();
}

QStringList RegistryKey::subKeyNames() const
{
    QSettings* store = settings();
    return store ? store->childGroups() : QStringList();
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
