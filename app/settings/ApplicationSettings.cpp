/*
 * Reads and writes the client's stored settings by opening the user store or the installer store
 * for the length of one call. A few answers are kept in members instead: init() works out the
 * install folder, the start-up state and whether the program runs from an installation, and
 * setLaunchAtStartup() builds on that folder, so init() has to run first. Getters and setters meet
 * only through the text of their key, so a key renamed on one side loses its partner and the
 * values already stored. Installer values are only read here, from one of two hives picked by the
 * key.
 */
#include "settings/ApplicationSettings.h"

#include "content_source/Config.h"
#include "sslogger/SSUnit.h"

#include <firewall/firewall.h>
#include <registry/AutostartEntry.h>
#include <registry/RegistryKey.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

namespace {

// Stands in only in the user store's path, when the application has set no organisation name; the
// installer store's path is fixed.
const char* const kOrganisationDefault = "Velto";

registry::RegistryKey userStore()
{
    return registry::RegistryKey(registry::Hive::CurrentUser, ApplicationSettings::clientStoreKeyPath());
}

// The installer key. What the installer itself sets (where it put the client, its version, how) is
// read from the package's part of the key, which every version replaces, never from the
// administrator's file, which upgrades keep: a copy an older version left there is ignored.
bool isPackageValue(const QString& key)
{
    // The match is exact, including case: "TargetDir" would not count as a package value and would
    // be looked up in the machine hive.
    return key == QLatin1String("TARGETDIR") || key == QLatin1String("MSIInstallationVersion")
        || key == QLatin1String("MSIInstallationMode");
}

// Both hives share one key path; only the hive depends on the key. Reading and existence checks
// both come through here, so they cannot look in different places for the same key.
registry::RegistryKey installerStoreFor(const QString& key, const registry::FileTrust& machineTrust)
{
    return registry::RegistryKey(isPackageValue(key) ? registry::Hive::Package : registry::Hive::LocalMachine,
                                 ApplicationSettings::installerStoreKeyPath(), registry::View::Default, machineTrust);
}

// init(), which checks the entry, and setLaunchAtStartup(), which writes or removes it, must
// address the same entry, so both take it from here.
registry::AutostartEntry startupEntry()
{
    return registry::AutostartEntry(ApplicationSettings::executableName(), QStringLiteral("Lumaportal"));
}

} // namespace

// The null firewall makes the main constructor create the platform's own.
ApplicationSettings::ApplicationSettings()
    : ApplicationSettings(nullptr)
{
}

// Only stores what it is given; no setting is read until init(). An empty executablePath is
// resolved later, in isRunningFromInstallPath().
ApplicationSettings::ApplicationSettings(std::unique_ptr<firewall::Firewall> firewall, const QString& executablePath,
                                         registry::FileTrust machineTrust)
    : _firewall(firewall ? std::move(firewall) : firewall::make_firewall())
    , _executablePath(executablePath)
    , _machineTrust(std::move(machineTrust))
{
}

// Defined here, where firewall.h is included: the header only forward-declares Firewall, and the
// unique_ptr needs the complete type to delete it.
ApplicationSettings::~ApplicationSettings() = default;

// Worked out anew on each access, so the organisation name must be set before the first one;
// values written earlier would lie under the default organisation's path and not be found
// afterwards.
QString ApplicationSettings::clientStoreKeyPath()
{
    QString organisation = QCoreApplication::organizationName();
    if (organisation.isEmpty())
        organisation = QString::fromLatin1(kOrganisationDefault);
    return QStringLiteral("Software\\%1\\%2").arg(organisation, clientStoreName());
}

QString ApplicationSettings::installerStoreKeyPath()
{
    return QStringLiteral("Software\\Velto\\") + installerStoreName();
}

// Builds one line of text with three possible openings: the files read, "none" when there are only
// skipped ones, or "none" with the two places searched. It covers the machine hive alone, so the
// package's part of the key does not appear.
QString ApplicationSettings::installerFilesDescription(const registry::FileTrust& machineTrust)
{
    const registry::KeyLocation key = registry::locate(registry::Hive::LocalMachine, installerStoreKeyPath(), machineTrust);
    const auto quoted = [](const QString& path) { return QStringLiteral("\"%1\"").arg(path); };
    // What others than root can write counts for no one: named, with the reason, after the files read.
    const QString skipped = key.skipped.isEmpty()
        ? QString()
        : QStringLiteral("; skipped, its values not read: ") + key.skipped.join(QStringLiteral(", "));
    if (key.files.isEmpty() && !key.skipped.isEmpty())
        return QStringLiteral("none") + skipped;
    if (key.files.isEmpty())
        return QStringLiteral("none (no %1, no %2)").arg(quoted(key.dropInFolder + QStringLiteral("/*.conf")), quoted(key.filePath));
    // The leading slash makes the endsWith test match the whole file name, not just the end of a
    // longer one.
    const QString formerName = QLatin1Char('/') + installerStoreName() + QStringLiteral(".conf");
    QStringList files;
    for (const QString& file : key.files) {
        QString text = quoted(file);
        if (file.endsWith(formerName))
            text += QStringLiteral(" (the former name)");
        // An unreadable file stays in the list with a note, so the log shows why its values have
        // no effect.
        if (!QFileInfo(file).isReadable())
            text += QStringLiteral(" (not readable: its values are not read)");
        files << text;
    }
    // The hint about the order appears from two files on: "a", then "b"; a later file's value
    // counts.
    return files.join(QStringLiteral(", then ")) + (files.size() > 1 ? QStringLiteral("; a later file's value counts") : QString())
        + skipped;
}

// The order matters: isRunningFromInstallPath() compares against _pathInstallApp, which
// readInstallPath() has to fill first.
bool ApplicationSettings::init()
{
    _pathInstallApp = readInstallPath();
    _launchStartup = startupEntry().exists();
    // The current member is the fallback, so a value set through setHelpImproveUE() before init()
    // stays when the store has none, while a stored value replaces it.
    _helpImproveUE = readBool(QStringLiteral("HelpImproveUE"), _helpImproveUE);
    _runningFromInstall = isRunningFromInstallPath();
    initContentSourceConfig();
    return true;
}

// Returns the install folder with forward slashes and a slash at the end, or an empty string if
// neither source gives a folder. The installer's TARGETDIR goes first; otherwise the user's
// generic data folder is the base.
QString ApplicationSettings::readInstallPath() const
{
    QString target = readInstallerValue(QStringLiteral("TARGETDIR"));
    // The key's existence decides, not its text, so a TARGETDIR that is present but empty does not
    // lead to the data folder.
    if (hasInstallerValue(QStringLiteral("TARGETDIR"))) {
        target.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // The suffix brings its own leading slash, so one at the end is dropped first: "D:\Apps\"
        // becomes "D:/Apps/", then "D:/Apps", and the suffix follows without a double slash.
        if (target.endsWith(QLatin1Char('/')))
            target.chop(1);
        return target + _installFolderSuffix;
    }
    const QString local = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (local.isEmpty())
        return QString();
    QString path = local + _installFolderSuffix;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// Two independent signs count: the program lies below the install folder and the installer left
// its version, or a firewall rule names exactly this program.
bool ApplicationSettings::isRunningFromInstallPath() const
{
    const QString program = _executablePath.isEmpty() ? QCoreApplication::applicationFilePath() : _executablePath;
    const QString& install = _pathInstallApp;
    // The slash at the end of the folder keeps the prefix test on a folder boundary: "/opt/app/"
    // does not match "/opt/app2/x". The size test asks for something after the folder, and an
    // empty install path fails at the first condition.
    if (install.endsWith(QLatin1Char('/')) && install.size() < program.size()
        && program.left(install.size()).compare(install, Qt::CaseInsensitive) == 0 && isMsiInstalled())
        return true;
    // Taken by value because the slashes are changed below; the list itself stays as it is.
    for (QString application : _firewall->ruleApplications()) {
        if (application.isEmpty())
            continue;
        application.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (application.compare(program, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// Ties getInstance() to releaseInstance() through the deleter, so the instance is given back when
// this object goes. If init() runs again, the new instance is fetched before the previous one is
// released.
void ApplicationSettings::initContentSourceConfig()
{
    _contentSourceConfig = {content_source::Config::getInstance(),
                            [](content_source::Config*) { content_source::Config::releaseInstance(); }};
}

QString ApplicationSettings::readValue(const QString& key) const
{
    return userStore().value(key).toString();
}

QString ApplicationSettings::readValue(const QString& key, const QString& fallback) const
{
    return userStore().value(key, fallback).toString();
}

// Stored text converts by QVariant's rule: empty, "0" and "false" in any case are false, other
// text is true, so "no" reads as true.
bool ApplicationSettings::readBool(const QString& key, bool fallback) const
{
    return userStore().value(key, fallback).toBool();
}

// Text that is no number gives 0, the same as an absent key; use hasValue() where the difference
// matters.
int ApplicationSettings::readInt(const QString& key) const
{
    return userStore().value(key, 0).toInt();
}

bool ApplicationSettings::hasValue(const QString& key) const
{
    return userStore().contains(key);
}

void ApplicationSettings::writeValue(const QString& key, const QVariant& value)
{
    userStore().setValue(key, value);
}

void ApplicationSettings::writeText(const QString& key, const QString& value)
{
    userStore().setValue(key, value);
}

void ApplicationSettings::writeBool(const QString& key, bool value)
{
    userStore().setValue(key, value);
}

void ApplicationSettings::writeInt(const QString& key, int value)
{
    userStore().setValue(key, value);
}

QString ApplicationSettings::readInstallerValue(const QString& key) const
{
    return installerStoreFor(key, _machineTrust).value(key).toString();
}

bool ApplicationSettings::hasInstallerValue(const QString& key) const
{
    return installerStoreFor(key, _machineTrust).contains(key);
}

QString ApplicationSettings::getConsentPopUpHistory() const { return readValue(QStringLiteral("ConsentPopUpHistory")); }
void ApplicationSettings::setConsentPopUpHistory(const QString& value) { writeText(QStringLiteral("ConsentPopUpHistory"), value); }
QString ApplicationSettings::getCalendarShownEventSent() const { return readValue(QStringLiteral("CalendarShownEventSent")); }
void ApplicationSettings::setCalendarShownEventSent(const QString& value) { writeText(QStringLiteral("CalendarShownEventSent"), value); }
QString ApplicationSettings::getLastRatingDate() const { return readValue(QStringLiteral("LastRatingDate")); }
void ApplicationSettings::setLastRatingDate(const QString& value) { writeText(QStringLiteral("LastRatingDate"), value); }
QString ApplicationSettings::getHostFlowLayout() const { return readValue(QStringLiteral("HostFlowLayout")); }
void ApplicationSettings::setHostFlowLayout(const QString& value) { writeText(QStringLiteral("HostFlowLayout"), value); }
QString ApplicationSettings::getSharingHistory() const { return readValue(QStringLiteral("SharingHistory")); }
void ApplicationSettings::setSharingHistory(const QString& value) { writeText(QStringLiteral("SharingHistory"), value); }
void ApplicationSettings::setUserRating(const QString& value) { writeText(QStringLiteral("UserRating"), value); }
QString ApplicationSettings::getWhatsNewVersion() const { return readValue(QStringLiteral("WhatsNewVersion")); }
void ApplicationSettings::setWhatsNewVersion(const QString& value) { writeText(QStringLiteral("WhatsNewVersion"), value); }
QString ApplicationSettings::getMsiInstallationMode() const { return readInstallerValue(QStringLiteral("MSIInstallationMode")); }
QString ApplicationSettings::getMsiInstallationVersion() const { return readInstallerValue(QStringLiteral("MSIInstallationVersion")); }
// Existence alone decides, so an empty version still counts as installed.
// isRunningFromInstallPath() relies on this.
bool ApplicationSettings::isMsiInstalled() const { return hasInstallerValue(QStringLiteral("MSIInstallationVersion")); }
// Here too the key's mere presence switches it on; a stored "false" would still give true.
bool ApplicationSettings::isPreRelease() const { return hasValue(QStringLiteral("PreRelease")); }

// Creates and stores the id on the first call, which is why the method is not const; later calls
// return the stored text as it stands.
QString ApplicationSettings::getDeviceId()
{
    const QString key = QStringLiteral("Amplitude-DeviceID");
    registry::RegistryKey store = userStore();
    if (store.contains(key))
        return store.value(key).toString();
    // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}": 38 characters, lower-case hexadecimal.
    const QString id = QUuid::createUuid().toString(QUuid::WithBraces).toLower();
    store.setValue(key, id);
    return id;
}

// Returns true and sets gain only for a stored number above zero; otherwise gain keeps the
// caller's value.
bool ApplicationSettings::getExitThresholdGain(const QString& networkId, float& gain) const
{
    const QString key = QStringLiteral("ExitThresholdGain.%1").arg(networkId);
    registry::RegistryKey store = userStore();
    if (!store.contains(key))
        return false;
    bool ok = false;
    const float value = store.value(key, -1.0).toString().toFloat(&ok);
    // Written as !(value > 0) rather than value <= 0 so that NaN, for which every such comparison
    // is false, is rejected too.
    if (!ok || !(value > 0.0f))
        return false;
    gain = value;
    return true;
}

// Kept as text with six significant digits: 0.123456789 is stored as "0.123457". QString::number
// and toFloat both use the C locale, so the decimal point survives a change of the user's
// language. A gain of zero or below is written, but the getter then reports none.
bool ApplicationSettings::setExitThresholdGain(const QString& networkId, float gain)
{
    writeText(QStringLiteral("ExitThresholdGain.%1").arg(networkId), QString::number(gain, 'g', 6));
    return true;
}

int ApplicationSettings::getFirewallAlertCount() const
{
    return readInt(QStringLiteral("FirewallAlertCount"));
}

// Returns the count after the increment, so the first alert gives 1. Reading and writing are
// separate store accesses, which relies on the class being used from one thread.
int ApplicationSettings::incrementFirewallAlertCount()
{
    const int count = getFirewallAlertCount() + 1;
    writeInt(QStringLiteral("FirewallAlertCount"), count);
    return count;
}

// -1 means that nothing usable is stored: empty text fails the conversion just as other
// non-numbers do.
float ApplicationSettings::getMicrophoneMinimalDelay() const
{
    bool ok = false;
    const float value = readValue(QStringLiteral("MicrophoneMinimalDelay")).toFloat(&ok);
    return ok ? value : -1.0f;
}

// atScreenRight serves as the marker for a saved position: without it the map is empty, even if
// the other two keys exist. defaultScreenHeight only fills in for a missing height.
QVariantMap ApplicationSettings::getWindowPositionInfo(int defaultScreenHeight) const
{
    registry::RegistryKey store = userStore();
    if (!store.contains(QStringLiteral("WindowPosition/atScreenRight")))
        return {};
    QVariantMap info;
    info[QStringLiteral("atScreenRight")] = store.value(QStringLiteral("WindowPosition/atScreenRight"), true).toBool();
    info[QStringLiteral("screenHeight")] = store.value(QStringLiteral("WindowPosition/screenHeight"), defaultScreenHeight);
    info[QStringLiteral("windowY")] = store.value(QStringLiteral("WindowPosition/windowY"), 0).toInt();
    return info;
}

// Writes all three keys, also for entries missing in info, which become false or 0. After an empty
// map the getter therefore returns a height of 0, not its default.
void ApplicationSettings::setWindowPositionInfo(const QVariantMap& info)
{
    registry::RegistryKey store = userStore();
    store.setValue(QStringLiteral("WindowPosition/atScreenRight"), info.value(QStringLiteral("atScreenRight"), false).toBool());
    store.setValue(QStringLiteral("WindowPosition/screenHeight"), info.value(QStringLiteral("screenHeight"), 0).toInt());
    store.setValue(QStringLiteral("WindowPosition/windowY"), info.value(QStringLiteral("windowY"), 0).toInt());
}

// The key joins the two parts: feature "Tour" is kept under "Notified_Tour". setNotified() must
// build it the same way.
bool ApplicationSettings::isNotified(const QString& feature) const
{
    return readBool(QStringLiteral("%1_%2").arg(QStringLiteral("Notified"), feature), false);
}

void ApplicationSettings::setNotified(const QString& feature, bool notified)
{
    writeBool(QStringLiteral("%1_%2").arg(QStringLiteral("Notified"), feature), notified);
}

// Hands out the stored number and saves the one after it: with nothing stored it returns 0 and
// saves 1, the next call returns 1 and saves 2. Saving before returning lets the sequence go on
// after a restart. The counter is 64 bits wide and the id an int, so the two agree up to
// 2147483647.
int ApplicationSettings::nextCorrelationId()
{
    const QString key = QStringLiteral("CorrelationIdIncrementalCount");
    registry::RegistryKey store = userStore();
    bool ok = false;
    qint64 value = store.value(key).toString().toLongLong(&ok, 10);
    if (!ok)
        value = 0;
    store.setValue(key, value + 1);
    return static_cast<int>(value);
}

// Creates the folder on the first call and then answers from the member. The location depends on
// the application and organisation names, so set them before that call. If the system names no
// location, the result is empty and the next call tries again.
const QString& ApplicationSettings::getDataFolder()
{
    if (_dataFolder.isEmpty()) {
        const QStringList locations = QStandardPaths::standardLocations(QStandardPaths::AppLocalDataLocation);
        if (!locations.isEmpty()) {
            _dataFolder = locations.front();
            QDir().mkpath(_dataFolder);
        }
    }
    return _dataFolder;
}

// Needs init() first, since the program path is built from _pathInstallApp. _launchStartup takes
// over the request; it is not read back from the entry.
void ApplicationSettings::setLaunchAtStartup(bool enabled)
{
    const registry::AutostartEntry entry = startupEntry();
    if (enabled) {
        QString program = _pathInstallApp;
        if (program.endsWith(QLatin1Char('/')))
            program += executableName();
        entry.write(program, {QStringLiteral("-minimized")});
        _launchStartup = true;
    } else {
        entry.remove();
        _launchStartup = false;
    }
}

// The current profiles are a bit mask, as several can be active at once. One active profile with
// its firewall on and its notifications not disabled is enough.
bool ApplicationSettings::isFirewallNotificationEnabled() const
{
    const int profiles = _firewall->currentProfileTypes();
    for (const firewall::Profile profile : {firewall::Domain, firewall::Private, firewall::Public}) {
        if ((profiles & profile) && _firewall->isEnabled(profile) && !_firewall->areNotificationsDisabled(profile))
            return true;
    }
    return false;
}

bool ApplicationSettings::dumpState(SSLogger::SSUnit* unit) const
{
    if (!unit)
        return true;
    unit->addValue("_launchStartup", _launchStartup);
    unit->addValue("_minimizedApp", _minimizedApp);
    unit->addValue("_helpImproveUE", _helpImproveUE);
    if (unit->isDebug()) {
        unit->addValue("_filenameLog", _filenameLog);
        unit->addValue("_pathUnpackApp", _pathUnpackApp);
        unit->addValue("_pathInstallApp", _pathInstallApp);
    }
    return true;
}
