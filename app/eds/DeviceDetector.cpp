#include "eds/DeviceDetector.h"

#include "eds/DesktopInterface.h"
#include "eds/EDSDesktop.h"

#include <lol/lol.h>

#include <chrono>

DeviceDetector::DeviceDetector(bool initialDesktopState, const QString& threadName)
    : EDSThread(threadName), mvDesktopState(initialDesktopState)
{
}

DeviceDetector::~DeviceDetector()
{
    mpStop();
}

void DeviceDetector::mpStart()
{
    mvStopRequest.store(false);
    start(QThread::InheritPriority);
}

void DeviceDetector::mpStop()
{
    {
        std::lock_guard<std::mutex> lock(mvSleepMutex);
        mvStopRequest.store(true);
    }
    mvSleep.notify_all();
    wait();
}

void DeviceDetector::pause(int milliseconds)
{
    std::unique_lock<std::mutex> lock(mvSleepMutex);
    mvSleep.wait_for(lock, std::chrono::milliseconds(milliseconds), [this] { return mvStopRequest.load(); });
}

void DeviceDetector::run()
{
    std::unique_ptr<edscommon::Desktop> desktop = edscommon::desktopinterface::createDesktop();
    auto* eds = dynamic_cast<EDSDesktop*>(desktop.get());
    while (!mvStopRequest.load()) {
        const bool onInput = desktop && desktop->mfIsOnInputDesktop();
        const bool screenSaver = eds && eds->mfIsScreenSaverRunning();
        if (screenSaver)
            LOL_DEBUG << "Screen saver is detected as running.";
        const bool state = onInput && !screenSaver;
        if (state != mvDesktopState) {
            mvDesktopState = state;
            if (state) {
                LOL_DEBUG << "The executable is running on the input desktop.";
                emit sgBackToOriginalDeskop();
            } else {
                LOL_DEBUG << "The executable is not running on the input desktop.";
                emit sgNoLongerOnOriginalDesktop();
            }
        }
        if (mvDesktopState) {
            mpDetectDevice();
            pause(mvPollingInterval.load());
        } else {
            pause(2000);
        }
    }
}
