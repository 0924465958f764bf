/*
 * Runs the module negotiation of one session and turns what comes of it into Qt signals. The
 * constructor registers for the base module's events and announces the client's capability. The
 * peer's own capability then creates the extension clients and sends the set-up request together
 * with the client notification. The reply to that request decides whether the extension modules
 * are reported as available, while the optional modules are reported one by one when their
 * configuration arrives. Exceptions from the outgoing calls are caught and logged here, so none of
 * them reaches the protocol library.
 */
#include "upserver/UPBaseProtocolHandler.h"
#include "upserver/UPServer.h"

#include <hostflowmodule/HostFlowModuleClient.h>
#include <lol/lol.h>
#include <lumaportalmodule/LumaportalModuleClient.h>
#include <lumaportalmodule/LumaportalParams.h>
#include <unifiedprotocol/Protocol.h>

#include <exception>

using namespace unifiedprotocol;

// The upper bound for both sides of the negotiation: capabilityFor offers minors up to this one
// and productModuleVersion caps its result to it, so raising it changes both.
const Version UPBaseProtocolHandler::productModuleMaximumVersion(1, 6);

// A null base module leaves the handler inert: no listener is registered and capsNotificationEvent
// returns at once. The listener is set before the capability goes out, so that an event provoked
// by the announcement already finds its receiver.
UPBaseProtocolHandler::UPBaseProtocolHandler(UPServer* session, BaseModule* baseModule,
                                             std::shared_ptr<Platform> platform, unifiedprotocol::Protocol* protocol)
    : m_session(session), m_platform(std::move(platform)), m_protocol(protocol), m_baseModule(baseModule)
{
    if (!m_baseModule)
        return;
    m_baseModule->setEventListener(this);
    try {
        m_baseModule->setCapability(capabilityFor(m_protocol->getVersion()));
    } catch (const std::exception& e) {
        LOL_DEBUG << "[UPBaseProtocolHandler::UPBaseProtocolHandler] Exception while setting capabilities: " << e.what();
    }
}

UPBaseProtocolHandler::~UPBaseProtocolHandler()
{
    // The base module may have been given another listener since, and that one must stay. After
    // moduleRemoved the pointer is null and the module is not touched at all.
    if (m_baseModule && m_baseModule->getEventListener() == this)
        m_baseModule->setEventListener(nullptr);
    if (m_productModule)
        m_productModule->setEventListener(nullptr);
}

// Builds the record by protocol version. For 1.0 it holds compositor, pointer, room dock and a
// client-only resource module; 1.1 adds whiteboard, moderation and the server role for resource;
// anything above 1.1 adds remote control as well. The two extension modules do not depend on the
// version.
Capability UPBaseProtocolHandler::capabilityFor(Version v)
{
    Capability c;
    const Version v10(1, 0), v11(1, 1);
    c.optionalModules.push_back({MT_COMPOSITOR, {SRT_CLIENT}});
    c.optionalModules.push_back({MT_POINTER, {SRT_CLIENT}});
    c.optionalModules.push_back({MT_ROOMDOCK, {SRT_CLIENT}});
    if (v > v10)
        c.optionalModules.push_back({MT_RESOURCE, {SRT_CLIENT, SRT_SERVER}});
    else
        c.optionalModules.push_back({MT_RESOURCE, {SRT_CLIENT}});
    if (v > v10) {
        c.optionalModules.push_back({MT_WHITEBOARD, {SRT_CLIENT}});
        c.optionalModules.push_back({MT_MODERATION, {SRT_CLIENT}});
    }
    if (v > v11)
        c.optionalModules.push_back({MT_REMOTECONTROL, {SRT_CLIENT}});
    ExtensionModuleCapability lumaportal;
    lumaportal.name = "lumaportal";
    lumaportal.roles = {SRT_CLIENT};
    // With a maximum of 1.6 this offers 1.0, 1.1, 1.2, 1.3, 1.5 and 1.6. Minor 4 is left out here
    // and replaced by 1.3 in productModuleVersion; the two places must agree.
    for (uint16_t minor = 0; minor <= productModuleMaximumVersion.minor; ++minor)
        if (minor != 4)
            lumaportal.versions.insert(Version(1, minor));
    c.extensionModules.push_back(lumaportal);
    ExtensionModuleCapability hostflow;
    hostflow.name = "hostflow";
    hostflow.roles = {SRT_CLIENT};
    hostflow.versions = {Version(1, 0)};
    c.extensionModules.push_back(hostflow);
    c.canShowMessages = false;
    c.canResumeSession = true;
    return c;
}

// Takes the highest version the peer lists, starting from 1.0, which is also the result when the
// peer has no such entry. A highest offer of 1.4 gives 1.3, and one of 1.9 is capped to 1.6.
Version UPBaseProtocolHandler::productModuleVersion(const Capability& peer)
{
    Version version(1, 0);
    for (const ExtensionModuleCapability& entry : peer.extensionModules)
        if (entry.name == "lumaportal")
            for (const Version& offered : entry.versions)
                if (offered > version)
                    version = offered;
    if (version == Version(1, 4))
        version = Version(1, 3);
    if (version > productModuleMaximumVersion)
        version = productModuleMaximumVersion;
    return version;
}

void UPBaseProtocolHandler::capsNotificationEvent(const Capability& peer)
{
    if (!m_baseModule)
        return;
    SetupModulesParams setup;
    for (const OptionalModuleCapability& entry : peer.optionalModules) {
        // Only modules this client can drive are requested; an unknown type in the peer's list is
        // dropped. Moderation is also signalled here, before the set-up request is sent,
        // separately from its availability in modulesConfiguredEvent.
        switch (entry.module) {
        case MT_COMPOSITOR:
        case MT_WHITEBOARD:
        case MT_RESOURCE:
        case MT_POINTER:
        case MT_REMOTECONTROL:
        case MT_ROOMDOCK: setup.optionalModules.insert(entry.module); break;
        case MT_MODERATION:
            setup.optionalModules.insert(entry.module);
            emit sgModerationModuleNegotiated();
            break;
        default: break;
        }
    }
    const Version version = productModuleVersion(peer);
    LOL_DEBUG << "[UPBaseProtocolHandler::capsNotificationEvent] lumaportal module version:" << version.major << "."
              << version.minor;
    // Created whether or not the peer lists the module. The set-up parameters carry raw pointers,
    // so the member has to own the client before its address goes into them.
    m_productModule = std::make_unique<LumaportalModuleClient>(m_platform.get(), m_protocol, version);
    m_productModule->setEventListener(this);
    setup.extensionModules.push_back({"lumaportal", version, m_productModule.get()});
    for (const ExtensionModuleCapability& entry : peer.extensionModules) {
        // Requested only when the peer offers it, and once even if it is listed twice. Whether
        // this pointer is set later decides if setupModulesReplyEvent reports the module.
        if (entry.name != "hostflow")
            continue;
        m_hostFlowModule = std::make_shared<hostflow::HostFlowModuleClient>(m_platform.get(), m_protocol, Version(1, 0));
        setup.extensionModules.push_back({"hostflow", Version(1, 0), m_hostFlowModule.get()});
        LOL_INFO << "[UPBaseProtocolHandler::capsNotificationEvent] hostflow module created";
        break;
    }
    try {
        // A failure here is only logged, and the client notification below is attempted all the
        // same.
        m_baseModule->setupModules(setup);
    } catch (const std::exception& e) {
        LOL_DEBUG << "[UPBaseProtocolHandler::capsNotificationEvent] Exception while setting up modules: " << e.what();
    }
    // The Button that carries the session (four empty texts on a network session).
    ClientNotificationParams button;
    if (m_session) {
        const UPServer::DongleProperties& properties = m_session->dongleProperties();
        button.buttonSerialNumber = properties.serialNumber.toStdString();
        button.buttonMACAddress = properties.macAddress.toStdString();
        button.buttonFirmwareVersion = properties.firmwareVersion.toStdString();
        button.buttonModel = properties.model.toStdString();
    }
    try {
        m_productModule->sendClientNotification(button);
    } catch (const std::exception& e) {
        LOL_DEBUG << "[UPBaseProtocolHandler::capsNotificationEvent] Exception while sending notification: " << e.what();
    }
}

void UPBaseProtocolHandler::setupModulesRequestEvent(std::shared_ptr<BM::IncomingSetupModules> request)
{
    try {
        request->sendReply();
    } catch (const std::exception& e) {
        LOL_ERROR << "[UPBaseProtocolHandler::setupModulesRequestEvent] Exception trying to reply to setup modules "
                     "request: "
                  << e.what();
    }
}

// On an error none of the availability signals is sent. On success the first one needs no check,
// because capsNotificationEvent creates that client for every peer.
void UPBaseProtocolHandler::setupModulesReplyEvent(ProtocolError error, int)
{
    if (error.set) {
        LOL_WARNING << "[UPBaseProtocolHandler::setupModulesReplyEvent] the Base Unit refused the module set-up, code "
                    << error.code;
        emit sgModuleSetupFailed();
        return;
    }
    emit sgLumaportalModuleAvailable();
    if (m_hostFlowModule) {
        LOL_DEBUG << "[UPBaseProtocolHandler::setupModulesReplyEvent] sgHostFlowModuleAvailable.";
        emit sgHostFlowModuleAvailable();
    }
}

void UPBaseProtocolHandler::modulesConfiguredEvent(std::vector<OptionalModulesConfigParam> modules,
                                                   const SupportedRoleTypes&)
{
    for (const OptionalModulesConfigParam& entry : modules) {
        switch (entry.module) {
        case MT_COMPOSITOR: emit sgCompositorModuleAvailable(); break;
        case MT_POINTER: emit sgPointerModuleAvailable(); break;
        case MT_MODERATION: emit sgModerationModuleAvailable(); break;
        case MT_RESOURCE: emit sgResourceModuleAvailable(); break;
        case MT_WHITEBOARD: emit sgWhiteBoardModuleAvailable(); break;
        case MT_REMOTECONTROL: emit sgRemoteControlModuleAvailable(); break;
        case MT_ROOMDOCK: emit sgRoomDockModuleAvailable(); break;
        default: break;
        }
    }
}

void UPBaseProtocolHandler::baseUnitNotificationEvent(const BaseUnitNotificationParams& p)
{
    LOL_DEBUG << "[UPBaseProtocolHandler::baseUnitNotificationEvent] baseUnitVersion=" << p.baseUnitVersion
              << " clientVersion=" << p.clientGen3Version << " buttonVersion=" << p.buttonFirmwareVersion
              << " roomName=" << p.roomName << " baseUnitSerialNb = " << p.baseUnitSerialNumber
              << " wiredIPAddress=" << p.wiredIPAddress << " accessPointIPAddress" << p.accessPointIPAddress
              << " clientModeIPAddress=" << p.clientModeIPAddress
              << " sonicHandoffSupported=" << (p.sonicHandoffSupported ? 1 : 0)
              << " hardwareVersion=" << p.hardwareVersion << " audioAvailable=" << (p.audioAvailable ? "true" : "false");
    // Decodes by length, as UTF-8, so a room name with non-ASCII characters arrives intact.
    auto q = [](const std::string& s) { return QString::fromUtf8(s.data(), int(s.size())); };
    emit sgBaseUnitNotificationReceived(q(p.baseUnitVersion), q(p.clientGen3Version), q(p.buttonFirmwareVersion),
                                        q(p.roomName), q(p.baseUnitSerialNumber), q(p.wiredIPAddress),
                                        q(p.accessPointIPAddress), q(p.clientModeIPAddress), p.sonicHandoffSupported,
                                        q(p.hardwareVersion));
    emit sgBaseUnitAudioAvailable(p.audioAvailable);
}
