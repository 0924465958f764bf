/*
 * Serves the receiving end of resource transfer for the unified protocol: a peer sends files in
 * segments, asks for them to be removed, and hears which were dropped. Requests enter through
 * handleMessage, and an add request goes to handleFirstSegment or handleNextSegment depending on
 * whether its id is already in _receivingResources. An id sits in that map while bytes are
 * outstanding and moves to _addedResources once the last one is in; resourceRemovedNotification
 * takes it out of either. An event listener must be configured before segments are accepted or a
 * capability is announced, and setBufferingCapability sets the size limits that segments are
 * checked against. A single-shot timer drops transfers whose sender has gone quiet.
 */
#include "unifiedprotocol/ResourceModuleServer.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/Enumerations.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/Protocol.h"
#include "unifiedprotocol/ResourceNames.h"
#include "unifiedprotocol/WhiteBoardLimits.h"

#include <json/value.h>

#include <algorithm>
#include <cstring>

namespace unifiedprotocol {

namespace rn = resourcenames;
namespace limits = whiteboardlimits;

namespace {
constexpr int MODULE = MT_RESOURCE;
// Shared by several different refusals, so the sender cannot tell them apart by this text.
const char* const ADDITION_FAILED_TEXT = "Resource Addition Failed";
} // namespace

ResourceModuleServer::~ResourceModuleServer()
{
    // A destructor is noexcept by default, so an exception leaving it would end the program. Both
    // handlers log and swallow whatever the platform or the listener throws.
    try {
        // The timer was registered with this object as its receiver, so it has to be withdrawn
        // before the object goes. Zero means that no timer is running.
        if (_stallTimerId > 0)
            _platform->unregisterTimer(_stallTimerId);
        if (_eventListener)
            _eventListener->moduleDeletedEvent();
        else
            UP_LOG(_platform, LOG_ERROR, "~ResourceModuleServer:: EventListener not configured");
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in ResourceModuleServer deletion: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in ResourceModuleServer deletion");
    }
}

// Throws rather than returning a status, so callers can dereference _eventListener straight after
// the call. In request handling the exception passes through handleMessage, which catches nothing
// but Json::LogicError.
void ResourceModuleServer::validateEventListener()
{
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleServer: validateEventListener]: _eventListener not set");
        throw ListenerNotConfiguredError(MODULE, UP_ORIGIN("unifiedprotocol::ResourceModuleServer::validateEventListener"));
    }
}

// What this module sends are replies, errors and notifications, none of which is answered by the
// peer, so a response has nothing to be matched with and is just logged.
void ResourceModuleServer::handleResponse(const std::string&, const JsonRpcMessage&, UserData)
{
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModule: handleResponse]:  Response received :Response is not valid for this module");
}

void ResourceModuleServer::handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModule: handleMessage]: New Message");
    if (message.getType() != RPC_REQUEST) {
        UP_LOG(_platform, LOG_DEBUG, "[ResourceModule: handleMessage]: Invalid MessageType Received");
        return;
    }
    // jsoncpp throws LogicError when a value is used as a type it cannot convert to. That is the
    // sender's mistake, so it is answered with an error under the request's id. Other exceptions,
    // such as JsonError from a failed send or a missing listener, go on to the caller.
    try {
        handleRequest(message, binary);
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleServer: handleRequest]: error in request parsing = %s", e.what());
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED, errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) + e.what(),
                         message.id());
    }
}

void ResourceModuleServer::handleRequest(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleServer: handleRequest]: New  Request Message");
    if (message.method() == rn::METHOD_REMOVE_RESOURCE)
        handleRemoveResourceRequest(message);
    else if (message.method() == rn::METHOD_REMOVE_ALL_RESOURCES)
        handleRemoveAllResourcesRequest(message);
    else if (message.method() == rn::METHOD_ADD_RESOURCE)
        handleAddResourceRequest(message, binary);
}

void ResourceModuleServer::handleAddResourceRequest(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    std::string resourceID;
    const Json::Value& params = message.params();
    if (params.isObject() && params.isMember(rn::RESOURCE_ID) && params[rn::RESOURCE_ID].isString())
        resourceID = params[rn::RESOURCE_ID].asString();
    // The id is looked up exactly as sent. This matches because handleFirstSegment refuses an id
    // that cleaning or cutting would change, so keys in the map are always the raw ids. A resource
    // that arrived whole in one segment was never put in this map, so the same id sent again
    // starts a new transfer.
    auto it = _receivingResources.find(resourceID);
    if (it != _receivingResources.end())
        handleNextSegment(message, binary, *it->second);
    else
        handleFirstSegment(message, binary);
}

namespace {

// The reads share one errors string, which the caller tests once after the last of them. The
// transfer may therefore be partly filled when errors is not empty and must then be discarded.
void createResourceFromJson(ResourceTransfer& transfer, const Json::Value& params, std::string& errors)
{
    getOptionalStringFromJson(params, rn::RESOURCE_ID, transfer.resourceID, errors);
    getOptionalStringFromJson(params, rn::DESCRIPTION, transfer.description, errors);
    getOptionalStringFromJson(params, rn::MIME_TYPE, transfer.mimeType, errors);
    getOptionalUIntFromJson(params, rn::TOTAL_SIZE, transfer.totalSize, errors);
    getOptionalUIntFromJson(params, rn::NR_OF_SEGMENTS, transfer.nrOfSegments, errors);
    getOptionalUIntFromJson(params, rn::SEGMENT, transfer.segment, errors);
}

} // namespace

// Runs the checks from cheap to costly, asks the application whether it wants the resource, and
// only then allocates or delivers anything. The transfer is owned by the local unique_ptr until
// the end, so each early return or exception frees it without touching the shared maps.
void ResourceModuleServer::handleFirstSegment(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    auto transfer = std::make_unique<ResourceTransfer>();
    std::string errors;
    createResourceFromJson(*transfer, message.params(), errors);
    if (!errors.empty()) {
        UP_LOG(_platform, LOG_WARNING,
               "[ResourceModuleServer: createResourceFromJson] invalid parameter receivd in handle request : %s", errors.c_str());
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED,
                         errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) +
                             ": Invalid parameter receieved in hanle request" + errors,
                         message.id());
        return;
    }
    // A higher number here continues a transfer this end does not know, for instance one dropped
    // as stalled. Starting it now would put later bytes at the start of the resource.
    if (transfer->segment > 1) {
        sendErrorMessage(EC_RESOURCE_ADDITION_FAILED, ADDITION_FAILED_TEXT, message.id());
        return;
    }
    // The id keys the transfer and is echoed in every notification about it: taken only as sent.
    const PeerText id = takePeerText(transfer->resourceID, limits::kIdCharacters);
    if (id.cut || id.cleaned) {
        _cuts.warnOnce(_platform, "resourceID", "[ResourceModuleServer]",
                       "resourceID: a resource with an id of " + std::to_string(transfer->resourceID.size()) +
                           " bytes refused (over " + std::to_string(limits::kIdCharacters) +
                           " characters or not printable)");
        sendErrorMessage(EC_RESOURCE_ADDITION_FAILED, ADDITION_FAILED_TEXT, message.id());
        return;
    }
    // Bounds the number of unfinished transfers, each of which may hold a buffer of its full
    // announced size. The check comes before the segment count matters, so a resource that would
    // fit in one segment is refused too while the map is full.
    if (_receivingResources.size() >= limits::kResourcesInTransfer) {
        _cuts.warnOnce(_platform, "resourcesInTransfer", "[ResourceModuleServer]",
                       "resourcesInTransfer: a resource refused while " +
                           std::to_string(_receivingResources.size()) + " are arriving (at most " +
                           std::to_string(limits::kResourcesInTransfer) + ")");
        sendErrorMessage(EC_RESOURCE_ADDITION_FAILED, ADDITION_FAILED_TEXT, message.id());
        return;
    }
    transfer->description =
        takePeerText(transfer->description, limits::kResourceTextCharacters, _cuts, _platform, "resource.description");
    transfer->mimeType =
        takePeerText(transfer->mimeType, limits::kResourceTextCharacters, _cuts, _platform, "resource.mimeType");
    // The sender's sizes bind only what this end announced: nothing is allocated past them.
    if (transfer->totalSize == 0 || transfer->totalSize > _maxSizeTotal || binary.size() > _maxSizeSegment ||
        binary.size() > transfer->totalSize) {
        UP_LOG(_platform, LOG_WARNING,
               "[ResourceModuleServer: handleFirstSegment] sizes outside the announced capability: total %u, segment %u",
               transfer->totalSize, static_cast<unsigned>(binary.size()));
        sendErrorMessage(EC_RESOURCE_ADDITION_FAILED, ADDITION_FAILED_TEXT, message.id());
        return;
    }
    // The listener is needed from here on; without it this throws before the first dereference.
    validateEventListener();
    // Defaults for a listener that leaves these untouched: the resource is accepted and collected
    // in memory.
    bool accept = true;
    bool deliverSegments = false;
    uint32_t errorCode = 0;
    std::string errorMessage;
    _eventListener->addResourceEvent(*transfer, transfer->totalSize, accept, deliverSegments, errorCode, errorMessage);
    // Counts the bytes still to come and drives everything after this point. For a total of 2500
    // in segments of 1000, 1000 and 500 it goes 2500, 1500, 500, 0, and zero means complete.
    transfer->remaining = transfer->totalSize;
    if (!accept) {
        // The general failure code stands in when the application refused without giving one. A
        // text it did supply is kept, and a code of its own is sent with its text even if that
        // text is empty.
        if (errorCode == 0) {
            errorCode = EC_RESOURCE_ADDITION_FAILED;
            if (errorMessage.empty())
                errorMessage = errorCodeToString(EC_RESOURCE_ADDITION_FAILED);
        }
        sendErrorMessage(static_cast<int>(errorCode), errorMessage, message.id());
        return;
    }
    const uint32_t length = static_cast<uint32_t>(binary.size());
    // The application chooses between two modes for the whole transfer. Here it takes each segment
    // as it comes and no copy is kept; otherwise the bytes gather in data and are handed over
    // once, when remaining reaches zero. The choice is stored in buffered because
    // handleNextSegment has to follow it.
    if (deliverSegments) {
        transfer->buffered = false;
        _eventListener->resourceSegmentEvent(*transfer, transfer->totalSize, transfer->nrOfSegments, transfer->segment,
                                             binary, 0);
        transfer->remaining -= length;
    } else {
        transfer->buffered = true;
        // The whole announced size is allocated at once, so later segments are copied to their
        // offset without the buffer moving or growing.
        transfer->data.assign(transfer->totalSize, 0);
        // An empty vector may return a null data pointer, which memcpy must not be given even for
        // zero bytes.
        if (length)
            std::memcpy(transfer->data.data(), binary.data(), length);
        transfer->remaining -= length;
        if (transfer->remaining == 0)
            _eventListener->bufferedResourceEvent(*transfer, transfer->data);
    }
    // Acknowledged after the bytes were stored or delivered. If the send fails it throws, and
    // neither map gets the id.
    sendAddResourceAck(message.id());
    if (transfer->remaining == 0) {
        _addedResources.insert(transfer->resourceID);
        return;
    }
    transfer->lastSegmentMs = _platform->elapsedMilliseconds();
    // std::move is just a cast; ownership passes inside the assignment, after the key has been
    // read from the transfer.
    _receivingResources[transfer->resourceID] = std::move(transfer);
    // Needs the entry in the map already, because an empty map arms nothing.
    armStallCheck();
}

// Continues a transfer found in _receivingResources. The reference points into an object owned by
// that map, so it dies as soon as the entry is erased, here or inside dropTransfer.
void ResourceModuleServer::handleNextSegment(const JsonRpcMessage& message, const std::vector<char>& binary,
                                             ResourceTransfer& transfer)
{
    // The write position is the number of bytes received so far and does not depend on the segment
    // number in the message. With a total of 2500 and 1500 remaining, this segment goes to offset
    // 1000. It is taken before remaining is reduced below.
    const uint32_t offset = transfer.totalSize - transfer.remaining;
    std::string errors;
    getOptionalUIntFromJson(message.params(), rn::NR_OF_SEGMENTS, transfer.nrOfSegments, errors);
    getOptionalUIntFromJson(message.params(), rn::SEGMENT, transfer.segment, errors);
    // A copy, because the id is still needed after the transfer that holds the original has been
    // destroyed.
    const std::string resourceID = transfer.resourceID;
    if (!errors.empty()) {
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED,
                         errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) +
                             ": Invalid parameter received in handle request" + errors,
                         message.id());
        _receivingResources.erase(resourceID);
        return;
    }
    // Keeps offset plus length within totalSize, which is also the size of the buffer. With 500
    // bytes remaining, a segment of 501 ends the transfer even if the segment limit allows it.
    if (binary.size() > _maxSizeSegment || binary.size() > transfer.remaining) {
        // A segment past the announced size or past the resource's end: the transfer cannot go on.
        UP_LOG(_platform, LOG_WARNING, "[ResourceModuleServer: handleNextSegment] segment of %u bytes refused for <<%s>>",
               static_cast<unsigned>(binary.size()), resourceID.c_str());
        sendErrorMessage(EC_RESOURCE_ADDITION_FAILED, ADDITION_FAILED_TEXT, message.id());
        dropTransfer(resourceID);
        return;
    }
    const uint32_t length = static_cast<uint32_t>(binary.size());
    validateEventListener();
    // Restarts the stall period for this transfer. The running timer is left alone: when it fires
    // it finds this entry fresh and is armed again for a later time.
    transfer.lastSegmentMs = _platform->elapsedMilliseconds();
    if (transfer.buffered) {
        if (length)
            std::memcpy(transfer.data.data() + offset, binary.data(), length);
        transfer.remaining -= length;
        if (transfer.remaining == 0)
            _eventListener->bufferedResourceEvent(transfer, transfer.data);
    } else {
        _eventListener->resourceSegmentEvent(transfer, transfer.totalSize, transfer.nrOfSegments, transfer.segment,
                                             binary, offset);
        transfer.remaining -= length;
    }
    // Kept in a local because remaining can no longer be read once the entry is erased.
    const bool complete = transfer.remaining == 0;
    if (complete)
        _receivingResources.erase(resourceID); // transfer is gone from here on
    sendAddResourceAck(message.id());
    // Comes after the acknowledgement, so an id whose final reply could not be sent is not listed
    // as added.
    if (complete)
        _addedResources.insert(resourceID);
}

// Forgets a transfer that failed and tells the application and the sender.
void ResourceModuleServer::dropTransfer(const std::string& resourceID)
{
    ResourceRemovedInfo info;
    info.resourcesID.insert(resourceID);
    info.reason = RESOURCE_ADDITION_FAILED;
    // Must run while the id is still in _receivingResources: it throws for an id it does not know,
    // and erases the entry itself. A transfer reference held by the caller is invalid afterwards.
    resourceRemovedNotification(info);
    if (_eventListener)
        _eventListener->resourceRemovedEvent(info);
}

void ResourceModuleServer::timerEvent(int timerId)
{
    // Timer events for other ids are ignored, which includes an id this module no longer holds.
    if (timerId != _stallTimerId)
        return;
    _stallTimerId = 0; // single shot: the platform has already forgotten it
    dropStalledTransfers();
    // Works because the id was reset above; with a positive id armStallCheck would return at once.
    // If transfers remain, the next check is set for the oldest of them.
    armStallCheck();
}

// Works in two passes: ids are collected first, since telling the sender erases entries from the
// map and would invalidate the iterator of a loop running over it.
void ResourceModuleServer::dropStalledTransfers()
{
    const int64_t now = _platform->elapsedMilliseconds();
    std::vector<std::string> stalled;
    for (const auto& entry : _receivingResources)
        if (now - entry.second->lastSegmentMs >= limits::kStalledTransferMs)
            stalled.push_back(entry.first);
    for (const std::string& id : stalled) {
        UP_LOG(_platform, LOG_WARNING, "[ResourceModuleServer] the resource <<%s>> is dropped: no segment of it arrived for %d s",
               id.c_str(), limits::kStalledTransferMs / 1000);
        ResourceRemovedInfo info;
        info.resourcesID.insert(id);
        info.reason = RESOURCE_ADDITION_FAILED;
        // The sender hears that the addition failed; a send that fails (the connection is going;
        // logged where it failed) frees the slot all the same.
        try {
            resourceRemovedNotification(info);
        } catch (const Exception&) {
        }
        // Has nothing left to do when the notification got as far as erasing the id. It matters
        // when that call threw earlier, as it does with no listener set; the entry would otherwise
        // stay and be found stalled again at each check.
        _receivingResources.erase(id);
        if (_eventListener)
            _eventListener->resourceRemovedEvent(info);
    }
}

// Keeps at most one timer for all transfers, set for the moment the one silent longest reaches the
// limit. Calling it again while a timer runs, or with nothing arriving, does nothing, so callers
// need not check first.
void ResourceModuleServer::armStallCheck()
{
    if (_stallTimerId > 0 || _receivingResources.empty())
        return;
    int64_t earliest = _receivingResources.begin()->second->lastSegmentMs;
    for (const auto& entry : _receivingResources)
        earliest = std::min(earliest, entry.second->lastSegmentMs);
    // What is left of the stall period for the oldest transfer. If the limit were 30000 ms, a
    // transfer last fed at 10000 and looked at when the clock shows 25000 gives 15000; at 45000
    // the result would be -5000 and is raised to 0, so the check runs at once.
    const int64_t wait = std::max<int64_t>(earliest + limits::kStalledTransferMs - _platform->elapsedMilliseconds(), 0);
    const int id = _platform->registerTimer(_protocol, wait, this, true);
    _stallTimerId = id > 0 ? id : 0; // refused: armed again with the next resource
}

// Confirms one segment under the id of the request that carried it. A transport failure is logged
// and rethrown as JsonError tagged with this module and origin, the same translation the other
// senders here use.
void ResourceModuleServer::sendAddResourceAck(const JsonRpcID& id)
{
    JsonRpcMessage reply = makeReply(id, Json::Value("OK"));
    try {
        sendMessage(reply);
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[ResourceModuleServer: sendReplyFailure ] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::ResourceModuleServer::sendAddResourceAck"));
    }
}

// Validates the limits, stores them, announces them to the peer, and then drops unfinished
// transfers that no longer fit. Nothing is stored or sent if validation throws.
void ResourceModuleServer::setBufferingCapability(const BufferingCapability& capability)
{
    validateEventListener();
    const char* function = "unifiedprotocol::ResourceModuleServer::setBufferingCapability";
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleServer::setBufferingCapability]: In function");
    if (capability.maxSizeSegment > MAX_RESOURCE_SEGMENT_SIZE) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleServer::setBufferingCapability]:maxSegmentSize supported is %u Bytes",
               MAX_RESOURCE_SEGMENT_SIZE);
        throw InvalidParameterError(MODULE, rn::MAX_SIZE_SEGMENT, std::to_string(capability.maxSizeSegment),
                                    UP_ORIGIN(function));
    }
    // Equal values pass: a resource may then arrive in a single segment of the full size.
    if (capability.maxSizeSegment > capability.maxSizeTotal) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleServer::setBufferingCapability]:maxSizeSegment must be less than maxSizeTotal");
        throw InvalidParameterError(MODULE, rn::MAX_SIZE_SEGMENT, rn::MAX_SIZE_TOTAL, UP_ORIGIN(function));
    }
    Json::Value params(Json::objectValue);
    params[rn::MAX_SIZE_TOTAL] = capability.maxSizeTotal;
    params[rn::MAX_SIZE_SEGMENT] = capability.maxSizeSegment;
    Json::Value types(Json::arrayValue);
    for (int type : capability.supportedMimeTypes)
        types.append(mimeTypeToString(type));
    // An empty list is announced as the any type, while _supportedMimeTypes below keeps the empty
    // list as given.
    if (types.empty())
        types.append(mimeTypeToString(MIME_ANY));
    params[rn::SUPPORTED_MIME_TYPES] = types;
    ResourceRemovedInfo dropped;
    dropped.reason = RESOURCE_ADDITION_FAILED;
    // Picks the transfers the new limits rule out. With a new total of 4000, one announced as 5000
    // is dropped and one of 3000 goes on; a segment size of 0 drops them all, since no further
    // bytes could be accepted.
    for (const auto& entry : _receivingResources)
        if (entry.second->totalSize > capability.maxSizeTotal || capability.maxSizeSegment == 0)
            dropped.resourcesID.insert(entry.first);
    _maxSizeTotal = capability.maxSizeTotal;
    _maxSizeSegment = capability.maxSizeSegment;
    _supportedMimeTypes = capability.supportedMimeTypes;
    JsonRpcMessage message = makeNotification(rn::METHOD_RESOURCES_NOTIFICATION, params);
    try {
        sendMessage(message);
        UP_LOG(_platform, LOG_INFO, "[ResourceModuleServer::setBufferingCapability]: Resources Notification sent");
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[ResourceModuleServer::setBufferingCapability] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
    // Sent after the capability, so the peer already knows the new limits when it hears which
    // resources were given up. The emptiness test is needed because the notification throws for an
    // empty set.
    if (!dropped.resourcesID.empty()) {
        resourceRemovedNotification(dropped);
        _eventListener->resourceRemovedEvent(dropped);
    }
}

// Tells the peer that resources are gone and forgets them here. Each id must be in _addedResources
// or _receivingResources, otherwise it throws InvalidParameterError. The stall check, failed
// segments, new limits and removal during transfer all end here.
void ResourceModuleServer::resourceRemovedNotification(const ResourceRemovedInfo& info)
{
    validateEventListener();
    const char* function = "unifiedprotocol::ResourceModuleServer::resourceRemovedNotification";
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleServer::resourceRemovedNotification]: In function");
    if (info.resourcesID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleServer: resourceRemovedNotification]: resourceID must be set");
        throw ParameterNotConfiguredError(MODULE, rn::RESOURCE_ID, UP_ORIGIN(function));
    }
    Json::Value params(Json::objectValue);
    Json::Value ids(Json::arrayValue);
    for (const std::string& id : info.resourcesID) {
        if (!_addedResources.count(id) && !_receivingResources.count(id))
            throw InvalidParameterError(MODULE, rn::RESOURCE_ID, id, UP_ORIGIN(function));
        // Erasing from both sets means the caller need not know which one held the id. For an
        // unfinished transfer this also frees its buffer. It happens before the send, so a failed
        // send does not bring the id back.
        _receivingResources.erase(id);
        _addedResources.erase(id);
        ids.append(id);
        UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleServer: resourceRemovedNotification]");
    }
    params[rn::RESOURCES_ID] = ids;
    if (!info.reason.empty()) {
        params[rn::REASON] = info.reason;
        UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleServer: resourceRemovedNotification]  reason = %s", info.reason.c_str());
    }
    JsonRpcMessage message = makeNotification(rn::METHOD_RESOURCE_REMOVED_NOTIFICATION, params);
    try {
        sendMessage(message);
        UP_LOG(_platform, LOG_INFO, "[ResourceModuleServer::resourceRemovedNotification]: Resource Removed Notification sent");
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[ResourceModuleServer::resourceRemovedNotification] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
}

// Has two outcomes: a resource still arriving is cancelled and answered on the spot, while for any
// other id the decision is left to the application.
void ResourceModuleServer::handleRemoveResourceRequest(const JsonRpcMessage& message)
{
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleServer: handleRemoveResourceRequest]: In function");
    const Json::Value& params = message.params();
    if (!params.isObject() || !params.isMember(rn::RESOURCE_ID) || !params[rn::RESOURCE_ID].isString()) {
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleServer: handleRemoveResourceRequest]: Invalid resourceID");
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED,
                         errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) + "invalid parameter resourceID", message.id());
        return;
    }
    const std::string id = params[rn::RESOURCE_ID].asString();
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleServer: handleRemoveResourceRequest]: resourceID received = %s", id.c_str());
    if (_receivingResources.count(id)) {
        // A request on the stack is enough because it is answered at once. The reply goes out
        // before the removal notification, so the peer sees its request confirmed first.
        RemoveResourceRequest request(id, this, message.id());
        request.sendReply();
        ResourceRemovedInfo info;
        info.resourcesID.insert(id);
        info.reason = RESOURCE_ADDITION_FAILED;
        _eventListener->resourceRemovedEvent(info);
        // Erases the unfinished transfer, so it needs the id to be in the map still. Segments that
        // arrive for it later are treated as a first segment and refused when numbered above 1.
        resourceRemovedNotification(info);
        return;
    }
    UP_LOG(_platform, LOG_INFO, "[ResourceModuleServer: handleRemoveResourceRequest]: Remove Resource request sent to Apllication");
    // The id is not compared with _addedResources, so the application must expect ids it does not
    // know. The shared request may be kept and answered later, but it holds a pointer to this
    // module and has to be answered while the module exists.
    _eventListener->removeResourceRequestEvent(std::make_shared<RemoveResourceRequest>(id, this, message.id()));
}

void ResourceModuleServer::handleRemoveAllResourcesRequest(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleServer: handleRemoveAllResourcesRequest]: In function");
    if (!_eventListener) {
        // One answer per request: 1001 here, and nothing for the engine to answer again.
        UP_LOG(_platform, LOG_ERROR, "[ResourceModuleServer: handleRemoveAllResourcesRequest]: _eventListener not set");
        sendErrorMessage(EC_MODULE_LISTENER_NOT_CONFIGURED, errorCodeToString(EC_MODULE_LISTENER_NOT_CONFIGURED),
                         message.id());
        return;
    }
    UP_LOG(_platform, LOG_INFO,
           "[ResourceModuleServer: handleRemoveAllResourcesRequest]: Remove all resources request sent to Apllication");
    // Nothing is removed here; the maps stay as they are, and the application answers through the
    // request object.
    _eventListener->removeAllResourcesRequestEvent(std::make_shared<RemoveAllResourcesRequest>(this, message.id()));
}

// Sends just the reply. The id stays in _addedResources until resourceRemovedNotification is
// called for it.
void ResourceModuleServer::removeResourceReply(RemoveResourceRequest* request)
{
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleServer: removeResourceReply]: In Function");
    if (!request)
        return;
    JsonRpcMessage reply = makeReply(request->getId(), Json::Value("OK"));
    try {
        sendMessage(reply);
        UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleServer: removeResourceReply]: reply sent for resource ID = %s",
               request->getResourceID().c_str());
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[ResourceModuleServer: removeResourceReply] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::ResourceModuleServer::removeResourceReply"));
    }
}

void ResourceModuleServer::removeAllResourcesReply(RemoveAllResourcesRequest* request)
{
    UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleServer: removeAllResourcesReply]: In Function");
    if (!request)
        return;
    JsonRpcMessage reply = makeReply(request->getId(), Json::Value("OK"));
    try {
        sendMessage(reply);
        UP_LOG(_platform, LOG_DEBUG, "[ResourceModuleServer: removeAllResourcesReply]: reply sent for remove all resources request");
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[ResourceModule: removeAllResourcesReply] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::ResourceModuleServer::removeAllResourcesReply"));
    }
}

// Errors go out through the protocol object instead of sendMessage. A failure here throws as well,
// even when called from the catch block in handleMessage.
void ResourceModuleServer::sendErrorMessage(int code, const std::string& message, const JsonRpcID& id)
{
    try {
        _protocol->sendErrorPacket(code, message, id);
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[ResourceModule: sendErrorMessage] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::ResourceModuleServer::sendErrorMessage"));
    }
}

// The state is checked before the send and marked after it, an order the other answers below
// share. A send that throws skips the mark, so the request does not count as answered when nothing
// went out.
void ResourceModuleServer::RemoveResourceRequest::sendReply()
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::ResourceModuleServer::RemoveResourceRequest::sendReply");
    _module->removeResourceReply(this);
    _state.markAnswered();
}

void ResourceModuleServer::RemoveResourceRequest::sendError(int code)
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::ResourceModuleServer::RemoveResourceRequest::sendError");
    _module->sendErrorMessage(code, errorCodeToString(code), _state.getId());
    _state.markAnswered();
}

void ResourceModuleServer::RemoveAllResourcesRequest::sendReply()
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::ResourceModuleServer::RemoveAllResourcesRequest::sendReply");
    _module->removeAllResourcesReply(this);
    _state.markAnswered();
}

void ResourceModuleServer::RemoveAllResourcesRequest::sendError(int code)
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::ResourceModuleServer::RemoveAllResourcesRequest::sendError");
    // The code is mapped first and the text is looked up from the mapped value, so the number and
    // the text sent to the peer agree.
    const int mapped = _module->getProtocol()->mapErrorCode(code);
    _module->sendErrorMessage(mapped, errorCodeToString(mapped), _state.getId());
    _state.markAnswered();
}

} // namespace unifiedprotocol
