#include "platform_utils/SystemQueries.h"

#include "platform_utils/WindowsHelpers.h"

#include <registry/RegistryKey.h>

#include <QCoreApplication>
#include <QLocale>
#include <QSysInfo>

#include <cpuid.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <mutex>

namespace platform_utils {

namespace {

QString readTrimmedLine(const std::string& path, bool& ok)
{
    std::ifstream file(path);
    std::string line;
    ok = static_cast<bool>(std::getline(file, line));
    return QString::fromStdString(line).trimmed();
}

QString fullKeyPath(const QString& hive, const QString& keyPath)
{
    return hive + QLatin1Char('\\') + keyPath;
}

} // namespace

std::vector<MediaDriver> getMediaDriverList()
{
    return getMediaDriverList("/proc");
}

std::vector<MediaDriver> getMediaDriverList(const std::string& procRoot)
{
    // /proc/asound/cards: " N [id    ]: driver - short name" then an indented long name line.
    std::vector<MediaDriver> drivers;
    bool ok = false;
    QString version = readTrimmedLine(procRoot + "/asound/version", ok);
    const int marker = version.indexOf(QLatin1String("Version "));
    if (marker >= 0)
        version = version.mid(marker + 8).section(QLatin1Char(' '), 0, 0);
    if (version.endsWith(QLatin1Char('.')))
        version.chop(1);
    std::ifstream cards(procRoot + "/asound/cards");
    std::string header;
    while (std::getline(cards, header)) {
        const QString line = QString::fromStdString(header);
        const int colon = line.indexOf(QLatin1String("]: "));
        if (colon < 0)
            continue;
        const QString rest = line.mid(colon + 3);
        MediaDriver driver;
        driver.provider = rest.section(QStringLiteral(" - "), 0, 0).trimmed();
        driver.description = rest.section(QStringLiteral(" - "), 1).trimmed();
        std::string detail;
        if (std::getline(cards, detail) && !QString::fromStdString(detail).trimmed().isEmpty())
            driver.description = QString::fromStdString(detail).trimmed();
        driver.version = version;
        drivers.push_back(driver);
    }
    return drivers;
}

std::map<int, ProductDriverInfo> getMediaDriverInfo()
{
    return {};
}

ProductDeviceKind matchProductDevice(const QString& description)
{
    if (description == QLatin1String("Lumaportal Conference Bus Enumerator"))
        return ConferenceBusEnumerator;
    if (description == QLatin1String("Lumaportal Room Speakerphone"))
        return RoomSpeakerphone;
    if (description == QLatin1String("Lumaportal Room Camera"))
        return RoomCamera;
    if (description == QLatin1String("Velto Lumaportal Button"))
        return ButtonDevice;
    return NoProductDevice;
}

QString getCpuBrandString()
{
    unsigned int highest = __get_cpuid_max(0x80000000u, nullptr);
    if (highest < 0x80000004u)
        return QString();
    char brand[49] = {};
    for (unsigned int leaf = 0; leaf < 3; ++leaf) {
        unsigned int registers[4] = {};
        __cpuid(0x80000002u + leaf, registers[0], registers[1], registers[2], registers[3]);
        std::memcpy(brand + leaf * 16, registers, 16);
    }
    return QString::fromLatin1(brand, static_cast<int>(std::strlen(brand)));
}

std::pair<QString, QString> readComputerSystemInfo(const std::string& sysRoot)
{
    bool vendorOk = false;
    bool productOk = false;
    const QString maker = readTrimmedLine(sysRoot + "/class/dmi/id/sys_vendor", vendorOk);
    const QString model = readTrimmedLine(sysRoot + "/class/dmi/id/product_name", productOk);
    return {vendorOk ? maker : QStringLiteral("Unknown"), productOk ? model : QStringLiteral("Unknown")};
}

std::pair<QString, QString> getComputerSystemInfo()
{
    static std::once_flag once;
    static std::pair<QString, QString> answer;
    std::call_once(once, [] { answer = readComputerSystemInfo("/sys"); });
    return answer;
}

QString getGeoInfo()
{
    const QString name = QLocale::system().name(); // "de_CH"
    const QString country = name.section(QLatin1Char('_'), 1, 1).left(2);
    return QString::fromStdString(platform_utils::regionOfCountry(country.toStdString()));
}

QString readRegistryString(const QString& hive, const QString& keyPath, const QString& valueName, RegistryView)
{
    registry::RegistryKey key(fullKeyPath(hive, keyPath));
    QString text = key.value(valueName).toString();
    text.remove(QChar(0));
    return text;
}

unsigned long readRegistryDword(const QString& hive, const QString& keyPath, const QString& valueName, RegistryView)
{
    registry::RegistryKey key(fullKeyPath(hive, keyPath));
    bool ok = false;
    const unsigned long value = key.value(valueName).toString().toULong(&ok);
    return ok ? value : 0;
}

bool registryKeyExists(const QString& hive, const QString& keyPath, RegistryView)
{
    return registry::RegistryKey(fullKeyPath(hive, keyPath)).exists();
}

QString getLastNativeAppPath()
{
    const QString hive = QStringLiteral("HKEY_CURRENT_USER");
    const QString key = QStringLiteral("SOFTWARE\\Velto\\Lumaportal Installer");
    QString path = readRegistryString(hive, key, QStringLiteral("LastNativeAppPath"), RegistryView::View64);
    if (path.isEmpty())
        path = readRegistryString(hive, key, QStringLiteral("LastNativeAppPath"), RegistryView::View32);
    const int slash = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return slash < 0 ? QString() : path.left(slash);
}

int getWindowsBuildNumber()
{
    registry::RegistryKey key(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"));
    return key.value(QStringLiteral("CurrentBuildNumber"), 0).toInt();
}

QString windowsBuildNumberText(const QString& productVersion, int buildNumber)
{
    bool ok = false;
    if (productVersion.toInt(&ok) == 10 && ok && buildNumber >= 22000)
        return QStringLiteral("11");
    return productVersion;
}

QString getWindowsBuildNumberText()
{
    const QString version = QSysInfo::productVersion();
    bool ok = false;
    if (version.toInt(&ok) == 10 && ok)
        return windowsBuildNumberText(version, getWindowsBuildNumber());
    return version;
}

OutlookBitness getOutlookBitness()
{
    const QString hive = QStringLiteral("HKEY_LOCAL_MACHINE");
    for (const char* version : {"16.0", "15.0", "14.0"}) {
        const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Office\\%1\\Outlook").arg(QLatin1String(version));
        if (readRegistryString(hive, key, QStringLiteral("Bitness"), RegistryView::View64) == QLatin1String("x64"))
            return Outlook64;
        if (readRegistryString(hive, key, QStringLiteral("Bitness"), RegistryView::View32) == QLatin1String("x86"))
            return Outlook32;
    }
    return OutlookNotFound;
}

namespace {

bool profilePresent(const QString& key, const QString& profilesKey, RegistryView view)
{
    const QString hive = QStringLiteral("HKEY_CURRENT_USER");
    const QString profile = readRegistryString(hive, key, QStringLiteral("DefaultProfile"), view);
    return !profile.isEmpty() && registryKeyExists(hive, profilesKey + QLatin1Char('\\') + profile, view);
}

} // namespace

bool isOfficeOutlookProfilePresent()
{
    for (const RegistryView view : {RegistryView::View64, RegistryView::View32}) {
        for (const char* version : {"16.0", "15.0"}) {
            const QString key = QStringLiteral("SOFTWARE\\Microsoft\\Office\\%1\\Outlook").arg(QLatin1String(version));
            if (profilePresent(key, key + QStringLiteral("\\Profiles"), view))
                return true;
        }
    }
    return false;
}

bool isMessagingProfilePresent()
{
    const QString key =
        QStringLiteral("SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion\\Windows Messaging Subsystem\\Profiles");
    return profilePresent(key, key, RegistryView::View64) || profilePresent(key, key, RegistryView::View32);
}

bool isOutlookConfigured()
{
    return isOfficeOutlookProfilePresent() || isMessagingProfilePresent();
}

bool isCalendarMultiAccountEnabled()
{
    const QString hive = QStringLiteral("HKEY_LOCAL_MACHINE");
    const QString key = QStringLiteral("SOFTWARE\\Velto\\Lumaportal Installer");
    return readRegistryString(hive, key, QStringLiteral("CalendarMultiAccount"), RegistryView::View64) == QLatin1String("true")
        || readRegistryString(hive, key, QStringLiteral("CalendarMultiAccount"), RegistryView::View32) == QLatin1String("true");
}

bool isVirtualAudioDriverEnabled()
{
    return readRegistryDword(QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("Software\\Velto\\Lumaportal Installer"),
                             QStringLiteral("VirtualAudioDriverEnable"), RegistryView::View32)
        == 1;
}

long getCurrentProcessId()
{
    return static_cast<long>(::getpid());
}

SystemType systemTypeOfMachine(const std::string& machine)
{
    static const char* const bits64[] = {"x86_64", "aarch64", "arm64", "ppc64", "ppc64le", "s390x", "riscv64", "mips64", "loongarch64"};
    static const char* const bits32[] = {"i386", "i486", "i586", "i686", "armv7l", "armv6l", "armv8l", "arm", "mips", "ppc"};
    for (const char* name : bits64) {
        if (machine == name)
            return System64Bit;
    }
    for (const char* name : bits32) {
        if (machine == name)
            return System32Bit;
    }
    return SystemTypeUnknown;
}

SystemType isWow64Process()
{
    static const SystemType type = [] {
        utsname name{};
        return ::uname(&name) == 0 ? systemTypeOfMachine(name.machine) : SystemTypeUnknown;
    }();
    return type;
}

bool isScreenRecordingPermissionGranted()
{
    return true;
}

bool isInputInjectionAllowed()
{
    return true;
}

bool isTouchInputSupported()
{
    return true;
}

void prepareSoftButton() {}

void setDockIconVisible(bool) {}

} // namespace platform_utils
