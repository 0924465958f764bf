#pragma once

#include "presence/WiFiSonicHandoff.h"

#include <QJsonArray>
#include <QPointer>

#include <atomic>
#include <cstdint>
#include <mutex>

class Calibrator;
class EnterDetector;
class ExitDetector;
class QTimer;

// The presence detector: a state machine stepped by a repeating timer (2000 ms in the client), one
// step per tick. Exit detection calibrates on the watched access point, then lets the exit detector
// judge every tick; enter detection asks the enter detector for strong Base Unit candidates and the
// owner's filter whether they are known. Threads: the timer and its tick live on the object's
// thread; every other operation may come from any thread. One non-recursive mutex guards all state
// but the log capacity (atomic); the calibrator's and detectors' own mutexes are always taken
// inside it.
class WiFiSonicHandoffImpl : public WiFiSonicHandoff {
    Q_OBJECT
public:
    static constexpr int kWindow = 7;
    static constexpr int kEnterWindow = 3;
    static constexpr std::int64_t kExitSilenceMs = 90000;
    static constexpr std::int64_t kEnterTimeoutMs = 180000;

    explicit WiFiSonicHandoffImpl(WiFiSonicHandoffOptions options = {});
    ~WiFiSonicHandoffImpl() override;

    void init(BaseUnitFilter filter) override;
    void deinit() override;
    void setParameters(const QJsonObject& parameters) override;
    void setBaseUnitFilter(BaseUnitFilter filter) override;
    bool start(int mode, const std::string& bssid) override;
    QString accessPoint() override;
    void stop() override;
    void addScanResults(const std::vector<wlan::Network>& networks) override;
    QString getLog() override;
    void clearLog() override;
    void setLogEnable(int maximumEntries) override;

    // Views for tests and diagnostics.
    State state();
    bool isTimerRunning() const; // on the object's thread
    struct Objects {
        bool calibrator = false;
        bool exitDetector = false;
        bool enterDetector = false;
    };
    Objects detectionObjects();

public slots:
    // The timer tick: one step, skipped when another thread holds the mutex.
    void onStateMonitorProcessTimeout();

private:
    // One step of the state machine from the current state; m_mutex held.
    void step(State requested);
    void stepCalibrationSetup(State requested, State& result);
    void stepCalibrating(State requested, State& result);
    void stepCalibrated();
    void stepExitMotionDetecting(State requested, State& result);
    void stepEnterMotionDetecting(State requested, State& result);
    void runTimer(bool run); // from any thread
    void appendLog(const wlan::Network& network);

    const std::shared_ptr<const PresenceClock> m_clock;
    const std::shared_ptr<const BaseUnitCandidateRules> m_rules;
    const int m_tickIntervalMs;

    std::mutex m_mutex;
    std::unique_ptr<Calibrator> m_calibrator;
    std::unique_ptr<ExitDetector> m_exitDetector;
    std::unique_ptr<EnterDetector> m_enterDetector;
    QJsonObject m_parameters;
    BaseUnitFilter m_filter;
    QString m_accessPoint;
    QPointer<QTimer> m_timer;
    State m_state = Idle;
    std::int64_t m_enterStartTime = 0; // monotonic
    std::atomic<int> m_logCapacity{0};
    QJsonArray m_log;
};
