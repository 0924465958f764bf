#pragma once

#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/PeerText.h"
#include "unifiedprotocol/WhiteBoardTypes.h"

#include <vector>

namespace unifiedprotocol {

// The sender half of module 7: receives the Base Unit's file offers and asks for a file, whose bytes
// then arrive through the resource module's receiver half. Threads: the engine's thread only.
class WhiteBoardModuleClient : public Module {
public:
    class WhiteBoardModuleClientEventListener {
    public:
        virtual void startSendingFileReplyEvent(const StartSendingFileReply& reply, UserData userData) = 0;
        virtual void moduleDeletedEvent() = 0;
        virtual ~WhiteBoardModuleClientEventListener() = default;
        virtual void fileAvailableNotificationEvent(const FileAvailableNotificationParams& params) = 0;
        virtual void fileRemovedNotificationEvent(const FileRemovedNotificationParams& params) = 0;
    };

    WhiteBoardModuleClient(Platform* platform, Protocol* protocol) : Module(platform, protocol) {}
    ~WhiteBoardModuleClient() override;

    void handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData) override;
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }

    virtual void setEventListener(WhiteBoardModuleClientEventListener* listener);
    virtual WhiteBoardModuleClientEventListener* getEventListener() const { return _eventListener; }
    virtual void startSendingFile(const std::string& fileID, UserData userData = 0);

protected:
    virtual void handleNotification(const JsonRpcMessage& message, const std::vector<char>& binary);
    virtual void handleRequest(const JsonRpcMessage& message, const std::vector<char>& binary);
    virtual void handleStartSendingFileReply(const JsonRpcMessage& message) { handleStartSendingFileReply(message, 0); }
    virtual void handleStartSendingFileReply(const JsonRpcMessage& message, UserData userData);
    virtual void validateEventListener();
    virtual void handleFileAvailableNotification(const JsonRpcMessage& message);
    virtual void handleFileRemovedNotification(const JsonRpcMessage& message);

private:
    bool acceptId(const std::string& id, const char* what);

    WhiteBoardModuleClientEventListener* _eventListener = nullptr;
    PeerCutLog _cuts; // limits of WhiteBoardLimits.h the peer ran into this session
};

} // namespace unifiedprotocol
