/*
 * Decides which features and which UI the client offers by combining the installer's presets, the
 * user's stored choices, the kind of build and facts reported at run time. Queries look the stored
 * values up again on each call, so a change takes effect at the next query. In general a preset
 * outranks the user's choice, and a default applies when neither says anything. User values go
 * through ApplicationSettings, while the installer store and the check for a user key are opened
 * directly.
 */
#include "settings/FeatureSettings.h"

#include "settings/ApplicationSettings.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <platform_utils/SystemQueries.h>
#include <registry/RegistryKey.h>

#include <QCoreApplication>
#include <QDate>

namespace client {

namespace {
const QString kUsageStatistics = QStringLiteral("UsageStatistics");

// The fixed format matters because the text is stored and later compared as a string; the date is
// the local one.
QString today()
{
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}
} // namespace

// Each table entry pairs a feature index with its mode. Gaps in the environment are filled here:
// the build version is copied once, so the application version must be set before, and cpuBrand
// always ends up callable. isButtonStartedClient may stay empty and then counts as false.
FeatureSettings::FeatureSettings(QObject* parent, ApplicationSettings* settings, Environment environment)
    : QObject(parent)
    , _settings(settings)
    , _environment(std::move(environment))
{
    // Modes: 0 internal builds only; 1 and 2 every build.
    _featureModes.emplace(2, 0);
    _featureModes.emplace(3, 0);
    _featureModes.emplace(0, 1);
    _featureModes.emplace(4, 1);
    _featureModes.emplace(1, 2);
    if (_environment.buildVersion.isEmpty())
        _environment.buildVersion = QCoreApplication::applicationVersion();
    if (!_environment.cpuBrand)
        _environment.cpuBrand = [] { return platform_utils::getCpuBrandString(); };
}

FeatureSettings::~FeatureSettings() = default;

// Without settings the reads give their fallback and the writes do nothing.
bool FeatureSettings::readUserBool(const QString& key, bool fallback) const
{
    return _settings ? _settings->readBool(key, fallback) : fallback;
}

QString FeatureSettings::readUserText(const QString& key, const QString& fallback) const
{
    return _settings ? _settings->readValue(key, fallback) : fallback;
}

void FeatureSettings::writeUserBool(const QString& key, bool value)
{
    if (_settings)
        _settings->writeBool(key, value);
}

bool FeatureSettings::hasUserValue(const QString& key) const
{
    return registry::RegistryKey(registry::Hive::CurrentUser, ApplicationSettings::clientStoreKeyPath()).contains(key);
}

// Reads the machine hive for any key, unlike the method of the same name in ApplicationSettings,
// which sends three keys to the package hive.
QString FeatureSettings::readInstallerValue(const QString& key) const
{
    return registry::RegistryKey(registry::Hive::LocalMachine, ApplicationSettings::installerStoreKeyPath())
        .value(key)
        .toString();
}

bool FeatureSettings::hasInstallerValue(const QString& key) const
{
    return registry::RegistryKey(registry::Hive::LocalMachine, ApplicationSettings::installerStoreKeyPath()).contains(key);
}

bool FeatureSettings::isButtonStartedClient() const
{
    return _environment.isButtonStartedClient && _environment.isButtonStartedClient();
}

// The administrator's switch goes first; without it statistics are allowed until the user
// declines.
bool FeatureSettings::isUsageStatisticsAllowed() const
{
    if (isUsageStatisticsDisabledByAdmin())
        return false;
    return readUserBool(kUsageStatistics, true);
}

void FeatureSettings::setAllowUsageStatistics(bool enabled)
{
    // Compares with the effective choice: with nothing stored, true changes nothing, so neither a
    // write nor a signal follows. The administrator's switch plays no part in this comparison.
    if (!_settings || readUserBool(kUsageStatistics, true) == enabled)
        return;
    writeUserBool(kUsageStatistics, enabled);
    emit usageStatisticsChanged();
}

bool FeatureSettings::isUsageStatisticsDisabledByAdmin() const
{
    // Existence alone disables, whatever the value.
    return hasInstallerValue(QStringLiteral("ProductUsageAnalytics/Disable"))
        || hasInstallerValue(QStringLiteral("ProductUsageAnalyticsDisable"));
}

// "None" stands for a missing or empty preset, so callers have one text to compare with.
QString FeatureSettings::defaultMsiUIVersion() const
{
    const QString value = readInstallerValue(QStringLiteral("DEFAULT_UI"));
    return value.isEmpty() ? QStringLiteral("None") : value;
}

bool FeatureSettings::allowSwitchUI() const
{
    return defaultMsiUIVersion() != QLatin1String("MINI");
}

// The prefix is enough: "99.99.99.master-17" counts, "99.99.99" does not. The result opens every
// listed feature and, unless a preset or UIVersion decides earlier, the new UI.
bool FeatureSettings::isInternalAlphaUser() const
{
    const QString& version = _environment.buildVersion;
    return version == QLatin1String("UNSET") || version.startsWith(QLatin1String("99.99.99.master-"));
}

bool FeatureSettings::isCalendarIntegrationEnabled() const
{
    return isCalendarIntegrationEnabledByAdmin() && isCalendarIntegrationSupported()
        && readUserBool(QStringLiteral("CalendarIntegration"), false);
}

void FeatureSettings::setCalendarIntegration(bool enabled)
{
    writeUserBool(QStringLiteral("CalendarIntegration"), enabled);
}

// On unless expressly switched off: an absent or empty value means yes, "0" or "false" in any case
// means no, and other text such as "no" means yes.
bool FeatureSettings::isCalendarIntegrationEnabledByAdmin() const
{
    const QString value = readInstallerValue(QStringLiteral("CalendarIntegrationEnabledByAdmin"));
    if (value.isEmpty())
        return true;
    return value != QLatin1String("0") && value.compare(QLatin1String("false"), Qt::CaseInsensitive) != 0;
}

// Says whether the calendar may be offered, regardless of the user's own switch. The processor is
// queried last, only if the other two conditions hold.
bool FeatureSettings::isCalendarIntegrationSupported() const
{
    return isCalendarIntegrationEnabledByAdmin() && !isButtonStartedClient()
        && !cpuBrand().contains(QLatin1String("Virtual"), Qt::CaseSensitive);
}

QString FeatureSettings::cpuBrand() const
{
    return _environment.cpuBrand();
}

// The counterpart of isCalendarIntegrationSupported() with the processor test reversed, for
// someone who wanted the calendar. The key's existence is enough for switchedOn, and the next test
// sorts out its value: "1" on a "Virtual" processor gives true, "0" gives false even if the user
// switched the calendar on.
bool FeatureSettings::isCalendarBlockedOnVirtualMachine() const
{
    const bool switchedOn = readUserBool(QStringLiteral("CalendarIntegration"), false)
        || hasInstallerValue(QStringLiteral("CalendarIntegrationEnabledByAdmin"));
    return switchedOn && isCalendarIntegrationEnabledByAdmin() && !isButtonStartedClient()
        && cpuBrand().contains(QLatin1String("Virtual"), Qt::CaseSensitive);
}

// True until updateLastSendCalendarOnScreenEventDate() has stored today's date, so the caller must
// call that after sending. Without settings nothing can be stored and it stays true.
bool FeatureSettings::shouldSendCalendarOnScreenEvent() const
{
    const QString sent = _settings ? _settings->getCalendarShownEventSent() : QString();
    return today() != sent;
}

void FeatureSettings::updateLastSendCalendarOnScreenEventDate()
{
    if (_settings)
        _settings->setCalendarShownEventSent(today());
}

// Depends on calendar support but not on the user's CalendarIntegration switch; check that
// separately.
bool FeatureSettings::isCalendarReadMultiAccount() const
{
    return isCalendarIntegrationSupported() && readUserBool(QStringLiteral("CalendarMultiAccount"), false);
}

void FeatureSettings::setCalendarReadMultiAccount(bool enabled)
{
    writeUserBool(QStringLiteral("CalendarMultiAccount"), enabled);
}

bool FeatureSettings::isUltrasoundIntegrationEnabled() const
{
    return readUserBool(QStringLiteral("UltrasoundIntegration"), false);
}

void FeatureSettings::setUltrasoundIntegration(bool enabled)
{
    writeUserBool(QStringLiteral("UltrasoundIntegration"), enabled);
}

// Writes the key that useNewUI() reads under the same preset. With "MINI" or any other preset
// nothing is stored.
void FeatureSettings::setNewUI(bool enabled)
{
    const QString preset = defaultMsiUIVersion();
    if (preset == QLatin1String("None"))
        writeUserBool(QStringLiteral("UI_V4"), enabled);
    else if (preset == QLatin1String("LARGE"))
        writeUserBool(QStringLiteral("LARGE_UI"), enabled);
}

bool FeatureSettings::isNewUIGetStarted() const
{
    return readUserBool(QStringLiteral("UI_V4_Started"), false);
}

void FeatureSettings::setNewUIGetStarted(bool started)
{
    writeUserBool(QStringLiteral("UI_V4_Started"), started);
}

void FeatureSettings::setNewUIGetStarted()
{
    setNewUIGetStarted(true);
}

// The default is computed: with nothing stored the result follows the new UI and the way the
// client was started, while a stored value overrides both.
bool FeatureSettings::isHostFlowIntegrationEnabled() const
{
    return readUserBool(QStringLiteral("HostFlowIntegration"), useNewUI() && !isButtonStartedClient());
}

bool FeatureSettings::isPeripheralTakeoverSupported() const
{
    return isFeatureEnabled(2);
}

bool FeatureSettings::isPeripheralInfoSupported() const
{
    return isFeatureEnabled(3);
}

bool FeatureSettings::isFeatureEnabled(int featureIndex) const
{
    const auto it = _featureModes.find(featureIndex);
    // The lookup comes before the build check, so an index missing from the table is off in
    // internal builds too.
    if (it == _featureModes.end()) {
        LOL_ERROR << "[FeatureSettings::isFeatureEnabled] Not found. feature index: " << featureIndex;
        return false;
    }
    if (isInternalAlphaUser())
        return true;
    return it->second == 1 || it->second == 2;
}

// The detected flag is needed in internal builds as well; it starts to count through
// setFeature0Flag().
bool FeatureSettings::isFeature0Enabled() const
{
    return isFeatureEnabled(0) && _multiDisplayDetected;
}

// Compares with displayed product names. A reported name such as "Q7ORCA" would not match; it has
// to pass through AboutInfo::displayProductName(), which makes it "TK-4", before setBaseunitInfo()
// gets it.
bool FeatureSettings::isModelFeatureEnabled() const
{
    return isFeatureEnabled(1) && _isUltrawideDisplay
        && (_baseunitProductName == QLatin1String("TK-4") || _baseunitProductName == QLatin1String("TK-6")
            || _baseunitProductName == QLatin1String("TK-9"));
}

bool FeatureSettings::isFeature4Enabled() const
{
    return isFeatureEnabled(4);
}

bool FeatureSettings::isFeature5Enabled() const
{
    return isFeatureEnabled(5);
}

void FeatureSettings::setFeature0Flag(bool detected)
{
    _multiDisplayDetected = detected;
}

void FeatureSettings::setBaseunitInfo(const QString& productName, bool ultrawide)
{
    _baseunitProductName = productName;
    _isUltrawideDisplay = ultrawide;
    LOL_INFO << "[FeatureSettings::setBaseunitInfo] _baseunitProductName: " << productName
             << " _isUltrawideDisplay: " << ultrawide;
}

// Goes from the strongest source to the weakest: preset, the user's UIVersion, internal build,
// then UI_V4. "MINI" as preset is final, while "LARGE" leaves the user the LARGE_UI switch, on by
// default. With no preset, a UIVersion of "LARGE" gives true even if UI_V4 is false.
bool FeatureSettings::useNewUI() const
{
    const QString preset = defaultMsiUIVersion();
    if (preset == QLatin1String("MINI"))
        return false;
    if (preset == QLatin1String("LARGE"))
        return readUserBool(QStringLiteral("LARGE_UI"), true);
    // A UIVersion other than these two texts decides nothing and falls through to the build check.
    if (hasUserValue(QStringLiteral("UIVersion"))) {
        const QString version = readUserText(QStringLiteral("UIVersion"), QString());
        if (version == QLatin1String("MINI"))
            return false;
        if (version == QLatin1String("LARGE"))
            return true;
    }
    if (isInternalAlphaUser())
        return true;
    return readUserBool(QStringLiteral("UI_V4"), false);
}

void FeatureSettings::writeUserValue(const QString& key, const QString& value)
{
    if (_settings)
        _settings->writeText(key, value);
}

} // namespace client
