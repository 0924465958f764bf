// Module set-up of UPServer: the handler of each optional module the Base Unit configured, and the
// Base Unit's facts that end the set-up. Connection thread only.
//
// Adding a module handler: create it in the on<Module>ModuleAvailable slot below (look the module up
// with optionalModule(type, role)), keep it in a member declared in the "Module handlers" block of
// UPServer.h, and release it in clearModuleHandlers().
#include "upserver/UPServer.h"

#include "upserver/ContentViewControlImpl.h"
#include "upserver/UPBaseProtocolHandler.h"
#include "upserver/UPCompositorProtocolHandler.h"
#include "upserver/UPModerationProtocolHandler.h"
#include "upserver/streaming/UPSessionMedia.h"
#include "upserver/UPResourceProtocolHandler.h"
#include "upserver/UPResourceServerProtocolHandler.h"
#include "upserver/UPWhiteBoardProtocolHandler.h"
#include "upserver/HostRoleControl.h"
#include "upserver/UPHostFlowProtocolHandler.h"
#include "upserver/UPPointerProtocolHandler.h"
#include "upserver/RemoteControlAvailability.h"
#include "upserver/UPRemoteControlProtocolHandler.h"
#include "upserver/UPPlatform.h"

#include <lol/QtStream.h>
#include <lol/lol.h>
#include <screen/screen.h>
#include <unifiedprotocol/BaseModule.h>
#include <unifiedprotocol/ModerationModuleClient.h>
#include <unifiedprotocol/CompositorModuleClient.h>
#include <unifiedprotocol/Module.h>
#include <unifiedprotocol/ModuleType.h>
#include <unifiedprotocol/Protocol.h>
#include <unifiedprotocol/ResourceModuleClient.h>
#include <unifiedprotocol/ResourceModuleServer.h>
#include <unifiedprotocol/WhiteBoardModuleClient.h>
#include <hostflowmodule/HostFlowModuleClient.h>
#include <unifiedprotocol/PointerModuleClient.h>
#include <unifiedprotocol/RemoteControlModuleClient.h>

using namespace unifiedprotocol;

// Callers pass the result straight to dynamic_cast, which turns null into null, so their single
// null test covers a missing protocol, a module that was not configured and a module of another
// class.
Module* UPServer::optionalModule(int moduleType, int role) const
{
    return m_protocol ? m_protocol->getOptionalModule(moduleType, role) : nullptr;
}

// Calling this before any module was set up does no harm, since reset() on an empty pointer does
// nothing. The order of the steps matters: each handler goes while the base handler still exists.
void UPServer::clearModuleHandlers()
{
    // Handlers first, base handler last: they hold modules the base module's set-up made.
    releaseHostFeatureHandlers();
    // The control was given the compositor handler in onCompositorModuleAvailable, so it is told
    // to let go before this object drops its own reference. Otherwise it could go on working with
    // the handler of an ended connection.
    if (m_contentViewControl)
        m_contentViewControl->clearCompositorHandler();
    // This is a shared pointer that was also passed to the module and to the media's adapter. The
    // reset gives up this object's share only, and the handler is destroyed here only if nobody
    // else holds one.
    m_compositorHandler.reset();
    m_whiteBoardHandler.reset();
    m_resourceServerHandler.reset();
    m_resourceHandler.reset();
    m_moderationHandler.reset();
    m_baseHandler.reset();
}

// Starting point of the module set-up: the base handler made here signals the availability of the
// other modules, and each signal leads to one of the slots below. The protocol must exist by now,
// as it is used without a test. A new call replaces the base handler, and the connections of the
// old one end with it.
void UPServer::onBaseModuleAdded()
{
    m_baseHandler = std::make_unique<UPBaseProtocolHandler>(this, m_protocol->getBaseModule(), m_platform,
                                                            m_protocol.get());
    UPBaseProtocolHandler* handler = m_baseHandler.get();
    connect(handler, &UPBaseProtocolHandler::sgCompositorModuleAvailable, this, &UPServer::onCompositorModuleAvailable);
    connect(handler, &UPBaseProtocolHandler::sgResourceModuleAvailable, this, &UPServer::onResourceModuleAvailable);
    connect(handler, &UPBaseProtocolHandler::sgPointerModuleAvailable, this, &UPServer::onPointerModuleAvailable);
    connect(handler, &UPBaseProtocolHandler::sgWhiteBoardModuleAvailable, this, &UPServer::onWhiteBoardModuleAvailable);
    connect(handler, &UPBaseProtocolHandler::sgRemoteControlModuleAvailable, this,
            &UPServer::onRemoteControlModuleAvailable);
    connect(handler, &UPBaseProtocolHandler::sgBaseUnitNotificationReceived, this,
            &UPServer::onBaseUnitNotificationReceived);
    connect(handler, &UPBaseProtocolHandler::sgModerationModuleAvailable, this, &UPServer::onModerationModuleAvailable);
    connect(handler, &UPBaseProtocolHandler::sgRoomDockModuleAvailable, this, &UPServer::onRoomDockModuleAvailable);
    connect(handler, &UPBaseProtocolHandler::sgHostFlowModuleAvailable, this, &UPServer::onHostFlowModuleAvailable);
    // Connected signal to signal: UPServer only passes the result on and keeps nothing of it.
    connect(handler, &UPBaseProtocolHandler::sgModerationModuleNegotiated, this, &UPServer::sgModerationModuleNegotiated);
    attachAudioGrabberToBaseHandler();
    // The failure is handed to postForThisEngine, not handled in the connected lambda itself. A
    // direct call would run onModuleSetupFailed while the base handler is still in the middle of
    // emitting.
    connect(handler, &UPBaseProtocolHandler::sgModuleSetupFailed, this,
            [this] { postForThisEngine([this] { onModuleSetupFailed(); }); });
}

// The steps build on each other: the handler is created and registered with the module, its
// signals are connected, the content-view control and the media receive it, and only then is it
// announced to others. attachCompositorToMedia reads m_compositorHandler, so it must come after
// the assignment.
void UPServer::onCompositorModuleAvailable()
{
    LOL_DEBUG << "[UPServer::onCompositorModuleAvailable]";
    auto* module = dynamic_cast<CompositorModuleClient*>(optionalModule(MT_COMPOSITOR, MR_CLIENT));
    if (!module) {
        LOL_ERROR << "[UPServer::onCompositorModuleAvailable] compositor module not available";
        return;
    }
    // Set only once a module of the right class was found; the early return above leaves the flag
    // and any earlier handler as they were.
    m_compositorAvailable = true;
    m_compositorHandler = std::make_shared<UPCompositorProtocolHandler>(module);
    module->setEventListener(m_compositorHandler);
    UPCompositorProtocolHandler* handler = m_compositorHandler.get();
    connect(handler, &UPCompositorProtocolHandler::sgIsOnDisplay, this, &UPServer::onIsOnDisplay);
    // The handler reports this for each stream type, but only the content stream is passed on; for
    // another type the signal ends here. The take-back answer below is filtered in the same way.
    connect(handler, &UPCompositorProtocolHandler::sgTakenOffByReceiver, this,
            [this](upserver::StreamType type, QString reason) {
                if (type == upserver::Content)
                    emit sgContentTakenOffByRoom(reason);
            });
    connect(handler, &UPCompositorProtocolHandler::sgIsNotOnDisplay, this, &UPServer::onIsNotOnDisplay);
    connect(handler, &UPCompositorProtocolHandler::sgTakeBackAnswered, this, [this](upserver::StreamType type) {
        if (type == upserver::Content)
            emit sgContentTakeBackAnswered();
    });
    connect(handler, &UPCompositorProtocolHandler::sgKeysReceived, this, &UPServer::onKeysReceived);
    connect(handler, &UPCompositorProtocolHandler::sgAudioFormatsReceived, this, &UPServer::onAudioFormatsReceived);
    connect(handler, &UPCompositorProtocolHandler::numberOfDisplaysChanged, this, &UPServer::numberOfDisplaysChanged);
    connect(handler, &UPCompositorProtocolHandler::displayInfoReceived, this, &UPServer::displayInfoReceived);
    // The direct connection makes the lambda run inside the emit, so the flag is already current
    // when the emit returns. onBaseUnitNotificationReceived derives the number of streams from it,
    // and a queued delivery could arrive after that calculation and leave the count at 1.
    connect(handler, &UPCompositorProtocolHandler::multistreamAvailable, this,
            [this](bool available) { m_multistreamAvailable = available; }, Qt::DirectConnection);
    m_contentViewControl->setCompositorHandler(m_compositorHandler); // relays its content-view signals
    attachCompositorToMedia();
    // Emitted after the connections above and after the media has its adapter, so a directly
    // connected slot finds both in place. The user name is set only afterwards, so such a slot
    // must not count on it.
    emit sgCompositorProtocolHandlerCreated(handler);
    handler->setUserName(m_userName);
}

// A stream type that was never reported has no entry and counts as not on display. The lookup uses
// find because operator[] would insert an entry, which a const method cannot do.
bool UPServer::isOnDisplay(upserver::StreamType type) const
{
    const auto it = m_isOnDisplay.find(type);
    return it != m_isOnDisplay.end() && it->second;
}

// The flag is set before the media is told, so code that the media triggers from here and that
// asks isOnDisplay already gets the new answer. onIsNotOnDisplay keeps the same order.
void UPServer::onIsOnDisplay(upserver::StreamType type)
{
    LOL_DEBUG << "[UPServer::onIsOnDisplay] stream " << int(type);
    m_isOnDisplay[type] = true;
    // The stream strategy resumes grabbing and reports it (sgIsOnDisplay through the media).
    m_media->onIsOnDisplay(type);
}

// The entry is set to false, not erased; isOnDisplay gives the same answer for both. The error
// code is not kept here but goes on to the media, whose signal carries a code to the listeners of
// sgIsNotOnDisplay.
void UPServer::onIsNotOnDisplay(upserver::StreamType type, ErrorCodes errorCode)
{
    LOL_DEBUG << "[UPServer::onIsNotOnDisplay] stream " << int(type) << " code " << int(errorCode);
    m_isOnDisplay[type] = false;
    m_media->onIsNotOnDisplay(type, errorCode);
}

// The data-plane keys go to the grabbers once the stream strategy exists; never to a log.
void UPServer::onKeysReceived(QString encryptionKey, QString authenticationKey)
{
    LOL_DEBUG << "[UPServer::onKeysReceived]";
    // The media gets the keys before the content-view connection is started with the same pair.
    m_media->onKeysReceived(encryptionKey, authenticationKey);
    startContentViewConnection(encryptionKey, authenticationKey);
}

// Each call replaces the handler, so the media must be given the new one as well; without the last
// step it would go on with the handler it had before, or with none. The attach call reads the
// member and therefore has to follow the assignment.
void UPServer::onModerationModuleAvailable()
{
    LOL_DEBUG << "[UPServer::onModerationModuleAvailable]";
    // Made also for a missing module: the handler skips its requests then.
    auto* module = dynamic_cast<ModerationModuleClient*>(optionalModule(MT_MODERATION, MR_CLIENT));
    m_moderationHandler = std::make_shared<UPModerationProtocolHandler>(this, module);
    attachModerationToMedia();
}

// The two roles are checked separately, so a repeated call only fills what is still empty. If the
// first call finds just the client module and a second one finds both, the second makes the server
// handler and leaves the client handler alone.
void UPServer::onResourceModuleAvailable()
{
    // Each role's handler is made once per engine (clearModuleHandlers lets them go with it).
    if (!m_resourceHandler) {
        if (auto* module = dynamic_cast<ResourceModuleClient*>(optionalModule(MT_RESOURCE, MR_CLIENT)))
            m_resourceHandler = std::make_unique<UPResourceProtocolHandler>(this, module);
    }
    if (!m_resourceServerHandler) {
        if (auto* module = dynamic_cast<ResourceModuleServer*>(optionalModule(MT_RESOURCE, MR_SERVER))) {
            m_resourceServerHandler = std::make_unique<UPResourceServerProtocolHandler>(this, module);
            // Without a whiteboard handler the connection is left to onWhiteBoardModuleAvailable.
            // As this block runs only when the server handler is new, a repeated call cannot
            // connect the pair twice and deliver each segment double.
            if (m_whiteBoardHandler)
                connect(m_resourceServerHandler.get(), &UPResourceServerProtocolHandler::sgDataReceived,
                        m_whiteBoardHandler.get(), &UPWhiteBoardProtocolHandler::onDataReceived);
        }
    }
}

void UPServer::onPointerModuleAvailable()
{
    // The explicit reset is needed for this order: a plain assignment would construct the new
    // handler first and release the old one only afterwards.
    m_pointerHandler.reset(); // the old handler lets go of its module before the new one registers
    m_pointerHandler = std::make_shared<UPPointerProtocolHandler>(
        this, dynamic_cast<PointerModuleClient*>(optionalModule(MT_POINTER, MR_CLIENT)));
}

void UPServer::onWhiteBoardModuleAvailable()
{
    LOL_DEBUG << "[UPServer::onWhiteBoardModuleAvailable]";
    auto* module = dynamic_cast<WhiteBoardModuleClient*>(optionalModule(MT_WHITEBOARD, MR_CLIENT));
    // A replaced whiteboard handler takes its signal connections with it, so both connections
    // below are made again for the new one. The module may be null here; the handler's constructor
    // accepts that and then registers nowhere.
    m_whiteBoardHandler = std::make_unique<UPWhiteBoardProtocolHandler>(this, module, m_timers);
    // Resource first or whiteboard first: either order ends with the data connection made.
    if (m_resourceServerHandler)
        connect(m_resourceServerHandler.get(), &UPResourceServerProtocolHandler::sgDataReceived,
                m_whiteBoardHandler.get(), &UPWhiteBoardProtocolHandler::onDataReceived);
    connect(m_whiteBoardHandler.get(), &UPWhiteBoardProtocolHandler::sgFileAvailable, this, &UPServer::sgFileAvailable);
}

// A missing module ends the method before anything is replaced. Otherwise the old handler is
// released before its successor is built, and the availability watch is started again for the new
// module.
void UPServer::onRemoteControlModuleAvailable()
{
    LOL_DEBUG << "[UPServer::onRemoteControlModuleAvailable]";
    auto* module = dynamic_cast<RemoteControlModuleClient*>(optionalModule(MT_REMOTECONTROL, MR_CLIENT));
    if (!module) {
        LOL_DEBUG << "[UPServer::onRemoteControlModuleAvailable] RemoteControlModuleClient pointer is NULL";
        return;
    }
    m_remoteControlHandler.reset();
    // The handler gets a function, not the current value, so that it reads the pause state at the
    // moment it asks. A copied flag would stay as it was when the module became available.
    m_remoteControlHandler = std::make_shared<UPRemoteControlProtocolHandler>(
        this, module, [this] { return m_grabbingPaused.load(); });
    m_remoteControlHandler->registerListener();
    UPRemoteControlProtocolHandler* handler = m_remoteControlHandler.get();
    connect(handler, &UPRemoteControlProtocolHandler::sgShowNextSlide, this, &UPServer::sgShowNextSlide);
    connect(handler, &UPRemoteControlProtocolHandler::sgShowPreviousSlide, this, &UPServer::sgShowPreviousSlide);
    connect(handler, &UPRemoteControlProtocolHandler::sgTouchUpdated, this, &UPServer::sgTouchUpdated);
    watchRemoteControlAvailability();
}

// On a desktop captured through its portal the room's input needs the desktop's remote-desktop
// session: shares ask for it, and where it is not granted the room loses the remote-control module.
void UPServer::watchRemoteControlAvailability()
{
    // The old watcher goes first, also where the early return below follows, so that its hooks are
    // not left in use beside or in place of a new one.
    m_remoteControlAvailability.reset();
    if (!platform::screen::capturesThroughPortal())
        return;
    RemoteControlAvailability::Hooks hooks;
    // The protocol and the module are looked up when the hook runs, not when it is made, because
    // either may be gone by then. In that case there is nothing to close and the hook returns.
    hooks.tellRoom = [this] {
        BaseModule* base = m_protocol ? m_protocol->getBaseModule() : nullptr;
        if (!base || !optionalModule(MT_REMOTECONTROL, MR_CLIENT))
            return;
        ClosedModulesParams closed;
        // The map names the module type and the roles to close; only the client role of remote
        // control is listed, so the request names no other module.
        closed.optionalModules[MT_REMOTECONTROL] = {SRT_CLIENT};
        // A failed close is only logged. The exception must not leave the hook, since it would
        // then pass into the watcher that called it.
        try {
            base->closeModules(closed);
        } catch (const std::exception& e) {
            LOL_WARNING << "[UPServer::watchRemoteControlAvailability] the remote-control module could not be closed: "
                        << e.what();
        }
    };
    hooks.notify = [this](const QString& event) {
        if (m_media)
            m_media->onContentSourceEventNotifed(event);
    };
    m_remoteControlAvailability = std::make_unique<RemoteControlAvailability>(std::move(hooks));
    m_remoteControlAvailability->watch();
}

// Unlike the other modules, this one comes from the base handler as a shared pointer and not
// through optionalModule, so without a base handler there is no module either.
void UPServer::onHostFlowModuleAvailable()
{
    LOL_INFO << "[UPServer::onHostFlowModuleAvailable]";
    std::shared_ptr<hostflow::HostFlowModuleClient> module = m_baseHandler ? m_baseHandler->getHostFlowModule() : nullptr;
    if (!module) {
        LOL_ERROR << "[UPServer::onHostFlowModuleAvailable] hostflow module pointer is NULL";
        return;
    }
    m_hostFlowHandler = std::make_shared<UPHostFlowProtocolHandler>(this, module);
    // The role control, where there is one, receives the handler before the module may send events
    // to it. With the order reversed, a first event could arrive while the control does not know
    // the handler yet.
    if (const auto control = getHostRoleControl())
        control->setHostFlowHandler(m_hostFlowHandler);
    module->setEventListener(m_hostFlowHandler);
}

// Last step of a successful set-up: the facts about the Base Unit go out first, then the state is
// marked complete, and sgReadyToShare closes the sequence. After a set-up marked as spoiled none
// of this happens, so nobody is told that sharing is possible.
void UPServer::onBaseUnitNotificationReceived(QString baseUnitVersion, QString clientVersion,
                                              QString buttonFirmwareVersion, QString roomName,
                                              QString baseUnitSerialNumber, QString wiredIPAddress,
                                              QString accessPointIPAddress, QString clientModeIPAddress,
                                              bool sonicHandoffSupported, QString hardwareVersion)
{
    if (m_setupSpoiled) {
        LOL_WARNING << "[UPServer::onBaseUnitNotificationReceived] the set-up already failed; not ready";
        return;
    }
    // Two streams need all three conditions: the multistream flag from the compositor, the product
    // name and the hardware version. Both strings are compared exactly, so TK-9 with "2.0" and the
    // flag set gives 2, while "2.1", or the flag still false, gives 1.
    const bool twoStreamModel = m_productName == QLatin1String("TK-9") && hardwareVersion == QLatin1String("2.0");
    const int streams = m_multistreamAvailable && twoStreamModel ? 2 : 1;
    emit sgBaseUnitVersionNumberChanged(baseUnitVersion);
    emit sgVersionOfClientSoftwareOnBaseUnitChanged(clientVersion);
    emit sgVersionOfButtonFirmwareOnBaseUnitChanged(buttonFirmwareVersion);
    emit sgMeetingRoomNameChanged(roomName);
    // The media learns the count before the signal announces it, so a listener that reacts at once
    // meets media already set to that number.
    m_media->onBaseUnitInformation(streams);
    emit sgBaseUnitNumberOfStreamsChanged(streams);
    emit sgBaseUnitSerialNumberChanged(baseUnitSerialNumber);
    emit sgBaseUnitIPAddressesChanged(wiredIPAddress, accessPointIPAddress, clientModeIPAddress);
    emit sgSonicHandoffSupportChanged(sonicHandoffSupported);
    emit sgVersionOfHardwareChanged(hardwareVersion);
    // The set-up is complete: the connection counts as made.
    m_setupComplete = true;
    // The attempt data is cleared only here, after a complete set-up, so a later loss of the
    // connection starts counting from 0 again.
    m_attemptStartMs = -1;
    m_numberOfConnectionAttempts = 0;
    // Must stay last: a slot that starts a share directly from this signal relies on the stream
    // count and the completed state set above.
    emit sgReadyToShare();
}
