#pragma once

#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/ModuleFrame.h"
#include "unifiedprotocol/ModuleVersionFlags.h"
#include "unifiedprotocol/PeerText.h"
#include "unifiedprotocol/RoomDockTypes.h"

#include <memory>

namespace unifiedprotocol {

// The sender (client) half of module 10: asks for the room dock with a signing request and reads the
// certificates, peripherals and status the Base Unit reports. Flags: 1.6 peripherals, 1.7 status,
// 1.9 per-device detail, 1.12 mute. Weak listener form.
class RoomDockModuleClient : public Module {
public:
    class RoomDockModuleClientEventListener {
    public:
        virtual void startRoomDockReplyEvent(const roomdock::StartRoomDockReply& reply, UserData userData) = 0;
        virtual void roomDockStoppedEvent(const std::string& reason) = 0;
        virtual void roomDockUpdatePeripheralsEvent(const roomdock::PeripheralInfo& peripherals) = 0;
        virtual void roomDockStatusUpdateEvent(const roomdock::RoomDockStatus& status) = 0;
        virtual void moduleDeletedEvent() = 0;
        virtual ~RoomDockModuleClientEventListener() = default;
    };

    RoomDockModuleClient(Platform* platform, Protocol* protocol, RoomDockFeatures features)
        : Module(platform, protocol), _features(features)
    {
    }
    ~RoomDockModuleClient() override;

    void handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData) override;
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }

    void setEventListener(const std::shared_ptr<RoomDockModuleClientEventListener>& listener);
    std::shared_ptr<RoomDockModuleClientEventListener> getEventListener() const;
    // The text is sent as given; throws JsonError when the engine refuses the request.
    void startRoomDock(const std::string& csrRequest, UserData userData = 0);
    void stopRoomDockNotification();
    const RoomDockFeatures& getFeatures() const { return _features; }

private:
    void handleStartRoomDockReply(const JsonRpcMessage& message, UserData userData);
    void handleNotification(const JsonRpcMessage& message);

    RoomDockFeatures _features;
    WeakListenerSlot<RoomDockModuleClientEventListener> _listener;
    PeerCutLog _cuts; // limits of RoomDockLimits.h the peer ran into this session
};

} // namespace unifiedprotocol
