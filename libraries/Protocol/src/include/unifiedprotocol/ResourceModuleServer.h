#pragma once

#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/PeerText.h"
#include "unifiedprotocol/RecentIds.h"
#include "unifiedprotocol/ResourceTypes.h"
#include "unifiedprotocol/WhiteBoardLimits.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace unifiedprotocol {

// The receiver half of module 4: takes "resource.addResource" segments, buffers a resource whole or
// hands each segment to the application, acknowledges every segment, announces the buffering
// capability and reports removals. Incoming sizes are checked against the announced capability before
// anything is allocated. A resource without a segment for whiteboardlimits::kStalledTransferMs is
// given up as a failed addition (one log line), which frees its slot. Threads: the engine's thread
// only; no locks.
class ResourceModuleServer : public Module {
public:
    class RemoveResourceRequest {
    public:
        RemoveResourceRequest(std::string resourceID, ResourceModuleServer* module, JsonRpcID id)
            : _resourceID(std::move(resourceID)), _module(module), _state(std::move(id))
        {
        }
        const std::string& getResourceID() const { return _resourceID; }
        const JsonRpcID& getId() const { return _state.getId(); }
        void sendReply();
        void sendError(int code);

    private:
        std::string _resourceID;
        ResourceModuleServer* _module;
        IncomingRequestState _state;
    };

    class RemoveAllResourcesRequest {
    public:
        RemoveAllResourcesRequest(ResourceModuleServer* module, JsonRpcID id) : _module(module), _state(std::move(id)) {}
        const JsonRpcID& getId() const { return _state.getId(); }
        void sendReply();
        void sendError(int code);

    private:
        ResourceModuleServer* _module;
        IncomingRequestState _state;
    };

    class ResourceModuleServerEventListener {
    public:
        virtual void unusedEvent(int) {}
        // The first segment of a new resource: accept or refuse, and choose segment-by-segment delivery.
        virtual void addResourceEvent(const ResourceTransfer& transfer, uint32_t totalSize, bool& accept,
                                      bool& deliverSegments, uint32_t& errorCode, std::string& errorMessage) = 0;
        virtual void resourceSegmentEvent(const ResourceTransfer& transfer, uint32_t totalSize, uint32_t nrOfSegments,
                                          uint32_t segment, const std::vector<char>& bytes, uint32_t offset) = 0;
        // Valid only during the call.
        virtual void bufferedResourceEvent(const ResourceTransfer& transfer, const std::vector<char>& bytes) = 0;
        virtual void removeAllResourcesRequestEvent(std::shared_ptr<RemoveAllResourcesRequest> request) = 0;
        virtual void removeResourceRequestEvent(std::shared_ptr<RemoveResourceRequest> request) = 0;
        virtual void resourceRemovedEvent(const ResourceRemovedInfo& info) = 0;
        virtual void moduleDeletedEvent() = 0;
        virtual ~ResourceModuleServerEventListener() = default;
    };

    ResourceModuleServer(Platform* platform, Protocol* protocol) : Module(platform, protocol) {}
    ~ResourceModuleServer() override;

    void handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData) override;
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }
    void timerEvent(int timerId) override;

    virtual void setEventListener(ResourceModuleServerEventListener* listener) { _eventListener = listener; }
    virtual ResourceModuleServerEventListener* getEventListener() const { return _eventListener; }
    virtual void setBufferingCapability(const BufferingCapability& capability);
    virtual void resourceRemovedNotification(const ResourceRemovedInfo& info);
    virtual void sendErrorMessage(int code, const std::string& message, const JsonRpcID& id);
    virtual void removeResourceReply(RemoveResourceRequest* request);
    virtual void removeAllResourcesReply(RemoveAllResourcesRequest* request);

    bool isReceiving(const std::string& resourceID) const { return _receivingResources.count(resourceID) != 0; }
    bool isAdded(const std::string& resourceID) const { return _addedResources.count(resourceID) != 0; }

private:
    void handleRequest(const JsonRpcMessage& message, const std::vector<char>& binary);
    void handleRemoveResourceRequest(const JsonRpcMessage& message);
    void handleRemoveAllResourcesRequest(const JsonRpcMessage& message);
    void handleAddResourceRequest(const JsonRpcMessage& message, const std::vector<char>& binary);
    void handleFirstSegment(const JsonRpcMessage& message, const std::vector<char>& binary);
    void handleNextSegment(const JsonRpcMessage& message, const std::vector<char>& binary, ResourceTransfer& transfer);
    void dropTransfer(const std::string& resourceID);
    void sendAddResourceAck(const JsonRpcID& id);
    void validateEventListener();
    // Gives up the transfers without a segment for kStalledTransferMs; armStallCheck then arms the
    // check for the next one to reach it (no timer while nothing arrives).
    void dropStalledTransfers();
    void armStallCheck();

    ResourceModuleServerEventListener* _eventListener = nullptr;
    uint32_t _maxSizeTotal = 0;
    uint32_t _maxSizeSegment = 0;
    std::set<int> _supportedMimeTypes;
    std::map<std::string, std::unique_ptr<ResourceTransfer>> _receivingResources;
    // The ids received completely, the most recent whiteboardlimits::kCompletedResourcesKept.
    RecentIds _addedResources{whiteboardlimits::kCompletedResourcesKept};
    PeerCutLog _cuts; // limits of WhiteBoardLimits.h the peer ran into this session
    int _stallTimerId = 0; // the single-shot stall check, 0 when none is armed
};

} // namespace unifiedprotocol
