#pragma once

#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/RemoteControlTypes.h"

#include <vector>

namespace unifiedprotocol {

// The receiver (Base Unit) half of module 8: sends presentation commands and touch lists. It calls its
// listener only from the destructor but refuses to send without one.
class RemoteControlModuleServer : public Module {
public:
    class RemoteControlModuleServerEventListener {
    public:
        virtual void moduleDeletedEvent() = 0;
        virtual ~RemoteControlModuleServerEventListener() = default;
    };

    RemoteControlModuleServer(Platform* platform, Protocol* protocol) : Module(platform, protocol) {}
    ~RemoteControlModuleServer() override;

    void handleResponse(const std::string&, const JsonRpcMessage&, UserData) override {}
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }

    // Both throw ListenerNotConfiguredError without a listener; the touch list throws
    // ParameterNotConfiguredError ("touchId") for an id 0, before anything is sent. A refused send is logged.
    virtual void sendPresentationNotification(const PresentationAction& action);
    virtual void sendTouchNotification(const std::vector<TouchNotificationParams>& touches);
    virtual void setEventListener(RemoteControlModuleServerEventListener* listener);
    virtual RemoteControlModuleServerEventListener* getEventListener() const { return _eventListener; }
    virtual void validateEventListener();

private:
    RemoteControlModuleServerEventListener* _eventListener = nullptr;
};

} // namespace unifiedprotocol
