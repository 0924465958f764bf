#include "core/ClientStatus.h"

#include "settings/ApplicationSettings.h"

#include <registry/RegistryKey.h>

namespace clientstatus {

QString statusText(int applicationState)
{
    static const char* const texts[] = {"Inactive", "ConnectingWithBaseunit", "ReadyToShare", "Sharing",
                                        "AuthenticationFailed"};
    return applicationState >= 0 && applicationState <= 4 ? QString::fromLatin1(texts[applicationState]) : QString();
}

bool writeStatus(int applicationState)
{
    registry::RegistryKey store(registry::Hive::CurrentUser, ApplicationSettings::clientStoreKeyPath());
    return store.setValue(QStringLiteral("Status"), statusText(applicationState)) && store.sync();
}

QString readStatus()
{
    registry::RegistryKey store(registry::Hive::CurrentUser, ApplicationSettings::clientStoreKeyPath());
    return store.value(QStringLiteral("Status")).toString();
}

} // namespace clientstatus
