#include "connection/network/BaseUnitNetworkConnectionManager.h"

#include "connection/BaseUnitConnectionThread.h"
#include "connection/ConnectionMetaTypes.h"
#include "connection/SessionInterruption.h"
#include "clock/OneShotTimer.h"
#include "clock/QtTimerSource.h"
#include "wlan/WlanManagerProxy.h"

#include <platform_utils/WindowsHelpers.h>

#include <QSize>

#include <lol/QtStream.h>
#include <lol/lol.h>

namespace client {

namespace {
// The thread object's deleter: ends the connection and waits for its thread (Part of the
// thread's contract: never deleted directly).
void deleteConnectionThread(BaseUnitConnectionThread* thread)
{
    if (thread)
        thread->mpDelete(true);
}
} // namespace

BaseUnitNetworkConnectionManager::BaseUnitNetworkConnectionManager(std::shared_ptr<BaseunitListModel> baseunitListModel,
                                                                   std::shared_ptr<WlanManagerProxy> wlanManager,
                                                                   Environment environment)
    : m_baseunitListModel(std::move(baseunitListModel)), m_wlanManager(std::move(wlanManager)),
      m_timers(environment.timers ? std::move(environment.timers) : std::make_shared<QtTimerSource>()),
      m_isReachableOverWiredEthernet(std::move(environment.isReachableOverWiredEthernet))
{
    registerConnectionMetaTypes();
    qRegisterMetaType<std::string>("std::string");
    qRegisterMetaType<wlan::WiFiResultCode>("wlan::WiFiResultCode");
    if (!m_baseunitListModel)
        m_baseunitListModel = std::make_shared<BaseunitListModel>();
    if (!m_wlanManager)
        m_wlanManager = std::make_shared<WlanManagerProxy>(nullptr);
    if (!m_isReachableOverWiredEthernet)
        m_isReachableOverWiredEthernet = [](const QString& address) {
            return platform_utils::isReachableOverWiredEthernet(address.toStdString());
        };

    connect(this, &BaseUnitNetworkConnectionManager::waitForBaseunitIpResolved, this,
            &BaseUnitNetworkConnectionManager::onWaitForBaseunitIpResolved);
    connect(this, &BaseUnitNetworkConnectionManager::baseunitIpResolved, this,
            &BaseUnitNetworkConnectionManager::onBaseunitIpResolved);
    connect(m_wlanManager.get(), &WlanManagerProxy::sgConnectFailed, this,
            &BaseUnitNetworkConnectionManager::onWiFiConnectFail);

    m_connectionTimer = m_timers->createTimer();
    m_connectionTimer->setCallback([this] { onConnectionTimeOut(); });
    m_waitTimer = m_timers->createTimer();
    m_waitTimer->setCallback([this] { emitLater([this] { emit waitForBaseunitIpResolved(); }); });
    m_roundTimer = m_timers->createTimer();
    m_roundTimer->setCallback([this] { onResolveBaseunitIP(); });
    m_pollTimer = m_timers->createTimer();
    m_pollTimer->setCallback([this] {
        if (m_resolvePoll < kResolvePolls)
            resolvePoll();
        else
            resolveRoundEnded();
    });
}

BaseUnitNetworkConnectionManager::~BaseUnitNetworkConnectionManager()
{
    m_pollTimer.reset();
    m_roundTimer.reset();
    m_waitTimer.reset();
    m_connectionTimer.reset();
    releaseConnectionThread();
}

bool BaseUnitNetworkConnectionManager::isConnectionTimerActive() const
{
    return m_connectionTimer && m_connectionTimer->isActive();
}

bool BaseUnitNetworkConnectionManager::connectByName(const QString& name)
{
    LOL_INFO << "[BaseUnitNetworkConnectionManager::connectByName] baseunit = " << name;
    if (name.isEmpty()) {
        LOL_ERROR << "[BaseUnitNetworkConnectionManager::connectByName] Invalidate base unit name";
        return false;
    }
    BaseunitListModel::ItemPtr item = m_baseunitListModel->findByName(name);
    if (!item)
        item = m_baseunitListModel->findBySsid(name);
    if (item)
        connectToBaseUnit(item);
    else
        connectByIP(name);
    return true;
}

void BaseUnitNetworkConnectionManager::connectByIP(const QString& address)
{
    LOL_INFO << "[BaseUnitNetworkConnectionManager::connectByIP] baseunit = " << address;
    if (address.isEmpty()) {
        LOL_ERROR << "[BaseUnitNetworkConnectionManager::connectByIP] Invalidate IP";
        return;
    }
    ++m_request;
    m_targetName = address;
    m_targetSsid.clear();
    m_targetAddress = address;
    m_attemptCount = 0;
    createBaseUnitConnection(m_targetAddress);
}

void BaseUnitNetworkConnectionManager::connectToBaseUnit(const BaseunitListModel::ItemPtr& item)
{
    const QString current = currentWiFiSsid(*m_wlanManager);
    const bool wiredUsable = !item->wiredIP.isEmpty() && m_isReachableOverWiredEthernet(item->wiredIP);
    // An empty SSID names no network: without Wi-Fi the laptop is on no Base Unit's Wi-Fi, and a
    // Base Unit found over the wired network (no SSID announced) has no Wi-Fi to match or to join.
    const bool onWiFi = !current.isEmpty();
    const bool currentIsBaseUnitWiFi = onWiFi && m_baseunitListModel->findBySsid(current) != nullptr;
    const bool onTargetWiFi = onWiFi && current == item->ssid;
    const bool canJoinTargetWiFi = !item->ssid.isEmpty() && !m_wlanManager->interfaces().empty();

    ++m_request;
    m_targetName = item->meetingRoomName;
    m_targetSsid = item->ssid;
    m_originalSsid.clear();
    LOL_INFO << QStringLiteral("[BaseUnitNetworkConnectionManager::connectToBaseUnit] current WiFi: %1, target "
                               "baseunit: %2, wired IP: %3, client mode IP: %4")
                    .arg(current, item->meetingRoomName, item->wiredIP, item->clientModeIP);
    m_attemptCount = 0;

    auto connectTo = [this](const QString& address) {
        m_targetAddress = address;
        createBaseUnitConnection(m_targetAddress);
    };
    auto connectWired = [&] {
        LOL_INFO << "[BaseUnitNetworkConnectionManager::connectToBaseUnit] on network, connect to IP: " << item->wiredIP;
        connectTo(item->wiredIP);
    };
    // The addresses the Base Unit announced on the network, the wired one first.
    auto connectAnnounced = [&](const std::function<void()>& otherwise) {
        if (!item->wiredIP.isEmpty()) {
            // Kept: on an ordinary network the wired address is tried even when its route failed.
            connectWired();
        } else if (!item->clientModeIP.isEmpty()) {
            LOL_INFO << "[BaseUnitNetworkConnectionManager::connectToBaseUnit] connect to the baseunit's client mode IP: "
                     << item->clientModeIP;
            connectTo(item->clientModeIP);
        } else {
            otherwise();
        }
    };
    if (wiredUsable) {
        connectWired();
    } else if (onTargetWiFi) {
        const QString address = baseunitAddressFromWiFi(*m_wlanManager);
        LOL_INFO << QStringLiteral("[BaseUnitNetworkConnectionManager::connectToBaseUnit] on baseunit WiFi %1, "
                                   "connect to IP: %2")
                        .arg(current, address);
        if (address.isEmpty())
            failWithoutAddress();
        else
            connectTo(address);
    } else if ((onWiFi && !currentIsBaseUnitWiFi) || !canJoinTargetWiFi) {
        connectAnnounced([&] {
            if (canJoinTargetWiFi) {
                LOL_INFO << QStringLiteral("[BaseUnitNetworkConnectionManager::connectToBaseUnit] from \"%1\" switch "
                                           "to baseunit WiFi: %2")
                                .arg(current, item->ssid);
                emit askForWiFiSwitch(item->ssid);
            } else {
                failWithoutAddress();
            }
        });
    } else {
        LOL_INFO << "[BaseUnitNetworkConnectionManager::connectToBaseUnit] connect to baseunit WiFi: " << item->ssid;
        emit askForWiFiSwitch(item->ssid);
    }
}

void BaseUnitNetworkConnectionManager::failWithoutAddress()
{
    // Nothing to try: the request ends at once with its error, after connectByName has returned,
    // so that the caller's "connecting" state comes before the failure.
    LOL_WARNING << "[BaseUnitNetworkConnectionManager::connectToBaseUnit] no address of the baseunit is known; "
                   "connect failed";
    m_targetAddress.clear();
    const quint64 request = m_request;
    emitLater([this, request] {
        if (request == m_request) // not after a later request or a disconnect
            emit connectionError(QString::fromLatin1(kNoAddressError));
    });
}

void BaseUnitNetworkConnectionManager::createBaseUnitConnection(const QString& address)
{
    if (address.isEmpty()) {
        LOL_ERROR << "[BaseUnitNetworkConnectionManager::createBaseUnitConnection] Invalidate base unit IP";
        return;
    }
    ++m_attemptCount;
    m_established = false;
    if (m_attemptCount == 1)
        m_lastError.clear();
    LOL_INFO << QStringLiteral("[BaseUnitNetworkConnectionManager::createBaseUnitConnection] baseunit IP: %1, "
                               "attempt %2/%3")
                    .arg(address)
                    .arg(m_attemptCount)
                    .arg(kMaximumAttempts);
    releaseConnectionThread();
    emit connectingWithBaseunit();
    m_connectionThread.reset(
        new BaseUnitConnectionThread(2, address, kBaseUnitPort, m_protocolSettings.connectionSettings),
        deleteConnectionThread);
    // The end of a thread is reported whenever it comes, also after the thread was released.
    connect(m_connectionThread.get(), &QThread::finished, this, &BaseUnitNetworkConnectionManager::connectionThreadFinished);
    connectThreadSignals(m_connectionThread.get());
    m_connectionTimer->start(kAttemptTimeoutMs);
}

void BaseUnitNetworkConnectionManager::connectThreadSignals(BaseUnitConnectionThread* thread)
{
    // Every link checks that its thread is still the current one: a released thread (or one that
    // another owner still holds) never acts on a later attempt. releaseConnectionThread also cuts
    // the links, so this guard only covers what was already under way.
    auto current = [this, thread] { return m_connectionThread.get() == thread; };
    using T = BaseUnitConnectionThread;
    connect(thread, &T::sgConnectionInitialized, this, [this, current] {
        if (current())
            onConnectionInitialized();
    });
    connect(thread, &T::sgConnected, this, [this, current] {
        if (current())
            onBaseunitConnectionEstablished();
    });
    connect(thread, &T::sgDisconnected, this, [this, current](int errorCode) {
        if (current())
            onBaseUnitConnectionLost(errorCode);
    });
    connect(thread, &T::sgConnectionError, this, [this, current](QString error) {
        if (current())
            onConnectionError(error);
    });
    connect(
        thread, &T::sgAuthenticationAskForPasscode, this,
        [this, current](int pinType, int pinLength) {
            if (!current())
                return;
            m_attemptCount = 0;
            m_connectionTimer->stop();
            emit authenticationAskForPasscode(pinType, pinLength);
        },
        Qt::DirectConnection);
    connect(
        thread, &T::sgAuthenticationSucceeded, this,
        [this, current] {
            if (!current())
                return;
            m_attemptCount = 0;
            m_connectionTimer->stop();
            emit authenticationSucceeded();
        },
        Qt::DirectConnection);
    connect(
        thread, &T::sgAuthenticationFailed, this,
        [this, current](unifiedprotocol::ErrorCodes errorCode) {
            if (!current())
                return;
            m_attemptCount = 0;
            m_connectionTimer->stop();
            emit authenticationFailed(errorCode);
        },
        Qt::DirectConnection);
    connect(
        thread, &T::sgSessionInterruptionChanged, this,
        [this, current](int interruption) {
            if (current())
                emit sessionInterruptionChanged(interruption);
        },
        Qt::DirectConnection);
    connect(
        thread, &T::sgAuthenticationPasscodeExpired, this,
        [this, current] {
            if (!current())
                return;
            m_attemptCount = 0;
            m_connectionTimer->stop();
            m_lastError = QString::fromLatin1(kPasscodeExpiredError); // what the session's end then tells
            emit authenticationPasscodeExpired();
        },
        Qt::DirectConnection);
}

void BaseUnitNetworkConnectionManager::releaseConnectionThread()
{
    std::shared_ptr<BaseUnitConnectionThread> thread = std::move(m_connectionThread);
    m_connectionThread.reset();
    m_established = false;
    if (thread) {
        // Cut every link but the end of the thread, so that nothing it still sends (or sends while
        // another owner keeps it) reaches a later attempt.
        disconnect(thread.get(), nullptr, this, nullptr);
        connect(thread.get(), &QThread::finished, this, &BaseUnitNetworkConnectionManager::connectionThreadFinished);
    }
    thread.reset();
}

void BaseUnitNetworkConnectionManager::onConnectionInitialized()
{
    BaseUnitConnectionThread* thread = m_connectionThread.get();
    if (!thread)
        return;
    const ProtocolSettings& s = m_protocolSettings;
    thread->mpSetUserName(s.connectionSettings.userName);
    thread->mpSetMaximumCPULoad(s.connectionSettings.maximumCPULoad);
    thread->mpSetMaximumFrameRate(s.connectionSettings.maximumFrameRate);
    thread->mpSetSystemIsLocked(s.systemIsLocked);
    thread->mpSetCurrentDesktopIsOriginalDesktop(s.currentDesktopIsOriginalDesktop);
    thread->mpSetVideoJPEGQuality(s.videoJPEGQuality);
    thread->mpSetAVSyncTestEnabled(s.avSyncTestEnabled);
    thread->mpSetCodecType(s.codecType);
    thread->mpSetFrameRateControlEnabled(s.frameRateControlEnabled);
    thread->mpSetMaximumResolution(QSize(s.maximumResolutionWidth, s.maximumResolutionHeight));
    thread->mpSetSenderSideScalingEnabled(s.senderSideScalingEnabled);
    thread->mpSetEncoderSettings(s.encoderSettings);
    thread->mpSetCapturingEngineType(s.capturingEngineType);
}

void BaseUnitNetworkConnectionManager::onConnectionTimeOut()
{
    if (m_attemptCount <= kMaximumAttempts - 1) {
        LOL_WARNING << "[BaseUnitNetworkConnectionManager::onConnectionTimeOut] try to reconnect";
        createBaseUnitConnection(m_targetAddress);
        return;
    }
    giveUp("onConnectionTimeOut", QStringLiteral("Network connection timeout"));
}

void BaseUnitNetworkConnectionManager::onConnectionError(QString error)
{
    LOL_WARNING << "[BaseUnitNetworkConnectionManager::onConnectionError] error: " << error;
    if (m_established) {
        // A socket error of an established session (the Base Unit went away): the session resumes
        // or gives up and reports the loss through sgDisconnected. A new attempt here would drop
        // the thread the client core holds and hide the loss from it.
        LOL_INFO << "[BaseUnitNetworkConnectionManager::onConnectionError] session established, the connection "
                    "reports the loss";
        return;
    }
    // One attempt of the session failed; the session makes the next one itself, a second later,
    // and reports when it gives up. A new thread here would cut it short and make attempts
    // without a pause. The session is alive: the silence time-out starts over.
    m_lastError = error;
    if (m_connectionTimer->isActive())
        m_connectionTimer->start(kAttemptTimeoutMs);
}

void BaseUnitNetworkConnectionManager::giveUp(const char* method, const QString& error)
{
    // One outcome per request: whichever of time-out and error ends the last attempt stops the
    // timer and releases the thread, so the other can no longer follow.
    m_connectionTimer->stop();
    const QString current = currentWiFiSsid(*m_wlanManager);
    // The switch is offered only where there is a Wi-Fi to switch: an SSID and an adapter.
    if (current == m_targetSsid || m_targetSsid.isEmpty() || m_wlanManager->interfaces().empty()) {
        LOL_WARNING << "[BaseUnitNetworkConnectionManager::" << method << "] connect failed";
        releaseConnectionThread();
        emit connectionError(error);
    } else {
        LOL_WARNING << "[BaseUnitNetworkConnectionManager::" << method << "] ask for switching to the baseunit WiFi";
        releaseConnectionThread();
        emit askForWiFiSwitch(m_targetSsid);
    }
}

void BaseUnitNetworkConnectionManager::onBaseunitConnectionEstablished()
{
    LOL_INFO << "[BaseUnitNetworkConnectionManager::onBaseunitConnectionEstablished]";
    m_attemptCount = 0;
    m_connectionTimer->stop();
    m_established = true;
    QString name = m_targetName;
    if (name.isEmpty())
        name = m_targetSsid;
    if (name.isEmpty())
        name = m_targetAddress;
    emit baseunitConnectionEstablished(name, m_targetAddress);
}

void BaseUnitNetworkConnectionManager::onBaseUnitConnectionLost(int errorCode)
{
    if (!m_established && errorCode == 0) {
        // The session gave up before it was established, with no code to tell: the request has
        // failed, like after the last time-out.
        giveUp("onBaseUnitConnectionLost",
               m_lastError.isEmpty() ? QStringLiteral("Network connection failed") : m_lastError);
        return;
    }
    if (errorCode == unifiedprotocol::EC_USER_IS_LOCKED)
        LOL_WARNING << "[BaseUnitNetworkConnectionManager::onBaseUnitConnectionLost] Authentication failed, user locked "
                       "with errorcode "
                    << errorCode;
    else if (errorCode == unifiedprotocol::EC_UNDEFINED_AUTHENTICATION_ERROR)
        LOL_WARNING << "[BaseUnitNetworkConnectionManager::onBaseUnitConnectionLost] Authentication failed, passcode "
                       "error with errorcode "
                    << errorCode;
    else if (errorCode == client::kSessionEndedByRoom)
        LOL_WARNING << "[BaseUnitNetworkConnectionManager::onBaseUnitConnectionLost] the Base Unit ended the session "
                       "while it was resumed";
    else
        LOL_ERROR << "[BaseUnitNetworkConnectionManager::onBaseUnitConnectionLost] Clear Base Unit Connection, unknown "
                     "error with errorcode "
                  << errorCode;
    m_connectionTimer->stop(); // the request is over: no time-out may start a thread after it
    releaseConnectionThread();
    emit baseUnitConnectionLost(errorCode);
}

void BaseUnitNetworkConnectionManager::disconnectFromBaseUnit()
{
    LOL_INFO << "[BaseUnitNetworkConnectionManager::disconnectFromBaseUnit]";
    ++m_request;
    m_connectionTimer->stop();
    if (m_connectionThread) {
        releaseConnectionThread();
        restoreWiFi(false);
    }
}

void BaseUnitNetworkConnectionManager::prepareExit()
{
    releaseConnectionThread();
    restoreWiFi(true);
}

void BaseUnitNetworkConnectionManager::replyForAuthenticationPasscode(QString passcode)
{
    if (m_connectionThread)
        m_connectionThread->mpReplyForAuthenticationPasscode(passcode);
}

} // namespace client
