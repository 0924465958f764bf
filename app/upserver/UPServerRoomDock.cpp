// Room-dock control of UPServer: the signing request at room-dock availability, the room-dock
// session's start with the Base Unit's certificate and the relays of newer Base Units. Connection
// thread only, but for the signing request, whose key is made on a worker thread.
#include "upserver/UPServer.h"

#include "connection/TrustAnchors.h"
#include "upserver/ChainCertificateFile.h"
#include "upserver/UPRoomDockProtocolHandler.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <unifiedprotocol/ModuleType.h>
#include <unifiedprotocol/Protocol.h>
#include <unifiedprotocol/RoomDockModuleClient.h>
#include <unifiedprotocol/Version.h>

static void initUpserverResources() { Q_INIT_RESOURCE(upserver); }

using namespace unifiedprotocol;

void UPServer::setRoomDockSession(std::unique_ptr<lpconference::RoomDockSession> session)
{
    if (m_csrWorker.joinable())
        m_csrWorker.join();
    m_roomDockSession = std::move(session);
}

void UPServer::onRoomDockModuleAvailable()
{
    LOL_DEBUG << "[UPServer::onRoomDockModuleAvailable]";
    auto* module = dynamic_cast<RoomDockModuleClient*>(optionalModule(MT_ROOMDOCK, MR_CLIENT));
    m_roomDockHandler = std::make_shared<upserver::UPRoomDockProtocolHandler>(this, module);
    upserver::UPRoomDockProtocolHandler* handler = m_roomDockHandler.get();
    connect(handler, &upserver::UPRoomDockProtocolHandler::roomdockReplyReceived, this,
            &UPServer::onRoomDockReplyReceived);
    connect(handler, &upserver::UPRoomDockProtocolHandler::stopRoomDockNotification, this,
            &UPServer::onStopRoomDockNotificationReceived);
    if (m_protocol && m_protocol->getVersion() >= Version(1, 7)) {
        connect(handler, &upserver::UPRoomDockProtocolHandler::roomDockInUseNotification, this,
                &UPServer::sgRoomDockStatusUpdate);
        connect(handler, &upserver::UPRoomDockProtocolHandler::peripheralInfoUpdated, this,
                &UPServer::peripheralInfoUpdated);
        connect(handler, &upserver::UPRoomDockProtocolHandler::roomDockStatusUpdated, this,
                &UPServer::roomDockStatusUpdated);
    }
    if (module)
        module->setEventListener(m_roomDockHandler);
    if (!m_roomDockSession)
        return;
    m_csrWantedBy = m_roomDockHandler;
    makeRoomDockRequest();
}

// One request is made at a time (the session keeps the key of the last one); a handler that asked
// meanwhile gets the next one when this one is collected.
void UPServer::makeRoomDockRequest()
{
    if (m_csrWorker.joinable() || !m_roomDockSession)
        return;
    std::weak_ptr<upserver::UPRoomDockProtocolHandler> madeFor = m_csrWantedBy;
    if (madeFor.expired())
        return;
    lpconference::RoomDockSession* session = m_roomDockSession.get();
    const std::string sessionID = m_sessionID.toUtf8().toStdString();
    // The destructor and setRoomDockSession join the worker, so the session and this object
    // outlive it; a delivery still queued when this object goes is dropped with its events.
    m_csrWorker = std::thread([this, session, sessionID, madeFor] {
        std::string csrRequest = session->createCsrRequest(sessionID);
        QMetaObject::invokeMethod(
            this, [this, csrRequest, madeFor] { onRoomDockRequestMade(csrRequest, madeFor); }, Qt::QueuedConnection);
    });
}

void UPServer::onRoomDockRequestMade(std::string csrRequest,
                                     std::weak_ptr<upserver::UPRoomDockProtocolHandler> madeFor)
{
    if (m_csrWorker.joinable())
        m_csrWorker.join();
    const auto handler = madeFor.lock();
    if (handler && handler == m_roomDockHandler && m_csrWantedBy.lock() == handler) {
        if (!csrRequest.empty() && m_connectionState.load() != Connected) {
            // Only the authentication may cross a resuming connection (anything else ends it): the
            // request goes once the session is back.
            LOL_INFO << "[UPServer::onRoomDockRequestMade] the session is being resumed: the room-dock request waits "
                        "for it";
            m_heldRoomDockRequest = std::move(csrRequest);
            return;
        }
        m_csrWantedBy.reset();
        if (!csrRequest.empty())
            handler->startRoomDock(csrRequest);
        return;
    }
    LOL_DEBUG << "[UPServer::onRoomDockRequestMade] the request was made for a room-dock module that is gone";
    makeRoomDockRequest();
}

void UPServer::sendHeldRoomDockRequest()
{
    if (m_heldRoomDockRequest.empty())
        return;
    const std::string request = std::move(m_heldRoomDockRequest);
    m_heldRoomDockRequest.clear();
    const auto handler = m_csrWantedBy.lock();
    if (!handler || handler != m_roomDockHandler)
        return;
    m_csrWantedBy.reset();
    handler->startRoomDock(request);
}

// The root CA the Base Unit sends is not used: the room dock's chain is the one the program carries or the
// deployment names (TrustAnchors::roomDockChainSource()).
void UPServer::onRoomDockReplyReceived(std::string /*rootCaCertificate*/, std::string certificate,
                                       lpconference::RoomDockSession::PeripheralInfo info)
{
    LOL_INFO << "[UPServer::onRoomDockCertificateReceived] roomdock session will start with received certificates";
    static const bool resources = [] {
        initUpserverResources();
        return true;
    }();
    (void)resources;
    if (!m_chainCertificateFile)
        m_chainCertificateFile = std::make_shared<upserver::ChainCertificateFile>();
    if (!m_chainCertificateFile->refresh(TrustAnchors::roomDockChainSource())) {
        LOL_ERROR << "[UPServer::onRoomDockCertificateReceived] the chain certificate could not be prepared; the "
                     "roomdock session is not started";
        return;
    }
    if (!m_roomDockSession)
        return;
    lpconference::RoomDockSession::Parameters parameters;
    parameters.host = m_baseUnitAddress.section(QLatin1Char(':'), 0, 0).toUtf8().toStdString();
    parameters.certificatePem = certificate;
    parameters.caCertificateFile = m_chainCertificateFile->fileName().toUtf8().toStdString();
    parameters.cameraDataObserver = [](const unsigned char*, uint64_t) {};
    m_roomDockSession->startSession(parameters, info);
}

void UPServer::onStopRoomDockNotificationReceived(std::string reason)
{
    LOL_INFO << "[UPServer::onStopRoomDockNotificationReceived] roomdock session stop request received with reason : "
             << reason;
}
