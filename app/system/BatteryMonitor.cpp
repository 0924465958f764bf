#include "system/BatteryMonitor.h"

#include <battery/battery.h>
#include <lol/lol.h>

#include <QTimer>

BatteryMonitor::BatteryMonitor(std::unique_ptr<battery::PowerStatusSource> source)
    : mvTimer(new QTimer(this)), mvSource(source ? std::move(source) : make_battery())
{
    mvTimer->setInterval(mvCheckInterval);
    mvTimer->setSingleShot(false);
    connect(mvTimer, &QTimer::timeout, this, &BatteryMonitor::mpOnCheckBatteryStatus);
}

BatteryMonitor::~BatteryMonitor() = default;

void BatteryMonitor::mpSetCheckInterval(int milliseconds)
{
    if (milliseconds == mvCheckInterval)
        return;
    mvCheckInterval = milliseconds;
    mvTimer->setInterval(milliseconds);
}

void BatteryMonitor::mpStart()
{
    mvTimer->start();
    mpOnCheckBatteryStatus();
}

void BatteryMonitor::mfGetBatteryStatus(bool& pluggedIn, int& percentage, int& secondsLeft) const
{
    pluggedIn = mvPluggedIn;
    percentage = mvPercentage;
    secondsLeft = mvSecondsLeft;
}

void BatteryMonitor::mpOnCheckBatteryStatus()
{
    battery::PowerStatus status;
    // A failed read keeps the last seen values.
    if (!mvSource || !mvSource->read(status))
        return;
    if (status.pluggedIn == mvPluggedIn && status.percentage == mvPercentage && status.secondsLeft == mvSecondsLeft)
        return;
    mvPluggedIn = status.pluggedIn;
    mvPercentage = status.percentage;
    mvSecondsLeft = status.secondsLeft;
    lol::logf(lol::Debug, "Battery status: Plugged in: %s, Percentage: %d, Seconds left: %d",
              mvPluggedIn ? "yes" : "no", mvPercentage, mvSecondsLeft);
    // 255 (unknown charge) is never below a threshold in 0..100.
    if (!mvAlarmRaised && !mvPluggedIn && mvPercentage < mvAlarmThreshold) {
        mvAlarmRaised = true;
        emit sgAlarm(mvPercentage, mvSecondsLeft);
    }
    emit sgChanged();
}
