#include "core/ClientCore.h"

#include "settings/AboutInfo.h"
#include "startup/AppTypeDetector.h"
#include "settings/ApplicationSettings.h"
#include "system/BatteryMonitor.h"
#include "startup/IClientApplication.h"
#include "core/PowerEventListener.h"
#include "system/UsbDeviceDetector.h"
#include "presence/UserPositionMonitor.h"
#include "connection/BaseUnitConnectionThread.h"
#include "connection/network/BaseUnitNetworkConnectionManager.h"
#include "discovery/DeviceFinder.h"
#include "discovery/IDeviceFinder.h"
#include "discovery/NullDeviceFinder.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSLocalCommunication.h"
#include "eds/EDSSystemInfo.h"
#include "eds/VirtualDisplaySetup.h"
#include "eds/WindowsSessionInfo.h"
#include "wlan/CreateWlanManager.h"
#include "wlan/NullWlanManager.h"
#include "wlan/WlanManagerProxy.h"

#include "content_source/grabkit/DisplayState.h"
#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QCoreApplication>
#include <QThread>
#include <QTimer>

namespace {
const char* const kClientVersion = "04.32.00.0013";
}

// The last bool is unnamed and has no effect. The default environment makes construct() create the
// real collaborators.
ClientCore::ClientCore(bool autoShow, bool usbAudio, std::shared_ptr<EDSLocalCommunication> localCommunication,
                       bool batteryMonitor, int batteryThreshold, bool)
    : ClientCore(autoShow, usbAudio, std::move(localCommunication), batteryMonitor, batteryThreshold,
                 ClientCoreEnvironment())
{
}

// The initialiser list only stores plain values; everything that can call back into this object
// waits for construct().
ClientCore::ClientCore(bool autoShow, bool usbAudio, std::shared_ptr<EDSLocalCommunication> localCommunication,
                       bool batteryMonitor, int batteryThreshold, ClientCoreEnvironment environment)
    : mpLocalCommunication(std::move(localCommunication)), mvAutoShow(autoShow), mvEnableUSBAudio(usbAudio),
      mvShowBatteryMonitor(batteryMonitor), mvBatteryThreshold(batteryThreshold)
{
    // Recorded before construct(), whose setters record too, so the creation stands first in
    // m_calls.
    record(QStringLiteral("create autoShow=%1 usbAudio=%2 batteryMonitor=%3 batteryThreshold=%4")
               .arg(autoShow)
               .arg(usbAudio)
               .arg(batteryMonitor)
               .arg(batteryThreshold));
    construct(std::move(environment));
}

// Takes the environment by value so that the objects it solely owns can be moved out. A field left
// empty or not positive mostly falls back to the real implementation. The order of steps matters:
// the time scale precedes the first scaled() call, the Wi-Fi proxy precedes the finder, and the
// position monitor needs both.
void ClientCore::construct(ClientCoreEnvironment environment)
{
    // Zero or a negative scale counts as 1.0, which is real time.
    m_timeScale = environment.timeScale > 0 ? environment.timeScale : 1.0;
    m_localPeerName = environment.localPeerName;
    // The fallback asks the detector anew at each call, and an injected function is likewise
    // called each time; no answer is cached here.
    m_isButtonApp = environment.isButtonApp ? environment.isButtonApp : [] { return apptypedetector::isButtonApp(); };
    m_isDesktopApp =
        environment.isDesktopApp ? environment.isDesktopApp : [] { return apptypedetector::isDesktopApp(); };

    // 1. Members, the about data and the power observer.
    mvUserName = edscommon::getUserName();
    info = std::make_unique<client::AboutInfo>(this);
    mpPowerEventListener = std::make_shared<client::PowerEventListener>();
    mpPowerEventObserver = environment.powerEventObserver ? std::move(environment.powerEventObserver)
                                                          : system_event::PowerEventObserver::create();
    mpSleepDelay = environment.sleepDelay ? std::move(environment.sleepDelay) : make_sleep_delay();

    // 2. The local peer.
    if (mpLocalCommunication)
        connect(mpLocalCommunication.get(), &EDSLocalCommunication::sgMessageReceivedFromOtherInstance, this,
                &ClientCore::mpOnMessageReceivedFromAnotherInstance);

    // 3. Processor share.
    const int processors =
        environment.processorCount > 0 ? environment.processorCount : QThread::idealThreadCount();
    // Four or more processors give 100, two or three give 70, one gives 30. Qt reports 1 when it
    // cannot detect the number, so an unknown machine gets the lowest share.
    mvMaximumCPULoad = processors >= 4 ? 100 : (processors >= 2 ? 70 : 30);
    LOL_DEBUG << "Setting maximum CPU usage to " << mvMaximumCPULoad << " because the CPU has " << processors
              << " cores.";

    // 4. The Button exit timer.
    mpExitTimer = new QTimer(this);
    mpExitTimer->setSingleShot(true);
    // 20 seconds in real time; a scale of 0.01 makes it 200 ms. The timer is only prepared here,
    // not started.
    mpExitTimer->setInterval(scaled(20000));
    // Only this road is the Button's removal; the window and the REST API call the exit directly.
    connect(mpExitTimer, &QTimer::timeout, this, [this] {
        // Set before the call, so the exit already sees the flag while it runs.
        mvExitForRemovedButton = true;
        mpOnExitFromApplication();
    });

    // 5. Wi-Fi: watch connection changes and scan every interface once.
    mpWlanManagerProxy = environment.wlanManagerProxy ? environment.wlanManagerProxy
                                                      : std::shared_ptr<client::WlanManagerProxy>(createWlanManagerProxy());
    // Connected before the scans below, so that a change reported during them already has a
    // receiver.
    connect(mpWlanManagerProxy.get(), &client::WlanManagerProxy::sgConnectionChanged, this,
            &ClientCore::mpOnWiFiConnectionChanged);
    for (const wlan::Interface& wlanInterface : mpWlanManagerProxy->interfaces())
        mpWlanManagerProxy->scan(wlanInterface.id);

    // 6., 7. Discovery and the user position monitor.
    mpDeviceFinder =
        environment.deviceFinder ? environment.deviceFinder : createDeviceFinder(mpWlanManagerProxy);
    UserPositionMonitor::Options presenceOptions;
    // The settings are looked up when asked for, not captured now, as the application may have
    // none yet or may be gone later. The caller has to expect null.
    presenceOptions.settings = []() -> ApplicationSettings* {
        IClientApplication* application = IClientApplication::instance();
        return application ? application->getApplicationSettings() : nullptr;
    };
    mpUserPositionMonitor = UserPositionMonitor::create(mpDeviceFinder, mpWlanManagerProxy, std::move(presenceOptions));
    // Signal to signal: the monitor's detections are passed on unchanged, and users of this class
    // need not know the monitor.
    connect(mpUserPositionMonitor.get(), &UserPositionMonitor::sgUserEnterMotionDetected, this,
            &ClientCore::sgUserEnterMotionDetected);
    connect(mpUserPositionMonitor.get(), &UserPositionMonitor::sgUserExitMotionDetected, this,
            &ClientCore::sgUserExitMotionDetected);

    // 8. The desktop layer remembers the display state once, after the virtual display driver of
    // this desktop (if it has one) is installed and what a killed client left is undone.
    try {
        edscommon::virtualdisplaysetup::install();
        (void)edscommon::desktopinterface::getDesktopConfiguration();
        edscommon::desktopinterface::storeDesktopState();
    } catch (const std::exception& error) {
        // A failure here does not stop construction. A throw from install() also skips the two
        // calls after it, so no desktop state is stored then.
        LOL_WARNING << "[ClientCore::ClientCore] desktop state: " << error.what();
    }

    // 9., 10. Connection progress and the periodic version lines.
    mpConnectionCheckTimer = new QTimer(this);
    // Prepared but not started here, unlike the logging timer below, which runs from now on once a
    // minute. Neither interval goes through scaled().
    mpConnectionCheckTimer->setInterval(100);
    connect(mpConnectionCheckTimer, &QTimer::timeout, this, &ClientCore::mpOnCheckGlobalConnection);
    mpLoggingTimer = new QTimer(this);
    mpLoggingTimer->setInterval(60000);
    connect(mpLoggingTimer, &QTimer::timeout, this, &ClientCore::mpAddInfoToLogging);
    mpLoggingTimer->start();

    // 12.-16. Session, setters without change, battery, Button, composition.
    mpConnectSessionInfo();
    mpSetConnectionMethod(NONE);
    // The name equals itself, so this call only leaves its record.
    mpSetUserName(mvUserName);
    mpCreateBatteryMonitor(std::move(environment.batteryStatus));
    // May be empty, so step 19 and the destructor test it for null. It has to be in place before
    // both the connecting call and step 19, which asks it for a Button.
    mpUsbDeviceDetector = std::move(environment.deviceDetector);
    mpConnectDeviceDetector();
    mpCheckCompositionEnabled();

    // 18. Network connections.
    mpInitBaseUnitNetworkConnectionManager(environment.managerTimers, environment.isReachableOverWiredEthernet);

    // 19. Soft Button.
    if ((!mpUsbDeviceDetector || !mpUsbDeviceDetector->isButtonPresent()) && isDesktopApp())
        mpInitSoftButton();

    // 20. Power events.
    mpPowerEventListener->setCallback(
        [this](system_event::PowerEventObserver::PowerEvent event) { mpOnPowerEvent(event); });
    // Added only after the callback is set, so no event can reach a listener without one. The
    // callback holds a bare this, which is why the destructor lets go of observer and listener
    // itself.
    mpPowerEventObserver->addListener(mpPowerEventListener);

    // 21. Settings.
    if (IClientApplication* application = IClientApplication::instance())
        if (ApplicationSettings* settings = application->getApplicationSettings())
            mvMicrophoneMinimalDelay = settings->getMicrophoneMinimalDelay();
}

// Releases by hand instead of leaving it to member order: first the detector and the battery
// monitor, then the connection, then the display driver the connection may have used, and the
// power observer near the end.
ClientCore::~ClientCore()
{
    LOL_DEBUG << "[ClientCore::~ClientCore]";
    // The room-dock record (step 1) belongs to the established connection, not built here yet.
    if (mpUsbDeviceDetector)
        mpUsbDeviceDetector->mpStop();
    mpUsbDeviceDetector.reset();
    mpBatteryMonitor.reset();
    mpClearBaseUnitConnection();
    // The connection restored the desktop; a virtual monitor still plugged goes with the driver.
    edscommon::virtualdisplaysetup::uninstall();
    if (mpDeviceFinder) {
        // The finder is a shared pointer that was also handed to others, so reset() may not
        // destroy it; the two stops end its work either way.
        mpDeviceFinder->stopDiscovery();
        mpDeviceFinder->stopScan();
        mpDeviceFinder.reset();
    }
    mvDisplayInfoList.clear();
    if (mpUserPositionMonitor) {
        mpUserPositionMonitor->stopAutoTestLeaveRoom();
        mpUserPositionMonitor.reset();
    }
    grabkit::restoreDesktopCompositionState();
    mvWiFiPassphrases.clear();
    mpLocalCommunication.reset();
    // The manager (a child) goes before the proxy it shares; the observer drops its hook first.
    delete mpNetworkConnectionManager;
    // Deleting a child takes it off its parent's list, so the QObject destructor will not delete
    // it again. Left to that destructor, it would outlive this class's members.
    mpNetworkConnectionManager = nullptr;
    mpPowerEventObserver.reset();
    mpPowerEventListener.reset();
}

// Cuts off fractions but never returns less than 1: 50 ms at a scale of 0.01 is 0.5, cut to 0,
// raised to 1. A QTimer interval of 0 would fire on every pass of the event loop.
int ClientCore::scaled(int milliseconds) const { return qMax(1, int(milliseconds * m_timeScale)); }

bool ClientCore::isButtonApp() const { return m_isButtonApp(); }
bool ClientCore::isDesktopApp() const { return m_isDesktopApp(); }

// Everything given to this method lands in the debug log as readable text, so secrets must not
// pass through it; mpSetPasscode leaves it out.
void ClientCore::record(const QString& call)
{
    m_calls << call;
    LOL_DEBUG << "[ClientCore] " << call;
}

QString ClientCore::mfGetClientVersion() { return QString::fromLatin1(kClientVersion); }

// The state's number is the index, so the table must keep the order of the enumeration, and a new
// state needs both an entry and a higher bound. 2 gives READYTOSHARE; -1 or 5 gives a null string.
QString ClientCore::applicationStateName(int state)
{
    static const char* const names[] = {"INACTIVE", "CONNECTINGWITHBASEUNIT", "READYTOSHARE", "SHARING",
                                        "AUTHENTICATIONFAILED"};
    return state >= 0 && state <= 4 ? QString::fromLatin1(names[state]) : QString();
}

QString ClientCore::mfGetApplicationState()
{
    LOL_DEBUG << "[ClientCore::mfGetApplicationState]";
    return applicationStateText(mvApplicationState);
}

// CONNECTINGWITHBASEUNIT and AUTHENTICATIONFAILED leave the scan as it was. Going from
// READYTOSHARE to SHARING calls mpStopScan a second time, so that has to be harmless. The signal
// comes last, when state and scan already agree.
void ClientCore::mpUpdateApplicationState(ApplicationState newState)
{
    if (newState == mvApplicationState)
        return;
    LOL_INFO << "[ClientCore::mpUpdateApplicationState] Application state changed from "
             << applicationStateName(mvApplicationState) << " to " << applicationStateName(newState) << ".";
    mvApplicationState = newState;
    if (newState == INACTIVE)
        mpStartScan();
    else if (newState == READYTOSHARE || newState == SHARING)
        mpStopScan();
    emit sgStateChanged();
}

// Null without a connection, whatever method is set; mfGetConnectionMethodText answers regardless
// and calls BUTTON "DONGLE".
QString ClientCore::mfGetConnectionMethodName() const
{
    if (!mvIsConnectedWithBaseUnit)
        return QString();
    switch (mvConnectionMethod) {
    case BUTTON: return QStringLiteral("Button");
    case NETWORK: return QStringLiteral("Network");
    case HYBRID: return QStringLiteral("Hybrid");
    default: return QStringLiteral("Unknown");
    }
}

QString ClientCore::mfGetConnectionMethodText() const
{
    switch (mvConnectionMethod) {
    case BUTTON: return QStringLiteral("DONGLE");
    case NETWORK: return QStringLiteral("NETWORK");
    case HYBRID: return QStringLiteral("HYBRID");
    default: return QStringLiteral("UNKNOWN");
    }
}

// HYBRID gives an empty name here, as does having no method.
QString ClientCore::mfGetNameConnection() const
{
    return mvConnectionMethod == BUTTON || mvConnectionMethod == NETWORK ? mvMeetingRoomName : QString();
}

// The number is an index, two below the generation it names: 0 is Gen2, 2 is Gen4, and 3 or -1 is
// Unknown.
QString ClientCore::mfGetButtonGenerationName(int generation)
{
    switch (generation) {
    case 0: return QStringLiteral("Gen2");
    case 1: return QStringLiteral("Gen3");
    case 2: return QStringLiteral("Gen4");
    default: return QStringLiteral("Unknown");
    }
}

std::shared_ptr<BaseunitListModel> ClientCore::mfGetBaseUnitList()
{
    return mpDeviceFinder ? mpDeviceFinder->baseunitListModel() : nullptr;
}

void ClientCore::mfGetBaseUnitAddress(QString& address, quint16& port)
{
    address = mvBaseUnitAddress;
    port = mvBaseUnitPort;
}

// The old connection is cleared while mvConnectionMethod still holds the method it was made with.
void ClientCore::mpSetConnectionMethod(int method)
{
    record(QStringLiteral("mpSetConnectionMethod %1").arg(method));
    if (method == mvConnectionMethod)
        return;
    mpClearBaseUnitConnection();
    mvConnectionMethod = method;
}

// A new name does not drop the connection; a running thread is told of it instead.
void ClientCore::mpSetUserName(const QString& name)
{
    record(QStringLiteral("mpSetUserName %1").arg(name));
    if (name == mvUserName)
        return;
    mvUserName = name;
    if (mpConnectionThread)
        mpConnectionThread->mpSetUserName(name);
}

// Only stored: a connection thread already running is not told.
void ClientCore::mpSetGStreamerSource(const QString& source)
{
    record(QStringLiteral("mpSetGStreamerSource %1").arg(source));
    mvGStreamerSource = source;
}

void ClientCore::mpSetAVSyncTestEnabled(bool enabled)
{
    record(QStringLiteral("mpSetAVSyncTestEnabled %1").arg(enabled));
    if (enabled == mvAVSyncTestEnabled)
        return;
    mvAVSyncTestEnabled = enabled;
    if (mpConnectionThread)
        mpConnectionThread->mpSetAVSyncTestEnabled(enabled);
}

void ClientCore::mpSetCodecStatisticsEnabled(bool enabled)
{
    record(QStringLiteral("mpSetCodecStatisticsEnabled %1").arg(enabled));
    if (enabled == mvEncoderStatistics)
        return;
    mvEncoderStatistics = enabled;
    // Both settings travel in one structure, so the second flag is sent along with its present
    // value to keep it from being reset.
    if (mpConnectionThread)
        mpConnectionThread->mpSetEncoderSettings(EDSEncoderSettings{mvEncoderStatistics, mvEncoderSecondFlag});
}

// A different port alone is enough to drop the connection. As with the method, clearing comes
// before the new values are stored.
void ClientCore::mpSetBaseUnitAddress(const QString& address, quint16 port)
{
    record(QStringLiteral("mpSetBaseUnitAddress %1 %2").arg(address).arg(port));
    if (address == mvBaseUnitAddress && port == mvBaseUnitPort)
        return;
    mpClearBaseUnitConnection();
    mvBaseUnitAddress = address;
    mvBaseUnitPort = port;
}

// Asks the desktop layer at each call; an exception counts as no support.
bool ClientCore::mfIsVirtualDesktopSupported() const
{
    try {
        return edscommon::desktopinterface::getDesktopConfiguration().extendedDesktopSupport;
    } catch (const std::exception& error) {
        LOL_WARNING << "[ClientCore::mfIsVirtualDesktopSupported] " << error.what();
        return false;
    }
}

void ClientCore::mpOnExtendedDesktopRefused(bool whileSharing)
{
    // The most specific reason wins: the last refusal, then the general unavailability, then a
    // fixed sentence.
    QString reason = edscommon::virtualdisplaysetup::lastRefusal();
    if (reason.isEmpty())
        reason = edscommon::virtualdisplaysetup::unavailableReason();
    LOL_WARNING << (whileSharing ? "Extended desktop refused while sharing: " : "Extended desktop refused when sharing: ")
                << (reason.isEmpty() ? QStringLiteral("the desktop layer could not extend the desktop") : reason);
    // The connection has switched its flag off; the window, this core and the next connection
    // agree with it.
    mvExtendedDesktopEnabled = false;
    emit extendedDesktopNotice(whileSharing ? ExtendedDesktopRefusedWhileSharing : ExtendedDesktopRefusedAtStart);
}

// Depends on the application state having left SHARING before an ending share reports false here;
// otherwise the user would get the switched-off notice. In READYTOSHARE, a change to false emits
// only the first signal.
void ClientCore::mpOnExtendedDesktopSharedChanged(bool shared)
{
    if (shared == mvExtendedDesktopShared)
        return;
    mvExtendedDesktopShared = shared;
    emit extendedDesktopSharedChanged();
    // Gone while the share goes on (switched off): the room shows the screen again. A share that
    // ends takes the extension with it and needs no word.
    if (!shared && mvApplicationState == SHARING)
        emit extendedDesktopNotice(ExtendedDesktopSwitchedOff);
}

void ClientCore::mpSetExtendedDesktopEnabled(bool enabled)
{
    // Remembers the request itself, so it is set even if the request is refused below, and
    // switching off does not clear it.
    if (enabled)
        mvExtendedDesktopWasEnabled = true;
    // Asked for where it cannot be had: the log says why, the user reads one sentence, and the
    // flag stays off, so that no share asks for it.
    if (enabled && !mfIsVirtualDesktopSupported()) {
        const QString reason = edscommon::virtualdisplaysetup::unavailableReason();
        LOL_WARNING << "Extended desktop refused: "
                    << (reason.isEmpty() ? QStringLiteral("the desktop layer reports no extended desktop support") : reason);
        namespace setup = edscommon::virtualdisplaysetup;
        // The first match decides: with the driver installed the notice is
        // ExtendedDesktopUnavailableHere, even on Wayland.
        emit extendedDesktopNotice(setup::installed()              ? ExtendedDesktopUnavailableHere
                                   : setup::unavailableOnWayland() ? ExtendedDesktopUnavailableOnWayland
                                                                   : ExtendedDesktopUnavailable);
        // No early return: the refusal goes on as a plain switching off, so a running thread is
        // told false too.
        enabled = false;
    }
    mvExtendedDesktopEnabled = enabled;
    if (mpConnectionThread)
        mpConnectionThread->setExtendedDesktopEnabled(enabled);
}

// The passphrase of a Wi-Fi prompt; kept in memory for the next direct connect, never logged.
void ClientCore::mpSetPasscode(const QString& passcode)
{
    mvPasscode = passcode;
    // Counts each call, so entering the same passphrase again can still be told from no entry.
    ++mvPasscodeSetCount;
}

// Asks the detector directly, so an isButtonApp function injected through ClientCoreEnvironment
// does not change the choice made here.
std::shared_ptr<client::IDeviceFinder> createDeviceFinder(std::shared_ptr<client::WlanManagerProxy> wlanManager)
{
    if (apptypedetector::isButtonApp())
        return std::make_shared<client::NullDeviceFinder>();
    DeviceFinderEnvironment environment;
    environment.radioIds = configuredBaseUnitRadioIds();
    return DeviceFinder::create(std::move(wlanManager), std::move(environment));
}

// Even a Button application gets a real proxy, around a manager that does nothing, so construct()
// can connect and loop over the interfaces without a special case.
std::unique_ptr<client::WlanManagerProxy> createWlanManagerProxy()
{
    if (apptypedetector::isButtonApp())
        return std::make_unique<client::WlanManagerProxy>(std::make_shared<client::NullWlanManager>());
    return std::make_unique<client::WlanManagerProxy>(std::shared_ptr<wlan::IWlanManager>(wlan::createWlanManager()));
}
