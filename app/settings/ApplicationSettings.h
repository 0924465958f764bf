#pragma once

#include <registry/FileTrust.h>

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>

namespace content_source {
class Config;
}
namespace firewall {
class Firewall;
}
namespace SSLogger {
class SSUnit;
}

// The client's one gateway to its per-user settings (user store, read-write), the installer's
// presets (installer store, machine scope, read-only: an administrator's values from /etc/xdg, the
// installer's own TARGETDIR, MSIInstallationVersion, MSIInstallationMode from the package's part of
// the key in /usr/share) and the start-up entry, plus a few
// process-wide flags set from the command line. Every store access opens its own settings object
// for the call and drops it. GUI thread, except getLogMaxSizeKB (atomic, read by logging).
class ApplicationSettings : public QObject {
    Q_OBJECT
public:
    // firewall: the host firewall (default: the platform's); executablePath: the running
    // program ("" = the application's own path); machineTrust: which of the company's drop-ins count
    // (default: root's alone, registry/FileTrust.h).
    ApplicationSettings();
    explicit ApplicationSettings(std::unique_ptr<firewall::Firewall> firewall, const QString& executablePath = QString(),
                                 registry::FileTrust machineTrust = registry::FileTrust());
    ~ApplicationSettings() override;

    bool init();

    static QString clientStoreName() { return QStringLiteral("Lumaportal Client"); }
    static QString installerStoreName() { return QStringLiteral("Lumaportal Installer"); }
    // Registry path of the user store below HKEY_CURRENT_USER ("Software\<Org>\Lumaportal Client").
    static QString clientStoreKeyPath();
    static QString installerStoreKeyPath();
    // The company's files of the installer key this start reads, quoted, in the order read (a later
    // file's value counts), for the start-up log; or none, naming where it looked. Then the drop-ins
    // it skips, each with the reason.
    static QString installerFilesDescription(const registry::FileTrust& machineTrust = registry::FileTrust());
    // The start-up entry's executable name ("Lumaportal.exe" on the original platform).
    static QString executableName() { return QStringLiteral("lumaportal"); }

    bool isMinimizedApp() const { return _minimizedApp; }
    void setMinimizedApp(bool value) { _minimizedApp = value; }
    bool isHidden() const { return _hidden; }
    void setHidden(bool value) { _hidden = value; }
    bool isHelpImproveUE() const { return _helpImproveUE; }
    void setHelpImproveUE(bool value) { _helpImproveUE = value; }
    int getLogMaxSizeKB() const { return _logMaxSizeKB.load(); }
    void setLogMaxSizeKB(int value) { _logMaxSizeKB.exchange(value); }
    const QString& getLogFileName() const { return _filenameLog; }
    QString getPathUnpackApp() const { return _pathUnpackApp; }
    void setPathUnpackApp(const QString& path) { _pathUnpackApp = path; }
    const QString& getPathInstallApp() const { return _pathInstallApp; }
    bool isRunningFromInstall() const { return _runningFromInstall; }
    bool isLaunchAtStartup() const { return _launchStartup; }

    // Generic user-store access.
    QString readValue(const QString& key) const;
    QString readValue(const QString& key, const QString& fallback) const;
    bool readBool(const QString& key, bool fallback) const;
    int readInt(const QString& key) const;
    bool hasValue(const QString& key) const;
    void writeValue(const QString& key, const QVariant& value);
    void writeText(const QString& key, const QString& value);
    void writeBool(const QString& key, bool value);
    void writeInt(const QString& key, int value);

    // Installer-store access (read only).
    QString readInstallerValue(const QString& key) const;
    bool hasInstallerValue(const QString& key) const;

    QString getConsentPopUpHistory() const;
    void setConsentPopUpHistory(const QString& value);
    QString getDeviceId();
    bool getExitThresholdGain(const QString& networkId, float& gain) const;
    bool setExitThresholdGain(const QString& networkId, float gain);
    int getFirewallAlertCount() const;
    int incrementFirewallAlertCount();
    QString getCalendarShownEventSent() const;
    void setCalendarShownEventSent(const QString& value);
    QString getLastRatingDate() const;
    void setLastRatingDate(const QString& value);
    QString getHostFlowLayout() const;
    void setHostFlowLayout(const QString& value);
    float getMicrophoneMinimalDelay() const;
    QString getMsiInstallationMode() const;
    QString getMsiInstallationVersion() const;
    bool isMsiInstalled() const;
    QString getSharingHistory() const;
    void setSharingHistory(const QString& value);
    void setUserRating(const QString& value);
    QString getWhatsNewVersion() const;
    void setWhatsNewVersion(const QString& value);
    QVariantMap getWindowPositionInfo(int defaultScreenHeight) const;
    void setWindowPositionInfo(const QVariantMap& info);
    bool isNotified(const QString& feature) const;
    void setNotified(const QString& feature, bool notified);
    bool isPreRelease() const;
    int nextCorrelationId();
    const QString& getDataFolder();
    void setLaunchAtStartup(bool enabled);
    bool isFirewallNotificationEnabled() const;
    // Adds the flags; a debug unit also gets the paths. Always true.
    bool dumpState(SSLogger::SSUnit* unit) const;

private:
    QString readInstallPath() const;
    bool isRunningFromInstallPath() const;
    void initContentSourceConfig();

    bool _launchStartup = false;
    bool _minimizedApp = false;
    bool _hidden = false;
    QString _filenameLog = QStringLiteral("lumaportal.log");
    QString _pathUnpackApp;
    QString _pathInstallApp;
    QString _dataFolder;
    bool _helpImproveUE = false;
    std::atomic<int> _logMaxSizeKB{0};
    bool _runningFromInstall = false;
    std::unique_ptr<content_source::Config, std::function<void(content_source::Config*)>> _contentSourceConfig;
    QString _runValueName = QStringLiteral("Lumaportal");
    QString _installFolderSuffix = QStringLiteral("/Lumaportal/");
    std::unique_ptr<firewall::Firewall> _firewall;
    QString _executablePath;
    registry::FileTrust _machineTrust;
};
