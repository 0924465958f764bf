#pragma once

#include "eds/EDSThread.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <mutex>

// Polls on its own thread while the process is on the input desktop (no lock screen, no screen
// saver): reports leaving and regaining it and calls the subclass's detection step every polling
// interval. mpStart/mpStop/mpSetPollingInterval/isButtonPresent are called from the GUI thread.
class DeviceDetector : public EDSThread {
    Q_OBJECT
public:
    DeviceDetector(bool initialDesktopState, const QString& threadName);
    ~DeviceDetector() override;

    bool isButtonPresent() const { return mvButtonPresent.load(); }
    void mpSetPollingInterval(int milliseconds) { mvPollingInterval.store(milliseconds); }
    int mfGetPollingInterval() const { return mvPollingInterval.load(); }
    void mpStart();
    // Sets the stop request and waits until the loop has ended (it wakes from its pause at once).
    void mpStop();

signals:
    void sgButtonRemoved(bool aKillClientImmediately);
    void sgNoLongerOnOriginalDesktop();
    void sgBackToOriginalDeskop();

protected:
    void run() override;
    // One detection step, on the detector's thread, only while on the input desktop.
    virtual void mpDetectDevice() = 0;
    void setButtonPresent(bool present) { mvButtonPresent.store(present); }

private:
    void pause(int milliseconds);

    std::atomic<bool> mvButtonPresent{false};
    bool mvDesktopState; // detector thread only (and the constructor)
    std::atomic<bool> mvStopRequest{false};
    std::atomic<int> mvPollingInterval{500};
    std::mutex mvSleepMutex;
    std::condition_variable mvSleep;
};
