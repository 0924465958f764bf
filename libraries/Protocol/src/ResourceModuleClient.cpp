#include "unifiedprotocol/ResourceModuleClient.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/Enumerations.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/Protocol.h"
#include "unifiedprotocol/ResourceNames.h"

#include <json/value.h>

#include <algorithm>

namespace unifiedprotocol {

namespace rn = resourcenames;

namespace {
constexpr int MODULE = MT_RESOURCE;
}

ResourceModuleClient::ResourceModuleClient(Platform* platform, Protocol* protocol) : Module(platform, protocol) {}

ResourceModuleClient::~ResourceModuleClient()
{
    try {
        if (_bandwidthTimerId > 0) {
            _platform->unregisterTimer(_bandwidthTimerId);
            _bandwidthTimerId = 0;
            _bytesSentInWindow = 0;
        }
        if (_eventListener)
            _eventListener->moduleDeletedEvent();
        else
            UP_LOG(_platform, LOG_ERROR, "~ResourceModuleClient:: EventListener not configured");
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in ResourceModuleClient deletion: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in ResourceModuleCient deletion");
    }
}

void ResourceModuleClient::validateEventListener()
{
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleClient: validateEventListener]: _eventListener not set");
        throw ListenerNotConfiguredError(MODULE, UP_ORIGIN("unifiedprotocol::ResourceModuleClient::validateEventListener"));
    }
}

uint32_t ResourceModuleClient::effectiveSegmentSize() const
{
    if (_maxSizeSegment == 0 || _senderMaxSegmentSize == 0)
        return 0;
    return std::min(_maxSizeSegment, _senderMaxSegmentSize);
}

uint32_t ResourceModuleClient::getNumberOfSegments(uint32_t bytes) const
{
    const uint32_t segment = effectiveSegmentSize();
    if (segment == 0)
        return 0;
    return static_cast<uint32_t>((static_cast<uint64_t>(bytes) + segment - 1) / segment);
}

void ResourceModuleClient::validateResourceBufferingParameters(uint32_t size)
{
    if (_senderMaxSegmentSize != 0 && _maxSizeSegment != 0 && _maxSizeTotal != 0 && size <= _maxSizeTotal)
        return;
    std::string message;
    if (_senderMaxSegmentSize == 0)
        message += "Maximum Segment size at sender side is not configured";
    if (_maxSizeSegment == 0)
        message += "Maximum Segment size from remote side is not configured";
    if (_maxSizeTotal == 0)
        message += "Maximum Allowed resource size from remote side is not configured";
    if (size > _maxSizeTotal)
        message += "resource size exceeds the maximum size the receiver can handle";
    throw ResourceBufferingParametersError(MODULE, _senderMaxSegmentSize, _maxSizeSegment, _maxSizeTotal, message,
                                           UP_ORIGIN("unifiedprotocol::ResourceModuleClient::validateResourceBufferingParameters"));
}

void ResourceModuleClient::validateMimeType(const std::string& mimeType)
{
    if (_supportedMimeTypes.count(MIME_ANY) || _supportedMimeTypes.count(stringToMimeType(mimeType)))
        return;
    throw InvalidParameterError(MODULE, rn::MIME_TYPE, mimeType,
                                UP_ORIGIN("unifiedprotocol::ResourceModuleClient::validateMimeType"));
}

void ResourceModuleClient::addResource(const ResourceDescription& description, const std::vector<char>& data,
                                       UserData userData)
{
    validateEventListener();
    const char* function = "unifiedprotocol::ResourceModuleClient::addResource";
    if (description.resourceID.empty())
        throw ParameterNotConfiguredError(MODULE, rn::RESOURCE_ID, UP_ORIGIN(function));
    if (data.empty())
        throw ResourceBufferError(MODULE, data, UP_ORIGIN(function));
    if (data.size() > UINT32_MAX)
        throw ResourceBufferingParametersError(MODULE, _senderMaxSegmentSize, _maxSizeSegment, _maxSizeTotal,
                                               UP_ORIGIN(function));
    validateResourceBufferingParameters(static_cast<uint32_t>(data.size()));
    validateMimeType(description.mimeType);
    auto transfer = std::make_unique<ResourceTransfer>();
    static_cast<ResourceDescription&>(*transfer) = description;
    transfer->data = data;
    transfer->totalSize = static_cast<uint32_t>(data.size());
    transfer->userData = userData;
    transfer->remaining = transfer->totalSize;
    transfer->buffered = true;
    startTransfer(std::move(transfer));
}

void ResourceModuleClient::addResource(const ResourceDescription& description, uint32_t size, UserData userData)
{
    validateEventListener();
    const char* function = "unifiedprotocol::ResourceModuleClient::addResource";
    if (description.resourceID.empty())
        throw ParameterNotConfiguredError(MODULE, rn::RESOURCE_ID, UP_ORIGIN(function));
    if (size == 0)
        throw ResourceBufferError(MODULE, std::vector<char>(), UP_ORIGIN(function));
    validateResourceBufferingParameters(size);
    validateMimeType(description.mimeType);
    auto transfer = std::make_unique<ResourceTransfer>();
    static_cast<ResourceDescription&>(*transfer) = description;
    transfer->totalSize = size;
    transfer->userData = userData;
    transfer->remaining = size;
    transfer->buffered = false;
    startTransfer(std::move(transfer));
}

void ResourceModuleClient::startTransfer(std::unique_ptr<ResourceTransfer> transfer)
{
    if (_bandwidthTimerId == 0) {
        const int id = _platform->registerTimer(_protocol, BANDWIDTH_WINDOW_MS, this, false);
        _bandwidthTimerId = id > 0 ? id : 0;
        UP_LOG(_platform, LOG_INFO, "[ResourceModule: addResource] bandwidth control timer registerd with id = %d", id);
    }
    sendNextSegment(std::move(transfer));
}

uint32_t ResourceModuleClient::getRemainingBandwidth() const
{
    return _bandwidthLimit > _bytesSentInWindow ? _bandwidthLimit - _bytesSentInWindow : 0;
}

bool ResourceModuleClient::isBandwidthAvaialble(const ResourceTransfer& transfer)
{
    const uint32_t budget = getRemainingBandwidth();
    if (budget >= effectiveSegmentSize() || budget >= transfer.remaining)
        return true;
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient::isBandwidthAvaialble]: %d", static_cast<int>(budget));
    return false;
}

// Sends the transfer's next segment or queues it for budget. A JsonRpcException of the engine passes to
// the caller; the transfer is dropped then.
void ResourceModuleClient::sendNextSegment(std::unique_ptr<ResourceTransfer> transfer)
{
    if (!isBandwidthAvaialble(*transfer)) {
        _pendingQueue.push_back(std::move(transfer));
        UP_LOG(_platform, LOG_INFO, "[ResourceModuleClient: sendNextSegment] resource added in pending queue");
        return;
    }
    if (effectiveSegmentSize() == 0) {
        // A segment size was withdrawn (0): nothing can be sent; the transfer waits for its removal.
        _pendingQueue.push_back(std::move(transfer));
        UP_LOG(_platform, LOG_INFO, "[ResourceModuleClient: sendNextSegment] resource added in pending queue");
        return;
    }
    uint32_t size = std::min(effectiveSegmentSize(), transfer->remaining);
    const uint32_t offset = transfer->totalSize - transfer->remaining;
    std::vector<char> segment;
    if (transfer->buffered) {
        segment.assign(transfer->data.begin() + offset, transfer->data.begin() + offset + size);
    } else {
        segment.assign(size, 0); // the listener gets a zero-filled vector of the asked size
        validateEventListener();
        uint32_t count = 0;
        _eventListener->readResourceSegmentEvent(transfer->resourceID, segment, size, offset, count);
        if (count == 0) {
            // Nothing supplied: resending the same offset would never end.
            failTransfer(transfer->resourceID, transfer->userData, EC_RESOURCE_ADDITION_FAILED,
                         errorCodeToString(EC_RESOURCE_ADDITION_FAILED));
            return;
        }
        size = std::min(count, size);
        segment.resize(size); // the attachment carries exactly the bytes counted
    }
    const uint32_t segments = transfer->segment + 1 + getNumberOfSegments(transfer->remaining - size);
    Json::Value params(Json::objectValue);
    params[rn::RESOURCE_ID] = transfer->resourceID;
    params[rn::DESCRIPTION] = transfer->description;
    params[rn::MIME_TYPE] = transfer->mimeType;
    params[rn::TOTAL_SIZE] = transfer->totalSize;
    params[rn::NR_OF_SEGMENTS] = segments;
    params[rn::SEGMENT] = transfer->segment + 1;
    JsonRpcMessage message = makeRequest(rn::METHOD_ADD_RESOURCE, params);
    JsonRpcID id;
    try {
        id = sendRequest(message, this, transfer->userData, segment);
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[ResourceModuleClient: addresource] %s", e.getDetailedMessage().c_str());
        throw;
    }
    transfer->nrOfSegments = segments;
    transfer->remaining -= size;
    transfer->segment += 1;
    _bytesSentInWindow += size;
    _resourcesInTransfer.insert(transfer->resourceID);
    _addResourceQueue[id] = std::move(transfer);
}

// Ends a transfer that cannot go on with an error reply to the application.
void ResourceModuleClient::failTransfer(const std::string& resourceID, UserData userData, int code,
                                        const std::string& message)
{
    UP_LOG(_platform, LOG_WARNING, "[ResourceModuleClient: failTransfer] transfer <<%s>> ended: %s", resourceID.c_str(),
           message.c_str());
    AddResourceReply reply;
    reply.isError = true;
    reply.code = code;
    reply.message = message;
    reply.resourceID = resourceID;
    if (_eventListener)
        _eventListener->addResourceReplyEvent(reply, userData);
}

void ResourceModuleClient::timerEvent(int timerId)
{
    if (timerId != _bandwidthTimerId)
        return;
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: timerEvent] timerId = %d", timerId);
    _bytesSentInWindow = 0;
    // One pass over the transfers queued before this tick; a transfer that still does not fit keeps its
    // place, one that fits is sent (and may queue again behind the others).
    std::vector<std::unique_ptr<ResourceTransfer>> queued;
    queued.swap(_pendingQueue);
    for (auto& transfer : queued) {
        if (!isBandwidthAvaialble(*transfer) || effectiveSegmentSize() == 0) {
            _pendingQueue.push_back(std::move(transfer));
            continue;
        }
        const std::string resourceID = transfer->resourceID; // for the report if the send is refused
        const UserData userData = transfer->userData;
        try {
            sendNextSegment(std::move(transfer));
        } catch (const JsonRpcException& e) {
            failTransfer(resourceID, userData, EC_RESOURCE_ADDITION_FAILED, e.getMessage());
        }
    }
    stopBandwidthTimerIfIdle();
}

void ResourceModuleClient::stopBandwidthTimerIfIdle()
{
    if (_bandwidthTimerId >= 1 && _addResourceQueue.empty() && _pendingQueue.empty()) {
        _platform->unregisterTimer(_bandwidthTimerId);
        _bandwidthTimerId = 0;
        _bytesSentInWindow = 0;
        UP_LOG(_platform, LOG_INFO, "[ResourceModuleClient: handleAddResourceReply] bandwidth control timer has been stopped");
    }
}

bool ResourceModuleClient::isResourcePending(const std::string& resourceID) const
{
    if (_addedResources.count(resourceID) || _resourcesInTransfer.count(resourceID))
        return true;
    for (const auto& transfer : _pendingQueue)
        if (transfer->resourceID == resourceID)
            return true;
    return false;
}

bool ResourceModuleClient::doesResourceIDExist(const std::string& resourceID)
{
    if (_addedResources.count(resourceID))
        return true;
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient::doesResourceIDExist]: resourceID <<%s>> does not exist",
           resourceID.c_str());
    return false;
}

void ResourceModuleClient::removeResource(const std::string& resourceID, UserData userData)
{
    validateEventListener();
    const char* function = "unifiedprotocol::ResourceModuleClient::removeResource";
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: removeResource]: In function");
    if (resourceID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleClient: removeResource]: resourceID must be set");
        throw ParameterNotConfiguredError(MODULE, rn::RESOURCE_ID, UP_ORIGIN(function));
    }
    if (!isResourcePending(resourceID)) {
        UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: removeResource] resourceID = %s not added", resourceID.c_str());
        throw InvalidParameterError(MODULE, rn::RESOURCE_ID, resourceID, UP_ORIGIN(function));
    }
    Json::Value params(Json::objectValue);
    params[rn::RESOURCE_ID] = resourceID;
    JsonRpcMessage message = makeRequest(rn::METHOD_REMOVE_RESOURCE, params);
    try {
        sendRequest(message, this, userData);
        UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: removeResource] remove resource request send with resourceID = %s",
               resourceID.c_str());
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[ResourceModuleClient: removeResource] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
}

void ResourceModuleClient::removeAllResources(UserData userData)
{
    validateEventListener();
    const char* function = "unifiedprotocol::ResourceModuleClient::removeAllResources";
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: removeAllResources]: In function");
    if (_addedResources.empty())
        throw ParameterNotConfiguredError(MODULE, rn::RESOURCE_ID, UP_ORIGIN(function));
    JsonRpcMessage message = makeRequest(rn::METHOD_REMOVE_ALL_RESOURCES, Json::Value());
    try {
        sendRequest(message, this, userData);
        UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: removeResource] remove all resources request send");
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[ResourceModuleClient: removeResource] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
}

void ResourceModuleClient::setSenderMaxSegmentSize(uint32_t size)
{
    const char* function = "unifiedprotocol::ResourceModuleClient::setSenderMaxSegmentSize";
    if (size > _bandwidthLimit) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleClient::setSenderMaxSegmentSize]:maxSegmentSize supported is %u Bytes",
               MAX_RESOURCE_SEGMENT_SIZE);
        throw InvalidParameterError(MODULE, "maxSegmentSize", "maxSegmentSize is greater than max bandwidth per second",
                                    UP_ORIGIN(function));
    }
    if (size > MAX_RESOURCE_SEGMENT_SIZE) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleClient::setSenderMaxSegmentSize]:maxSegmentSize supported is %u Bytes",
               MAX_RESOURCE_SEGMENT_SIZE);
        throw InvalidParameterError(MODULE, "maxSegmentSize", std::to_string(size), UP_ORIGIN(function));
    }
    _senderMaxSegmentSize = size;
    if (size == 0 && (!_addResourceQueue.empty() || !_pendingQueue.empty()))
        removeResourcesInTransfer();
}

void ResourceModuleClient::removeResourcesInTransfer()
{
    std::vector<std::string> ids;
    for (const auto& entry : _addResourceQueue)
        ids.push_back(entry.second->resourceID);
    for (const auto& transfer : _pendingQueue)
        ids.push_back(transfer->resourceID);
    for (const std::string& id : ids)
        removeResource(id);
}

void ResourceModuleClient::setBandwidthLimit(uint32_t bytesPerSecond)
{
    if (bytesPerSecond < effectiveSegmentSize()) {
        UP_LOG(_platform, LOG_WARNING, "[ResourceModuleClient: setBandwidthLimit] bandwidth limit should be greater than segment size");
        throw InvalidParameterError(MODULE, "bandwidthLimit", "is less than segment size",
                                    UP_ORIGIN("unifiedprotocol::ResourceModuleClient::setBandwidthLimit"));
    }
    _bandwidthLimit = bytesPerSecond;
}

// ---- replies

void ResourceModuleClient::handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: handleResponse]:  Response received");
    try {
        if (method == rn::METHOD_ADD_RESOURCE) {
            UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: handleResponse]: addResource response received");
            handleAddResourceReply(reply, userData);
        } else if (method == rn::METHOD_REMOVE_RESOURCE) {
            handleRemoveResourceReply(reply, userData);
        } else if (method == rn::METHOD_REMOVE_ALL_RESOURCES) {
            UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: handleResponse]: removeAllResource response received");
            handleRemoveAllResourcesReply(reply, userData);
        }
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleClient: handleResponse]: error in response parsing = %s", e.what());
    }
}

void ResourceModuleClient::handleAddResourceReply(const JsonRpcMessage& reply, UserData userData)
{
    auto it = _addResourceQueue.find(reply.id());
    if (it == _addResourceQueue.end()) {
        UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient::handleAddResourceReply] Resource is not present in _addResourceQueue");
        stopBandwidthTimerIfIdle();
        return;
    }
    std::unique_ptr<ResourceTransfer> transfer = std::move(it->second);
    _addResourceQueue.erase(it);
    _resourcesInTransfer.erase(transfer->resourceID);
    if (reply.getType() == RPC_ERROR) {
        validateEventListener();
        AddResourceReply record;
        readReplyError(reply, record);
        _eventListener->addResourceReplyEvent(record, userData);
        stopBandwidthTimerIfIdle();
        return;
    }
    if (transfer->remaining != 0) {
        const std::string resourceID = transfer->resourceID;
        const UserData userData = transfer->userData;
        try {
            sendNextSegment(std::move(transfer));
        } catch (const JsonRpcException& e) {
            // A refused later segment ends the transfer; the application hears of it.
            failTransfer(resourceID, userData, EC_RESOURCE_ADDITION_FAILED, e.getMessage());
            stopBandwidthTimerIfIdle();
        }
        return;
    }
    _addedResources.insert(transfer->resourceID);
    validateEventListener();
    AddResourceReply record;
    record.resourceID = transfer->resourceID;
    _eventListener->addResourceReplyEvent(record, transfer->userData);
    transfer.reset();
    stopBandwidthTimerIfIdle();
}

namespace {

void readRemoveReply(Platform* platform, const JsonRpcMessage& reply, ReplyError& record, const char* tag)
{
    if (reply.getType() == RPC_ERROR) {
        UP_LOG(platform, LOG_INFO, "%s: error reply received", tag);
        readReplyError(reply, record);
        return;
    }
    if (reply.result().isString())
        UP_LOG(platform, LOG_DEBUG, "%s: Reply received = %s", tag, reply.result().asString().c_str());
    if (!reply.result().isString() || reply.result().asString() != "OK") {
        UP_LOG(platform, LOG_ERROR, "%s: Invalid response : NotOK", tag);
        record.isError = true;
        record.message = "NotOk";
    }
}

} // namespace

void ResourceModuleClient::handleRemoveResourceReply(const JsonRpcMessage& reply, UserData userData)
{
    validateEventListener();
    ReplyError record;
    readRemoveReply(_platform, reply, record, "[ResourceModuleClient: handleRemoveResourceReply]");
    // Delivered also while another segment is in flight: the caller waits for this answer.
    _eventListener->removeResourceReplyEvent(record, userData);
    UP_LOG(_platform, LOG_INFO, "[ResourceModuleClient: handleRemoveResourceReply]: removeResource Reply Received");
}

void ResourceModuleClient::handleRemoveAllResourcesReply(const JsonRpcMessage& reply, UserData userData)
{
    ReplyError record;
    readRemoveReply(_platform, reply, record, "[ResourceModuleClient: handleRemoveAllResourcesReply]");
    if (!record.isError) {
        UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient::deleteAllResourcesFromMap]: In Function");
        _addedResources.clear();
    }
    validateEventListener();
    _eventListener->removeAllResourcesReplyEvent(record, userData);
    UP_LOG(_platform, LOG_INFO, "[ResourceModuleClient: handleRemoveAllResourcesReply]: removeAllResources Reply Received");
}

// ---- notifications

void ResourceModuleClient::handleMessage(const JsonRpcMessage& message, const std::vector<char>&)
{
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModule: handleMessage]: New Message");
    if (message.getType() == RPC_REQUEST) {
        UP_LOG(_platform, LOG_DEBUG, "[ResourceModule: handleRequest]: Request Message is not valid for Resource Client");
    } else if (message.getType() == RPC_NOTIFICATION) {
        try {
            handleNotification(message);
        } catch (const Json::LogicError& e) {
            UP_LOG(_platform, LOG_ERROR, "[ResourceModuleClient: handleNotification]: error in notification parsing = %s",
                   e.what());
        }
    } else {
        UP_LOG(_platform, LOG_DEBUG, "[ResourceModule: handleMessage]: Invalid MessageType Received");
    }
}

void ResourceModuleClient::handleNotification(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: handleNotification] : New Notification");
    const Json::Value& params = message.params();
    if (message.method() == rn::METHOD_RESOURCES_NOTIFICATION) {
        UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: handleNotification] : resourcesNotification Received");
        handleResourcesNotification(params);
    } else if (message.method() == rn::METHOD_RESOURCE_REMOVED_NOTIFICATION) {
        UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: handleNotification] : resourcesRemovedNotification Received");
        std::string reason;
        if (params.isObject() && params.isMember(rn::REASON) && params[rn::REASON].isString())
            reason = params[rn::REASON].asString();
        if (reason == RESOURCE_ADDITION_FAILED)
            handleResourceAdditionFailedNotification(params);
        else
            handleResourceRemovedNotification(params);
    }
}

void ResourceModuleClient::handleResourcesNotification(const Json::Value& params)
{
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: handleResourcesNotification]: In function");
    const bool object = params.isObject();
    if (!object || !params.isMember(rn::MAX_SIZE_TOTAL) || !params[rn::MAX_SIZE_TOTAL].isUInt()) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleClient::handleResourcesNotification]: Invalid maxSizeTotal");
        return;
    }
    BufferingCapability capability;
    capability.maxSizeTotal = params[rn::MAX_SIZE_TOTAL].asUInt();
    if (!params.isMember(rn::MAX_SIZE_SEGMENT) || !params[rn::MAX_SIZE_SEGMENT].isUInt()) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleClient::handleResourcesNotification]: Invalid maxSizeSegment");
        return;
    }
    capability.maxSizeSegment = params[rn::MAX_SIZE_SEGMENT].asUInt();
    if (!params.isMember(rn::SUPPORTED_MIME_TYPES)) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleClient::handleResourcesNotification]: Invalid supportedMimeTypes");
        return;
    }
    const Json::Value& types = params[rn::SUPPORTED_MIME_TYPES];
    if (types.isString()) {
        capability.supportedMimeTypes.insert(stringToMimeType(types.asString()));
    } else if (types.isArray()) {
        for (const Json::Value& type : types) {
            if (!type.isString()) {
                UP_LOG(_platform, LOG_WARNING,
                       "[ResourceModuleClient::handleResourcesNotification]: supportedMimeTypes should be required type");
                return;
            }
            capability.supportedMimeTypes.insert(stringToMimeType(type.asString()));
        }
    }
    _maxSizeTotal = capability.maxSizeTotal;
    _maxSizeSegment = capability.maxSizeSegment;
    _supportedMimeTypes = capability.supportedMimeTypes;
    validateEventListener();
    _eventListener->resourcesNotificationEvent(capability);
}

namespace {

void readIdSet(Platform* platform, const Json::Value& value, std::set<std::string>& out, const char* warning)
{
    if (value.isString()) {
        out.insert(value.asString());
    } else if (value.isArray()) {
        for (const Json::Value& element : value) {
            if (element.isString())
                out.insert(element.asString());
            else
                UP_LOG(platform, LOG_WARNING, "%s", warning);
        }
    }
}

} // namespace

void ResourceModuleClient::handleResourceRemovedNotification(const Json::Value& params)
{
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: handleResourceRemovedNotification]: In function");
    ResourceRemovedInfo info;
    if (params.isObject() && params.isMember(rn::RESOURCES_ID))
        readIdSet(_platform, params[rn::RESOURCES_ID], info.resourcesID,
                  "[ResourceModuleClient: handleResourceRemovedNotification]: resourceID should be string");
    else
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleClient: handleResourceRemovedNotification]: Invalid resource ID");
    if (params.isObject() && params.isMember(rn::REASON)) {
        if (params[rn::REASON].isString())
            info.reason = params[rn::REASON].asString();
        else
            UP_LOG(_platform, LOG_WARNING, "[ResourceModuleClient: handleResourceRemovedNotification]: reason should be string");
    }
    for (const std::string& id : info.resourcesID)
        _addedResources.erase(id);
    validateEventListener();
    UP_LOG(_platform, LOG_INFO, "[ResourceModuleClient: handleResourceRemovedNotification]:resource removed notification sent to application");
    _eventListener->resourceRemovedEvent(info);
}

void ResourceModuleClient::handleResourceAdditionFailedNotification(const Json::Value& params)
{
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleClient: handleResourceAdditionFailedNotification]: In function");
    if (!params.isMember(rn::RESOURCES_ID)) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleClient: handleResourceAdditionFailedNotification]: Invalid resource ID");
        return;
    }
    ResourceRemovedInfo info;
    const Json::Value& ids = params[rn::RESOURCES_ID];
    if (ids.isArray()) {
        for (const Json::Value& element : ids) {
            if (!element.isString()) {
                UP_LOG(_platform, LOG_WARNING,
                       "[ResourceModuleClient: handleResourceAdditionFailedNotification]: resourceID should be string type");
                continue;
            }
            const std::string id = element.asString();
            info.resourcesID.insert(id);
            for (auto it = _addResourceQueue.begin(); it != _addResourceQueue.end();) {
                if (it->second->resourceID == id)
                    it = _addResourceQueue.erase(it);
                else
                    ++it;
            }
            _resourcesInTransfer.erase(id);
            _pendingQueue.erase(std::remove_if(_pendingQueue.begin(), _pendingQueue.end(),
                                               [&id](const std::unique_ptr<ResourceTransfer>& t) {
                                                   return t->resourceID == id;
                                               }),
                                _pendingQueue.end());
        }
        if (_bandwidthTimerId >= 1 && _addResourceQueue.empty() && _pendingQueue.empty()) {
            _platform->unregisterTimer(_bandwidthTimerId);
            _bandwidthTimerId = 0;
            _bytesSentInWindow = 0;
            UP_LOG(_platform, LOG_INFO,
                   "[ResourceModuleClient: handleResourceAdditionFailedNotification] bandwidth control timer has been stopped");
        }
    } else {
        UP_LOG(_platform, LOG_WARNING, "[ResourceModuleClient: handleResourceAdditionFailedNotification]: param should be array type");
    }
    if (params[rn::REASON].isString())
        info.reason = params[rn::REASON].asString();
    validateEventListener();
    UP_LOG(_platform, LOG_INFO,
           "[ResourceModuleClient: handleResourceAdditionFailedNotification]:resource removed notification sent to application");
    _eventListener->resourceRemovedEvent(info);
}

} // namespace unifiedprotocol
