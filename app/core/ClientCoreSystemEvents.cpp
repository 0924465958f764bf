// Events from outside the Base Unit session: the Button and its link, the session (lock, logoff,
// console), the desktop, composition and battery (power: ClientCorePower.cpp). GUI thread; the
// detector and the session observer emit from their own threads, their signals arrive queued.
#include "core/ClientCore.h"

#include "system/ApplicationLoader.h"
#include "system/BatteryMonitor.h"
#include "system/UsbDeviceDetector.h"
#include "presence/UserPositionMonitor.h"
#include "connection/BaseUnitConnectionThread.h"
#include "discovery/IDeviceFinder.h"
#include "eds/DesktopInterface.h"
#include "eds/WindowsSessionInfo.h"
#include "wlan/WlanManagerProxy.h"

#include <composition/composition.h>
#include "content_source/grabkit/DisplayState.h"
#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QTimer>
#include <QVariant>

// Turns events of the computer into changes of the core's state and of the connection. Three
// sources are set up here: the device detector for the Button and desktop switches, the session
// observer for lock, login and console, and the battery monitor. Most handlers first store the new
// state in a member and then tell the connection thread if there is one, so the member stays right
// without a connection. Plugging in or removing the Button also changes the connection method,
// drops or makes connections and drives the exit timer. Detector and battery monitor are started
// only after their signals are connected.
void ClientCore::mpConnectDeviceDetector()
{
    if (!mpUsbDeviceDetector)
        mpUsbDeviceDetector = std::make_unique<UsbDeviceDetector>();
    mpUsbDeviceDetector->mpSetPollingInterval(1000);
    connect(mpUsbDeviceDetector.get(), &DeviceDetector::sgButtonRemoved, this, [this](bool) { mpOnButtonRemoved(); });
    connect(mpUsbDeviceDetector.get(), &UsbDeviceDetector::sgButtonInserted, this, &ClientCore::mpOnButtonInserted);
    connect(mpUsbDeviceDetector.get(), &DeviceDetector::sgNoLongerOnOriginalDesktop, this,
            &ClientCore::mpOnNoLongerOnOriginalDesktop);
    connect(mpUsbDeviceDetector.get(), &DeviceDetector::sgBackToOriginalDeskop, this,
            &ClientCore::mpOnBackToOriginalDeskop);
    mpUsbDeviceDetector->mpStart();
}

void ClientCore::mpConnectSessionInfo()
{
    // The core is the Qt parent and deletes the observer with itself. Each call would create
    // another observer and connect it as well, so this is meant to run once per core.
    mpSessionInfo = new WindowsSessionInfo(this);
    connect(mpSessionInfo, &WindowsSessionInfo::sgLocked, this, &ClientCore::mpOnSystemLocked);
    connect(mpSessionInfo, &WindowsSessionInfo::sgUnlocked, this, &ClientCore::mpOnSystemUnlocked);
    connect(mpSessionInfo, &WindowsSessionInfo::sgLoggedIn, this, &ClientCore::mpOnUserLoggedIn);
    connect(mpSessionInfo, &WindowsSessionInfo::sgLoggedOut, this, &ClientCore::mpOnUserLoggedOut);
    connect(mpSessionInfo, &WindowsSessionInfo::sgConsoleConnected, this, &ClientCore::mpOnConsoleConnected);
    connect(mpSessionInfo, &WindowsSessionInfo::sgConsoleDisconnected, this, &ClientCore::mpOnConsoleDisconnected);
    connect(mpSessionInfo, &WindowsSessionInfo::sgCompositionChanged, this, &ClientCore::mpOnCompositionChanged);
    connect(mpSessionInfo, &WindowsSessionInfo::sgDesktopConfigChanged, this, &ClientCore::mpOnDesktopConfigChanged);
    connect(mpSessionInfo, &WindowsSessionInfo::sgDeviceChanged, this, &ClientCore::mpOnDeviceChanged);
}

// Takes over the power source and passes it to the new monitor. The alarm is connected in either
// case, while the statistics of mpOnBatteryMonitorChanged run only if mvShowBatteryMonitor is set;
// the check interval is then six times shorter. Threshold and interval are set before mpStart, so
// the first check already uses them.
void ClientCore::mpCreateBatteryMonitor(std::unique_ptr<battery::PowerStatusSource> source)
{
    mpBatteryMonitor = std::make_unique<BatteryMonitor>(std::move(source));
    connect(mpBatteryMonitor.get(), &BatteryMonitor::sgAlarm, this, &ClientCore::mpOnBatteryMonitorAlarm);
    mpBatteryMonitor->mpSetAlarmThreshold(mvBatteryThreshold);
    if (mvShowBatteryMonitor) {
        connect(mpBatteryMonitor.get(), &BatteryMonitor::sgChanged, this, &ClientCore::mpOnBatteryMonitorChanged);
        mpBatteryMonitor->mpSetCheckInterval(10000);
        // Started only in this branch, which is why mpOnBatteryMonitorChanged asks isValid()
        // before it reads the elapsed time.
        mvBatteryTimer.start();
    } else {
        mpBatteryMonitor->mpSetCheckInterval(60000);
    }
    mpBatteryMonitor->mpStart();
}

void ClientCore::mpCheckCompositionEnabled()
{
    // The X11 counterpart of the composition query: a compositing manager owns _NET_WM_CM_S0.
    bool enabled = false;
    // The local value counts only when the query succeeds; after a failed query
    // mvCompositionEnabled keeps what it had.
    if (composition::isCompositionEnabled(enabled))
        mvCompositionEnabled = enabled;
    // The present state has to be saved before the call at the end of this method changes it.
    grabkit::saveDesktopCompositionState();
    const QByteArray text = qEnvironmentVariableIsSet("LUMAPORTAL_CAPTUREMOREBYDEFAULT")
                                ? qgetenv("LUMAPORTAL_CAPTUREMOREBYDEFAULT")
                                : QByteArray("1");
    // QVariant turns the text into a bool: "0" and "false" in any case give false, other non-empty
    // text gives true. With the variable unset the text is "1", so the setting is on by default.
    grabkit::setDesktopCompositionEnabled(QVariant(QString::fromLocal8Bit(text)).toBool());
}

void ClientCore::mpOnButtonInserted(const USBDeviceMetaData& deviceMetadata)
{
    LOL_INFO << "[ClientCore::mpOnButtonInserted]";
    // The timer was started by mpOnButtonRemoved. A Button that returns in time cancels the exit,
    // and the running application goes on with it.
    if (mpExitTimer->isActive()) {
        LOL_INFO << "Button is reconnected within 20 sec.";
        mpExitTimer->stop();
    }
    ApplicationLoader::loadCurrentApplication();
    LOL_INFO << "[ClientCore::mpOnButtonInserted] loadCurrentApplication";
    // Keeps only a connection that already runs over the Button. After a removal the method is
    // NONE, so the disconnect runs; with BUTTON it runs only if the Base Unit is connected without
    // the dongle. It must come before the method is set to BUTTON below, or the first test could
    // never be true.
    if (mvConnectionMethod != BUTTON || (mvIsConnectedWithBaseUnit && !mvIsConnectedWithDongle))
        mpSafeDisconnectFromBaseUnit();
    mvClientSessionName.clear();
    mvConnectionMethod = BUTTON;
    emit sgButtonInserted(mfGetButtonGenerationName(deviceMetadata.connectionType));
    mpConnectToBaseUnitOverDongle();
}

void ClientCore::mpOnButtonRemoved()
{
    LOL_INFO << "[ClientCore::mpOnButtonRemoved]";
    if (!isButtonApp()) {
        mpDeviceFinder->restartDiscovery();
    } else if (!mpExitTimer->isActive()) {
        LOL_INFO << "The Button is removed. The application will exit after 20 secs if not reconnected in the meantime.";
        mpExitTimer->start();
    }
    // Comes before the method is reset, so the disconnect still sees how the connection was made.
    mpSafeDisconnectFromBaseUnit();
    mvConnectionMethod = NONE;
    // A failed authentication belongs to the connection that just went and must not mark the next
    // one.
    mvAuthenticationFailed = false;
    emit sgButtonRemoved();
    if (isDesktopApp())
        mpInitSoftButton();
}

void ClientCore::mpOnExitFromApplication()
{
    LOL_INFO << "[ClientCore::mpOnExitFromApplication]";
    // Only a share in state 1 without a dongle takes the lighter way of being removed from the
    // display. State 2, a share just asked for, goes through the full disconnect, as does any
    // state with a dongle.
    if (mvIsConnectedWithDongle || mvOnDisplayState != 1) {
        // From here on mpOnDongleConnectionEstablished ignores a dongle that connects late, so no
        // new connection starts during the exit.
        mvIsExiting = true;
        if (mvExitForRemovedButton)
            LOL_INFO << "The Button is removed. The application will exit now.";
        else
            LOL_INFO << "[ClientCore::mpOnExitFromApplication] The application will exit now.";
        mpSafeDisconnectFromBaseUnit(); // takes back a share starting, or asked for a moment ago
    } else {
        mpRemoveFromDisplay();
    }
    removeSecondContentFromDisplay();
    // The exit is left to the event loop instead of being called here, which gives the requests
    // made above a moment to be handled.
    QTimer::singleShot(scaled(50), this, &ClientCore::mpExit);
}

void ClientCore::mpOnDongleConnectionBroken(bool aWasInitialized)
{
    LOL_ERROR << "[ClientCore::mpOnDongleConnectionBroken]";
    // A repeated report, or one without a dongle connection, stops here, so the signal and the
    // state change happen once per break.
    if (!mvIsConnectedWithDongle)
        return;
    LOL_ERROR << "The connection with the dongle is broken.";
    emit dongleConnectionBroken();
    mvIsConnectedWithDongle = false;
    mvIsConnectedWithBaseUnit = false;
    mpUpdateApplicationState(INACTIVE);
    if (aWasInitialized)
        LOL_DEBUG << "Hiding user interface elements.";
    // The argument tells that the connection is broken: true here, false in
    // mpOnDongleConnectionEstablished.
    if (mpUserPositionMonitor)
        mpUserPositionMonitor->onDongleConnectionChanged(true);
}

void ClientCore::mpOnDongleConnectionEstablished()
{
    if (mvIsExiting)
        return;
    LOL_INFO << "[ClientCore::mpOnDongleConnectionEstablished]";
    mvDongleDetected = true;
    mvIsConnectedWithDongle = true;
    mpStartGlobalConnectionTracking();
    if (mpUserPositionMonitor)
        mpUserPositionMonitor->onDongleConnectionChanged(false);
}

void ClientCore::mpOnButtonErrorStatusUpdate(int aButtonErrorStatus)
{
    // Shifts the known codes 0 to 5 to 1 to 6, so code 3 is stored as 4. Anything else, such as -1
    // or 6, is stored as 1 with a warning; since code 0 gives 1 as well, only the log tells the
    // two apart.
    if (aButtonErrorStatus >= 0 && aButtonErrorStatus <= 5) {
        mvButtonErrorStatus = aButtonErrorStatus + 1;
        return;
    }
    mvButtonErrorStatus = 1;
    LOL_WARNING << "[ClientCore::mpOnButtonErrorStatusUpdate] Unknown ButtonErrorStatus " << aButtonErrorStatus;
}

void ClientCore::mpOnSystemLocked()
{
    // Kept in the core too, because mpTellShareAsked announces no share request while the system
    // is locked.
    mvSystemIsLocked = true;
    if (mpConnectionThread)
        mpConnectionThread->mpSetSystemIsLocked(true);
}

void ClientCore::mpOnSystemUnlocked()
{
    mvSystemIsLocked = false;
    if (mpConnectionThread)
        mpConnectionThread->mpSetSystemIsLocked(false);
}

void ClientCore::mpOnUserLoggedIn() { mpOnSystemUnlocked(); }
// A logout counts as a lock and a login as an unlock, so the connection thread needs to know only
// one state.
void ClientCore::mpOnUserLoggedOut() { mpOnSystemLocked(); }

void ClientCore::mpOnConsoleConnected()
{
    mvConsoleIsConnected = true;
    mpCreateBaseunitConnectionOverDongle();
}

void ClientCore::mpOnConsoleDisconnected()
{
    mvConsoleIsConnected = false;
    mpClearBaseUnitConnection();
}

void ClientCore::mpOnNoLongerOnOriginalDesktop()
{
    mvCurrentDesktopIsOriginalDesktop = false;
    if (mpConnectionThread)
        mpConnectionThread->mpSetCurrentDesktopIsOriginalDesktop(false);
    // Called for both directions of a desktop switch, and after the flag is updated in the core
    // and in the thread.
    mpConnectLocalPeer();
}

void ClientCore::mpOnBackToOriginalDeskop()
{
    mvCurrentDesktopIsOriginalDesktop = true;
    if (mpConnectionThread)
        mpConnectionThread->mpSetCurrentDesktopIsOriginalDesktop(true);
    mpConnectLocalPeer();
}

void ClientCore::mpOnCompositionChanged(bool aEnabled)
{
    // A report that repeats the known state must not use up mvIgnoreNextCompositionSwitch, which
    // is meant for a real change.
    if (aEnabled == mvCompositionEnabled)
        return;
    mvCompositionEnabled = aEnabled;
    // One-shot: after mpSetCapturingEngineType(3) the first change only clears the flag, and the
    // second reaches the connection thread.
    if (mvIgnoreNextCompositionSwitch)
        mvIgnoreNextCompositionSwitch = false;
    else if (mpConnectionThread)
        mpConnectionThread->mpBackupComposition();
}

void ClientCore::mpOnDesktopConfigChanged()
{
    // A failed update is only logged. The connection thread and the receivers of the signal still
    // learn of the change.
    try {
        edscommon::desktopinterface::updateDesktopConfiguration();
    } catch (const std::exception& error) {
        LOL_WARNING << "[ClientCore::mpOnDesktopConfigChanged] " << error.what();
    }
    if (mpConnectionThread)
        mpConnectionThread->mpDesktopConfigurationChanged();
    emit sgDesktopConfigChanged();
}

void ClientCore::mpOnBatteryMonitorAlarm(int aPercentage, int)
{
    // The warning is shown on the room's display, so without a connection it is dropped and not
    // kept for later.
    if (!mpConnectionThread)
        return;
    // In "%1%" the first part is the place marker and the last sign is literal: 15 gives "15%
    // left."
    const QString text = tr("Your battery is low! %1% left.").arg(aPercentage);
    mpConnectionThread->mpShowMessageOnDisplay(mvUserName, text);
}

void ClientCore::mpOnBatteryMonitorChanged()
{
    bool pluggedIn = false;
    int percentage = 0;
    int secondsLeft = 0;
    mpBatteryMonitor->mfGetBatteryStatus(pluggedIn, percentage, secondsLeft);
    // Whole minutes, rounded down: 150000 ms gives 2. A timer that was never started gives 0.
    const int minutes = mvBatteryTimer.isValid() ? int(mvBatteryTimer.elapsed() / 60000) : 0;
    // Recorded once, while the value is still negative. Reaching the threshold exactly counts, so
    // 20 against a threshold of 20 stores the minutes, and later readings leave them alone.
    if (mvTimeToReachBatteryThreshold < 0 && mvBatteryThreshold >= percentage)
        mvTimeToReachBatteryThreshold = minutes;
    if (mvInitialBatteryPercentage == -1)
        mvInitialBatteryPercentage = percentage;
    LOL_DEBUG << "Battery statistics. Minutes since start: " << minutes
              << " m. Percentage at start: " << mvInitialBatteryPercentage << ". Percentage now: " << percentage << ".";
}
