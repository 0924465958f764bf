#include "eds/v3idu/V3DKCommon.h"

#include <lol/lol.h>
#include <registry/RegistryKey.h>
#include <threadsched/threadsched.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <cstdarg>
#include <cstdio>

const char* const kKeyService = "SYSTEM\\CurrentControlSet\\Services\\dadaveverService";
const char* const kKeyHookDriver = "System\\CurrentControlSet\\Services\\dadaveverHookKmode";
const char* const kKeyIddCxDriver =
    "SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\WUDF\\Services\\ReflexiaVirtualDisplay";
const char* const kKeyEnum = "Software\\darazarerara\\v3IDU\\Enum";

namespace {

uint32_t readDebugLevel()
{
    registry::RegistryKey key(registry::Hive::LocalMachine, QString::fromLatin1(kKeyService));
    const QVariant v = key.value(QStringLiteral("DebugLevelAL"));
    bool ok = false;
    const uint32_t level = v.toUInt(&ok);
    return ok ? level : 0;
}

} // namespace

uint32_t ALDebugLevel()
{
    static const uint32_t level = readDebugLevel();
    return level;
}

void ALDebugPrint(uint32_t level, const char* format, ...)
{
    if (!(level & ALDebugLevel()))
        return;
    char text[4096];
    int used = std::snprintf(text, sizeof text, "AL [%04d:%04d]:", int(getpid()), int(syscall(SYS_gettid)));
    if (used < 0)
        return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(text + used, sizeof text - size_t(used), format, args);
    va_end(args);
    std::string line(text);
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    LOL_DEBUG << line;
}

bool ALUtilRegistryValueGet(const std::string& subKey, const std::string& valueName, uint32_t& value)
{
    registry::RegistryKey key(registry::Hive::LocalMachine, QString::fromStdString(subKey));
    if (!key.location().valid || !key.exists()) {
        ALDebugPrint(AL_ERROR, "ALUtilRegistryValueGet RegOpenKeyExW failed! %s %d\n", subKey.c_str(), 2);
        return false;
    }
    if (!key.contains(QString::fromStdString(valueName))) {
        ALDebugPrint(AL_ERROR, "ALUtilRegistryValueGet RegQueryValueExW failed! %s ERROR_FILE_NOT_FOUND\n",
                     valueName.c_str());
        return false;
    }
    bool ok = false;
    const uint32_t v = key.value(QString::fromStdString(valueName)).toUInt(&ok);
    if (!ok) {
        ALDebugPrint(AL_ERROR, "ALUtilRegistryValueGet RegQueryValueExW failed! %s %d\n", valueName.c_str(), 13);
        return false;
    }
    value = v;
    return true;
}

bool DNSUtilRegistryValueSet(const std::string& keyPath, int32_t monitorIndex)
{
    ALDebugPrint(AL_REQUEST, "DNSUtilRegistryValueSet Path: %s Value: %s\n", keyPath.c_str(), "MonitorAssignment");
    registry::RegistryKey key(registry::Hive::LocalMachine, QString::fromStdString(keyPath));
    if (!key.location().valid) {
        ALDebugPrint(AL_ERROR, "ALUtilPrivateRegistryKeyCreate RegCreateKeyExW failed! %s %d\n", keyPath.c_str(), 87);
        ALDebugPrint(AL_ERROR, "DNSUtilRegistryValueSet RegCreateKeyExW failed! %s\n", keyPath.c_str());
        return false;
    }
    const char bytes[4] = {char(monitorIndex & 0xff), char((monitorIndex >> 8) & 0xff),
                           char((monitorIndex >> 16) & 0xff), char((monitorIndex >> 24) & 0xff)};
    // The machine scope is read-only here: the write is refused (access denied).
    if (!key.setValue(QStringLiteral("MonitorAssignment"), QByteArray(bytes, 4)) || !key.sync()) {
        ALDebugPrint(AL_ERROR, "DNSUtilRegistryValueSet RegSetValueExW failed! %s %d\n", "MonitorAssignment", 5);
        return false;
    }
    return true;
}

bool DNSUtilRegistryKeyDelete(const std::string& parentPath, const std::string& subKey)
{
    // Opening the parent for writing is refused in the read-only machine scope: nothing is removed.
    registry::RegistryKey key(registry::Hive::LocalMachine, QString::fromStdString(parentPath));
    if (!key.location().valid || key.location().readOnly) {
        ALDebugPrint(AL_ERROR, "ALUtilPrivateRegistryKeyCreate RegCreateKeyExW failed! %s %d\n", parentPath.c_str(), 5);
        ALDebugPrint(AL_ERROR, "DNSUtilRegistryKeyDelete ALUtilPrivateRegistryKeyCreate failed! %s\n", subKey.c_str());
        return false;
    }
    ALDebugPrint(AL_ERROR, "DNSUtilRegistryKeyDelete  RegDeleteTree failed! %s Error:%d\n", subKey.c_str(), 5);
    return false;
}

int32_t MonitorAssignmentGet(const std::string& monitorIdentifier)
{
    const std::string path = std::string(kKeyEnum) + "\\" + monitorIdentifier;
    registry::RegistryKey key(registry::Hive::LocalMachine, QString::fromStdString(path));
    if (!key.exists() || !key.contains(QStringLiteral("MonitorAssignment"))) {
        ALDebugPrint(AL_ERROR, "ALUtilRegistryValueGet RegQueryValueExW failed! %s ERROR_FILE_NOT_FOUND\n",
                     "MonitorAssignment");
        return 0;
    }
    const QVariant v = key.value(QStringLiteral("MonitorAssignment"));
    bool ok = false;
    const int32_t n = v.toInt(&ok);
    return ok ? n : 0;
}

void ALThreadTimeCriticalSet()
{
    threadsched::threadScheduler().setPolicy(pthread_self(), threadsched::Policy::Fifo, 1);
}
