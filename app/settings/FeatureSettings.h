#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>

class ApplicationSettings;

namespace client {

// Which optional features and which user interface are in force: a built-in rollout table,
// the administrator's presets (installer store, read-only) and the user's switches (user store).
// Nothing is cached: every answer reads the stores at the time of the call. GUI thread.
class FeatureSettings : public QObject {
    Q_OBJECT
public:
    // What the answers depend on besides the stores; empty members take the running client's.
    struct Environment {
        QString buildVersion;                       // four dotted fields, or "UNSET"
        std::function<bool()> isButtonStartedClient; // a copy started from the Button
        std::function<QString()> cpuBrand;           // processor brand text
    };

    // settings may be null: user switches then read as their defaults and writes do nothing.
    FeatureSettings(QObject* parent, ApplicationSettings* settings, Environment environment = {});
    ~FeatureSettings() override;

    Q_INVOKABLE bool isUsageStatisticsAllowed() const;
    Q_INVOKABLE void setAllowUsageStatistics(bool enabled);
    Q_INVOKABLE bool isUsageStatisticsDisabledByAdmin() const;
    Q_INVOKABLE QString defaultMsiUIVersion() const;
    Q_INVOKABLE bool allowSwitchUI() const;
    Q_INVOKABLE bool isInternalAlphaUser() const;
    Q_INVOKABLE bool isCalendarIntegrationEnabled() const;
    Q_INVOKABLE void setCalendarIntegration(bool enabled);
    Q_INVOKABLE bool isCalendarIntegrationEnabledByAdmin() const;
    Q_INVOKABLE bool isCalendarIntegrationSupported() const;
    // Switched on (by the user, or explicitly by the administrator) but not supported only because
    // the processor brand names a virtual machine.
    bool isCalendarBlockedOnVirtualMachine() const;
    QString cpuBrand() const;
    Q_INVOKABLE bool shouldSendCalendarOnScreenEvent() const;
    Q_INVOKABLE void updateLastSendCalendarOnScreenEventDate();
    Q_INVOKABLE bool isCalendarReadMultiAccount() const;
    Q_INVOKABLE void setCalendarReadMultiAccount(bool enabled);
    Q_INVOKABLE bool isUltrasoundIntegrationEnabled() const;
    Q_INVOKABLE void setUltrasoundIntegration(bool enabled);
    Q_INVOKABLE void setNewUI(bool enabled);
    Q_INVOKABLE bool isNewUIGetStarted() const;
    Q_INVOKABLE void setNewUIGetStarted(bool started);
    Q_INVOKABLE void setNewUIGetStarted();
    Q_INVOKABLE bool hasHostFlowFeature() const { return true; }
    Q_INVOKABLE bool isHostFlowIntegrationEnabled() const;
    Q_INVOKABLE bool isPeripheralTakeoverSupported() const;
    Q_INVOKABLE bool isPeripheralInfoSupported() const;

    bool isFeatureEnabled(int featureIndex) const;
    bool isFeature0Enabled() const;
    bool isModelFeatureEnabled() const;
    bool isFeature4Enabled() const;
    bool isFeature5Enabled() const;
    void setFeature0Flag(bool detected);
    void setBaseunitInfo(const QString& productName, bool ultrawide);
    bool useNewUI() const;
    void writeUserValue(const QString& key, const QString& value);

signals:
    void usageStatisticsChanged();

private:
    bool readUserBool(const QString& key, bool fallback) const;
    QString readUserText(const QString& key, const QString& fallback) const;
    void writeUserBool(const QString& key, bool value);
    bool hasUserValue(const QString& key) const;
    QString readInstallerValue(const QString& key) const;
    bool hasInstallerValue(const QString& key) const;
    bool isButtonStartedClient() const;

    bool _multiDisplayDetected = false;
    std::map<int, int> _featureModes;
    QString _baseunitProductName;
    bool _isUltrawideDisplay = false;
    ApplicationSettings* _settings;
    Environment _environment;
};

} // namespace client
