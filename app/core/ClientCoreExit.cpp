// The local peer (a second start's channel) and the exit procedure every way of ending the
// client goes through. GUI thread.
#include "core/ClientCore.h"

#include "startup/IClientApplication.h"
#include "system/UsbDeviceDetector.h"
#include "presence/UserPositionMonitor.h"
#include "connection/network/BaseUnitNetworkConnectionManager.h"
#include "discovery/IDeviceFinder.h"
#include "eds/EDSLocalCommunication.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QCoreApplication>
#include <QTimer>

// Runs the local channel to another instance of the client and shuts the client down in stages. An
// "exit" message, obeyed in a Button copy, takes the share and the second content back first and
// reaches mpExit after a pause. mpExit then stops the network manager, discovery, detection and
// the connection before it schedules the end of the application. m_exitingEmitted is shared by
// repeated exit requests, so listeners hear of the exit once.
void ClientCore::mpConnectLocalPeer()
{
    if (!mvCurrentDesktopIsOriginalDesktop) {
        // The channel closes when its last owner lets go.
        mpLocalCommunication.reset();
        return;
    }
    if (mpLocalCommunication)
        return;
    mpLocalCommunication = std::make_shared<EDSLocalCommunication>(m_localPeerName);
    // Connected before the channel starts, so that a message arriving right after the start
    // already has its receiver.
    connect(mpLocalCommunication.get(), &EDSLocalCommunication::sgMessageReceivedFromOtherInstance, this,
            &ClientCore::mpOnMessageReceivedFromAnotherInstance);
    QLocalSocket::LocalSocketError error = QLocalSocket::UnknownSocketError;
    mpLocalCommunication->mpStartCommunication(0, &error);
}

void ClientCore::mpOnMessageReceivedFromAnotherInstance(const QString& acMessage)
{
    LOL_DEBUG << "Received message from local peer: <<" << acMessage << ">>";
    if (acMessage == QLatin1String("showStatus")) {
        if (IClientApplication* application = IClientApplication::instance())
            application->mpHandleCommand(QByteArrayLiteral("{\"-show\":\"1\"}"), true);
    } else if (acMessage == QLatin1String("exit")) {
        if (isButtonApp())
            mpExitFromCommand();
    }
}

void ClientCore::mpExitFromCommand()
{
    record(QStringLiteral("mpExitFromCommand"));
    LOL_DEBUG << "[ClientCore::mpExitFromCommand]";
    mpTakeBackShare();
    removeSecondContentFromDisplay();
    // The pause comes before mpExit clears the Base Unit connection, which leaves the two requests
    // above time to go out over it.
    QTimer::singleShot(scaled(1000), this, &ClientCore::mpExit);
}

void ClientCore::mpExit()
{
    record(QStringLiteral("mpExit"));
    LOL_INFO << "[ClientCore::mpExit]";
    // The old value is read before the flag is set; an mpExit entered again from one of the calls
    // below finds it true and emits nothing.
    const bool first = !m_exitingEmitted;
    m_exitingEmitted = true;
    mpUpdateApplicationState(INACTIVE);
    if (mpNetworkConnectionManager)
        mpNetworkConnectionManager->prepareExit();
    mvIsExiting = true;
    // Emitted once: a second exit request only repeats the clean-up, which finds it done.
    if (first)
        emit exiting();
    LOL_DEBUG << "Hiding user interface elements.";
    LOL_DEBUG << "Forcing user messages to disappear.";
    if (mpDeviceFinder)
        mpDeviceFinder->stopDiscovery();
    if (mpUsbDeviceDetector)
        mpUsbDeviceDetector->mpStop();
    if (mpUserPositionMonitor)
        mpUserPositionMonitor->stopAutoTestLeaveRoom();
    mpStopConnecting();
    mpClearBaseUnitConnection();
    // 3000 ms when the extended desktop was enabled, otherwise 100 ms, both passed through
    // scaled(). The timer's context is the application object, so the quit still comes if the core
    // is destroyed in the meantime.
    const int delay = mvExtendedDesktopWasEnabled ? 3000 : 100;
    QTimer::singleShot(scaled(delay), QCoreApplication::instance(), [] { QCoreApplication::quit(); });
}
