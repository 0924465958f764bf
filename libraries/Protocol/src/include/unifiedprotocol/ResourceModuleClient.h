#pragma once

#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/ResourceTypes.h"

#include <json/forwards.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace unifiedprotocol {

// The sender half of module 4: uploads resources as "resource.addResource" segments, one segment in
// flight per resource, all segments within a byte budget per one-second window of a repeating 1000 ms
// Platform timer. Threads: the engine's thread only (operations, replies and timer ticks); no locks.
class ResourceModuleClient : public Module {
public:
    class ResourceModuleClientEventListener {
    public:
        virtual void resourcesNotificationEvent(const BufferingCapability& capability) = 0;
        virtual void resourceRemovedEvent(const ResourceRemovedInfo& info) = 0;
        // Supplies the bytes at offset of a transfer added by size: write into data, set count.
        virtual void readResourceSegmentEvent(std::string resourceID, std::vector<char>& data, uint32_t size,
                                              uint32_t offset, uint32_t& count) = 0;
        virtual void addResourceReplyEvent(const AddResourceReply& reply, UserData userData) = 0;
        virtual void removeAllResourcesReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void removeResourceReplyEvent(const ReplyError& reply, UserData userData) = 0;
        virtual void unusedEvent(int) {}
        virtual void moduleDeletedEvent() = 0;
        virtual ~ResourceModuleClientEventListener() = default;
    };

    static constexpr uint32_t DEFAULT_BANDWIDTH_LIMIT = 2097152;
    static constexpr int64_t BANDWIDTH_WINDOW_MS = 1000;

    ResourceModuleClient(Platform* platform, Protocol* protocol);
    ~ResourceModuleClient() override;

    void handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData) override;
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override { handleMessage(message, std::vector<char>()); }
    void timerEvent(int timerId) override;

    virtual void setEventListener(ResourceModuleClientEventListener* listener) { _eventListener = listener; }
    virtual ResourceModuleClientEventListener* getEventListener() const { return _eventListener; }
    virtual void addResource(const ResourceDescription& description, uint32_t size, UserData userData = 0);
    virtual void addResource(const ResourceDescription& description, const std::vector<char>& data,
                             UserData userData = 0);
    virtual void removeAllResources(UserData userData = 0);
    virtual void removeResource(const std::string& resourceID, UserData userData = 0);
    virtual void setSenderMaxSegmentSize(uint32_t size);
    virtual void setBandwidthLimit(uint32_t bytesPerSecond);
    virtual bool doesResourceIDExist(const std::string& resourceID);

    uint32_t effectiveSegmentSize() const;
    size_t pendingQueueSize() const { return _pendingQueue.size(); }
    size_t inFlightCount() const { return _addResourceQueue.size(); }
    int bandwidthTimerId() const { return _bandwidthTimerId; }

private:
    void startTransfer(std::unique_ptr<ResourceTransfer> transfer);
    void sendNextSegment(std::unique_ptr<ResourceTransfer> transfer);
    void validateEventListener();
    void validateResourceBufferingParameters(uint32_t size);
    void validateMimeType(const std::string& mimeType);
    uint32_t getNumberOfSegments(uint32_t bytes) const;
    uint32_t getRemainingBandwidth() const;
    bool isBandwidthAvaialble(const ResourceTransfer& transfer);
    bool isResourcePending(const std::string& resourceID) const;
    void stopBandwidthTimerIfIdle();
    void failTransfer(const std::string& resourceID, UserData userData, int code, const std::string& message);
    void handleNotification(const JsonRpcMessage& message);
    void handleResourcesNotification(const Json::Value& params);
    void handleResourceRemovedNotification(const Json::Value& params);
    void handleResourceAdditionFailedNotification(const Json::Value& params);
    void handleAddResourceReply(const JsonRpcMessage& reply, UserData userData);
    void handleRemoveResourceReply(const JsonRpcMessage& reply, UserData userData);
    void handleRemoveAllResourcesReply(const JsonRpcMessage& reply, UserData userData);
    void removeResourcesInTransfer();

    ResourceModuleClientEventListener* _eventListener = nullptr;
    uint32_t _maxSizeTotal = 0;
    uint32_t _maxSizeSegment = 0;
    std::set<int> _supportedMimeTypes;
    uint32_t _senderMaxSegmentSize = 0;
    uint32_t _bandwidthLimit = DEFAULT_BANDWIDTH_LIMIT;
    int _bandwidthTimerId = 0;
    uint32_t _bytesSentInWindow = 0;
    std::map<JsonRpcID, std::unique_ptr<ResourceTransfer>> _addResourceQueue;
    std::set<std::string> _resourcesInTransfer;
    std::set<std::string> _addedResources;
    std::vector<std::unique_ptr<ResourceTransfer>> _pendingQueue;
};

} // namespace unifiedprotocol
