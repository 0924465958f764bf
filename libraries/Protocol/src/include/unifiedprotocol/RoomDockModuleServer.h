#pragma once

#include "unifiedprotocol/JsonRpcID.h"
#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/ModuleFrame.h"
#include "unifiedprotocol/ModuleVersionFlags.h"
#include "unifiedprotocol/RoomDockTypes.h"

#include <memory>

namespace unifiedprotocol {

// The receiver (Base Unit) half of module 10: answers "roomdock.startRoomDock" through a handle and
// reports peripherals, status and stops, writing only what the negotiated version's flags allow.
class RoomDockModuleServer : public Module {
public:
    class IncomingStartRoomDock {
    public:
        IncomingStartRoomDock(std::string csrRequest, RoomDockModuleServer* module, JsonRpcID id)
            : _csrRequest(std::move(csrRequest)), _module(module), _state(std::move(id)) {}
        const std::string& getCsrRequest() const { return _csrRequest; }
        const JsonRpcID& getId() const { return _state.getId(); }
        void sendReply(const roomdock::StartRoomDockReply& reply);
        void sendError(int code);

    private:
        std::string _csrRequest;
        RoomDockModuleServer* _module;
        IncomingRequestState _state;
    };

    class RoomDockModuleServerEventListener {
    public:
        virtual void startRoomDockRequestEvent(std::shared_ptr<IncomingStartRoomDock> request) = 0;
        virtual void stopRoomDockNotificationEvent() = 0;
        virtual void moduleDeletedEvent() = 0;
        virtual ~RoomDockModuleServerEventListener() = default;
    };

    RoomDockModuleServer(Platform* platform, Protocol* protocol, RoomDockFeatures features)
        : Module(platform, protocol), _features(features)
    {
    }
    ~RoomDockModuleServer() override;

    void handleResponse(const std::string&, const JsonRpcMessage&, UserData) override {}
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }

    void setEventListener(const std::shared_ptr<RoomDockModuleServerEventListener>& listener);
    std::shared_ptr<RoomDockModuleServerEventListener> getEventListener() const;
    void startRoomDockReply(IncomingStartRoomDock* request, const roomdock::StartRoomDockReply& reply);
    void roomDockStatusUpdateNotification(const roomdock::RoomDockStatus& status);
    void roomDockStoppedNotification(const std::string& reason);
    void roomDockUpdatePeripheralsNotification(const roomdock::PeripheralInfo& peripherals);
    void sendErrorMessage(int code, const std::string& message, const JsonRpcID& id);
    const RoomDockFeatures& getFeatures() const { return _features; }

private:
    void handleRequest(const JsonRpcMessage& message);
    void handleStartRoomDockRequest(const JsonRpcMessage& message);
    void handleNotification(const JsonRpcMessage& message);

    RoomDockFeatures _features;
    WeakListenerSlot<RoomDockModuleServerEventListener> _listener;
};

} // namespace unifiedprotocol
