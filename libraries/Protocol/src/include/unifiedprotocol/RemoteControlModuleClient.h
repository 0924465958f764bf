#pragma once

#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/PeerText.h"
#include "unifiedprotocol/RemoteControlTypes.h"

#include <vector>

namespace unifiedprotocol {

// The sender (client) half of module 8: receives presentation commands and touch lists from the
// Base Unit. Plain listener form: the pointer is not owned and must outlive the half or be unset.
class RemoteControlModuleClient : public Module {
public:
    class RemoteControlModuleClientEventListener {
    public:
        virtual void moduleDeletedEvent() = 0;
        virtual ~RemoteControlModuleClientEventListener() = default;
        virtual void presentationNotificationEvent(const PresentationAction& action) = 0;
        virtual void touchNotificationEvent(const std::vector<TouchNotificationParams>& touches) = 0;
    };

    RemoteControlModuleClient(Platform* platform, Protocol* protocol) : Module(platform, protocol) {}
    ~RemoteControlModuleClient() override;

    void handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData) override;
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }

    virtual void setEventListener(RemoteControlModuleClientEventListener* listener);
    virtual RemoteControlModuleClientEventListener* getEventListener() const { return _eventListener; }
    // Throws ListenerNotConfiguredError when none is set.
    virtual void validateEventListener();

protected:
    virtual void handlePresentationNotification(const JsonRpcMessage& message);
    virtual void handleTouchNotification(const JsonRpcMessage& message);
    virtual void handleNotification(const JsonRpcMessage& message);

private:
    RemoteControlModuleClientEventListener* _eventListener = nullptr;
    PeerCutLog _cuts; // limits of PointerLimits.h the peer ran into this session
};

} // namespace unifiedprotocol
