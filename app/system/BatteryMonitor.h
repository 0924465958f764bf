#pragma once

#include <battery/battery.h>

#include <QObject>

#include <memory>

class QTimer;

// Polls the power status, logs every change, raises the low-battery alarm once in its life and
// reports changes for the client core's statistics. GUI thread.
class BatteryMonitor : public QObject {
    Q_OBJECT
public:
    // source: the platform's power status (make_battery() when none is given).
    explicit BatteryMonitor(std::unique_ptr<battery::PowerStatusSource> source = nullptr);
    ~BatteryMonitor() override;

    void mpSetAlarmThreshold(int percent) { mvAlarmThreshold = percent; }
    void mpSetCheckInterval(int milliseconds);
    int mfGetCheckInterval() const { return mvCheckInterval; }
    // Starts polling and checks once at once.
    void mpStart();
    void mfGetBatteryStatus(bool& pluggedIn, int& percentage, int& secondsLeft) const;

signals:
    void sgAlarm(int aPercentage, int aLifeTimeInSeconds);
    void sgChanged();

public slots:
    void mpOnCheckBatteryStatus();

private:
    QTimer* mvTimer;
    int mvAlarmThreshold = 20;
    bool mvPluggedIn = false;
    int mvPercentage = 0;
    int mvSecondsLeft = 0;
    int mvCheckInterval = 60000;
    bool mvAlarmRaised = false;
    std::unique_ptr<battery::PowerStatusSource> mvSource;
};
