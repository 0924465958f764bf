#pragma once

#include <QObject>
#include <QString>

#include <lumaportalmodule/LumaportalClientEventListener.h>
#include <unifiedprotocol/BaseModule.h>
#include <unifiedprotocol/Version.h>

#include <memory>

class LumaportalModuleClient;
class UPServer;

namespace hostflow {
class HostFlowModuleClient;
}
namespace unifiedprotocol {
class Platform;
class Protocol;
}

// The session's partner of the base module: announces the client's capabilities, answers the Base
// Unit's by setting up modules (with the "lumaportal" and "hostflow" extension clients), reports
// each configured module and relays the Base Unit's product notification. Made anew for every base
// module; connection thread only.
class UPBaseProtocolHandler : public QObject,
                              public unifiedprotocol::BaseModule::BaseModuleEventListener,
                              public LumaportalClientEventListener {
    Q_OBJECT
public:
    static const unifiedprotocol::Version productModuleMaximumVersion;

    UPBaseProtocolHandler(UPServer* session, unifiedprotocol::BaseModule* baseModule,
                          std::shared_ptr<unifiedprotocol::Platform> platform, unifiedprotocol::Protocol* protocol);
    ~UPBaseProtocolHandler() override;

    std::shared_ptr<hostflow::HostFlowModuleClient> getHostFlowModule() const { return m_hostFlowModule; }

    // The client's capability record for a negotiated protocol version.
    static unifiedprotocol::Capability capabilityFor(unifiedprotocol::Version version);
    // The "lumaportal" version to request from the Base Unit's capability.
    static unifiedprotocol::Version productModuleVersion(const unifiedprotocol::Capability& peer);

    using BM = unifiedprotocol::BaseModule;
    void showMessageRequestEvent(std::shared_ptr<BM::IncomingShowMessage>) override {}
    void showMessageReplyEvent(unifiedprotocol::ProtocolError, int) override {}
    void capsNotificationEvent(const unifiedprotocol::Capability& peer) override;
    void setupModulesRequestEvent(std::shared_ptr<BM::IncomingSetupModules> request) override;
    void setupModulesReplyEvent(unifiedprotocol::ProtocolError error, int context) override;
    void modulesConfiguredEvent(std::vector<unifiedprotocol::OptionalModulesConfigParam> modules,
                                const unifiedprotocol::SupportedRoleTypes& role) override;
    void closedModulesNotificationEvent(const unifiedprotocol::ClosedModulesParams&, bool) override {}
    void moduleRemoved() override { m_baseModule = nullptr; }

    void baseUnitNotificationEvent(const BaseUnitNotificationParams& params) override;

signals:
    void sgCompositorModuleAvailable();
    void sgResourceModuleAvailable();
    void sgWhiteBoardModuleAvailable();
    void sgRemoteControlModuleAvailable();
    void sgPointerModuleAvailable();
    void sgModerationModuleAvailable();
    void sgLumaportalModuleAvailable();
    void sgModerationModuleNegotiated();
    void sgRoomDockModuleAvailable();
    void sgHostFlowModuleAvailable();
    void sgBaseUnitNotificationReceived(QString baseUnitVersion, QString clientVersion, QString buttonFirmwareVersion,
                                        QString roomName, QString baseUnitSerialNumber, QString wiredIPAddress,
                                        QString accessPointIPAddress, QString clientModeIPAddress,
                                        bool sonicHandoffSupported, QString hardwareVersion);
    void sgBaseUnitAudioAvailable(bool audioAvailable);
    // The Base Unit answered the module set-up with an error or with something else than "OK".
    void sgModuleSetupFailed();

private:
    UPServer* m_session;
    std::shared_ptr<unifiedprotocol::Platform> m_platform;
    unifiedprotocol::Protocol* m_protocol;
    unifiedprotocol::BaseModule* m_baseModule;
    std::unique_ptr<LumaportalModuleClient> m_productModule;
    std::shared_ptr<hostflow::HostFlowModuleClient> m_hostFlowModule;
};
