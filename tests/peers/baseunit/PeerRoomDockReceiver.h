#pragma once

#include <unifiedprotocol/RoomDockModuleServer.h>

#include <memory>
#include <string>
#include <vector>

namespace baseunitpeer {

// The Base Unit's listener of the room-dock module (receiver half): records each signing request and
// answers it with the scripted reply; sends status, peripheral and stop notifications on demand.
// Held by shared ownership (the module keeps it weakly). Peer thread only.
class PeerRoomDockReceiver : public unifiedprotocol::RoomDockModuleServer::RoomDockModuleServerEventListener {
public:
    explicit PeerRoomDockReceiver(unifiedprotocol::RoomDockModuleServer* module) : m_module(module) {}

    // The answer to the next start requests; errorCode other than 0 answers with that error instead.
    void setReply(const unifiedprotocol::roomdock::StartRoomDockReply& reply) { m_reply = reply; }
    void setErrorCode(int code) { m_errorCode = code; }
    // Signs every later request with this CA (`openssl x509 -req`, SHA-256) and answers with the
    // signed certificate, the CA as root and all three peripherals connected. A request openssl
    // refuses is answered with error 1.
    void signWith(const std::string& caCertificateFile, const std::string& caKeyFile);
    const std::vector<std::string>& signedCertificates() const { return m_signed; }
    const std::vector<std::string>& csrRequests() const { return m_csrRequests; }
    int stopRequests() const { return m_stopRequests; }

    void sendStatus(const unifiedprotocol::roomdock::RoomDockStatus& status);
    void sendPeripherals(const unifiedprotocol::roomdock::PeripheralInfo& peripherals);
    void sendStopped(const std::string& reason);

    void startRoomDockRequestEvent(
        std::shared_ptr<unifiedprotocol::RoomDockModuleServer::IncomingStartRoomDock> request) override;
    void stopRoomDockNotificationEvent() override { ++m_stopRequests; }
    void moduleDeletedEvent() override { m_module = nullptr; }

private:
    unifiedprotocol::RoomDockModuleServer* m_module;
    unifiedprotocol::roomdock::StartRoomDockReply m_reply;
    int m_errorCode = 0;
    std::vector<std::string> m_csrRequests;
    int m_stopRequests = 0;
    std::string m_caCertificateFile;
    std::string m_caKeyFile;
    std::vector<std::string> m_signed;
};

} // namespace baseunitpeer
