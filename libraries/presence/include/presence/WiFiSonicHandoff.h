#pragma once

#include <QJsonObject>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class PresenceClock;
struct BaseUnitCandidateRules;
namespace wlan {
struct Network;
}

// Decides from the signal strength of the surrounding Wi-Fi access points whether the user has
// walked out of the meeting room (exit detection) or come near a Base Unit's access point (enter
// detection). It does no Wi-Fi work: its owner hands it every scan, starts and stops detections and
// hears the progress through sgMotionStateChanged.
class WiFiSonicHandoff : public QObject {
    Q_OBJECT
public:
    enum State {
        Idle = 0,
        CalibrationSetup = 1,
        CalibrationSetupCompleted = 2,
        Calibrating = 3,
        Calibrated = 4,
        ExitMotionDetecting = 5,
        ExitMotionDetected = 6,
        ExitMotionDetectionTimeout = 7,
        EnterMotionDetecting = 8,
        EnterMotionDetected = 9,
        EnterMotionDetectionTimeout = 10,
    };
    Q_ENUM(State)

    // Answers whether a BSSID (twelve upper-case hex digits) belongs to a known Base Unit.
    using BaseUnitFilter = std::function<bool(const std::string& bssid)>;

    // Detection modes of start.
    static constexpr int kEnterMode = 0;
    static constexpr int kExitMode = 1;

    WiFiSonicHandoff();
    ~WiFiSonicHandoff() override;

    virtual void init(BaseUnitFilter filter) = 0;
    virtual void deinit() = 0;
    virtual void setParameters(const QJsonObject& parameters) = 0;
    virtual void setBaseUnitFilter(BaseUnitFilter filter) = 0;
    virtual bool start(int mode, const std::string& bssid) = 0;
    virtual QString accessPoint() = 0;
    virtual void stop() = 0;
    virtual void addScanResults(const std::vector<wlan::Network>& networks) = 0;
    virtual QString getLog() = 0;
    virtual void clearLog() = 0;
    virtual void setLogEnable(int maximumEntries) = 0;

    static const char* stateName(State state); // "Idle", "CalibrationSetup", ...; null for others

signals:
    // Emitted from the thread that runs the step, while the detector's mutex is held: a receiver
    // that calls back into the detector must be connected queued.
    void sgMotionStateChanged(WiFiSonicHandoff::State state);
};

struct WiFiSonicHandoffOptions {
    std::shared_ptr<const PresenceClock> clock;           // default: systemPresenceClock()
    std::shared_ptr<const BaseUnitCandidateRules> rules; // default: the built-in lists
    int tickIntervalMs = 2000;
};

std::unique_ptr<WiFiSonicHandoff> createWiFiSonicHandoff();
std::unique_ptr<WiFiSonicHandoff> createWiFiSonicHandoff(WiFiSonicHandoffOptions options);
