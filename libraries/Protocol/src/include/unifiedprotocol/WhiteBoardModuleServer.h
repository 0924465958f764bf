#pragma once

#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/WhiteBoardTypes.h"

#include <memory>
#include <vector>

namespace unifiedprotocol {

// The receiver (Base Unit) half of module 7: offers files and answers "whiteboard.startSendingFile" with
// the resource id under which the file is then pushed. Threads: the engine's thread only.
class WhiteBoardModuleServer : public Module {
public:
    class IncomingStartSendingFile {
    public:
        IncomingStartSendingFile(std::string fileID, WhiteBoardModuleServer* module, JsonRpcID id)
            : _fileID(std::move(fileID)), _module(module), _state(std::move(id))
        {
        }
        const std::string& getFileID() const { return _fileID; }
        const JsonRpcID& getId() const { return _state.getId(); }
        void sendReply(const std::string& resourceID);
        void sendError(int code);

    private:
        std::string _fileID;
        WhiteBoardModuleServer* _module;
        IncomingRequestState _state;
    };

    class WhiteBoardModuleServerEventListener {
    public:
        virtual void startSendingFileRequestEvent(std::shared_ptr<IncomingStartSendingFile> request) = 0;
        virtual void moduleDeletedEvent() = 0;
        virtual ~WhiteBoardModuleServerEventListener() = default;
    };

    WhiteBoardModuleServer(Platform* platform, Protocol* protocol) : Module(platform, protocol) {}
    ~WhiteBoardModuleServer() override;

    void handleResponse(const std::string&, const JsonRpcMessage&, UserData) override {}
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }

    virtual WhiteBoardModuleServerEventListener* getEventListener() const { return _eventListener; }
    virtual void unusedHook(int, int, int) {}
    virtual void sendErrorMessage(int code, const std::string& message, const JsonRpcID& id);
    virtual void sendFileAvailableNotification(const FileAvailableNotificationParams& params);
    virtual void sendFileRemovedNotification(const FileRemovedNotificationParams& params);
    virtual void startSendingFileReply(IncomingStartSendingFile* request, const std::string& resourceID);
    void setEventListener(WhiteBoardModuleServerEventListener* listener) { _eventListener = listener; }

protected:
    virtual void handleRequest(const JsonRpcMessage& message);
    virtual void handleStartSendingFileRequest(const JsonRpcMessage& message);

private:
    WhiteBoardModuleServerEventListener* _eventListener = nullptr;
};

} // namespace unifiedprotocol
