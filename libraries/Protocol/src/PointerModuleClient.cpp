#include "unifiedprotocol/PointerModuleClient.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/CompositorModuleClient.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/Platform.h"
#include "unifiedprotocol/PointerLimits.h"
#include "unifiedprotocol/PointerNames.h"
#include "unifiedprotocol/Protocol.h"

namespace unifiedprotocol {

namespace pn = pointernames;
namespace limits = pointerlimits;

namespace {
constexpr int MODULE = MT_POINTER;
}

PointerModuleClient::~PointerModuleClient()
{
    try {
        if (_eventListener)
            _eventListener->moduleDeletedEvent();
        else
            UP_LOG(_platform, LOG_ERROR, "~PointerModuleClient:: EventListener not configured");
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in PointerModuleClient deletion: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in PointerModuleClient deletion");
    }
}

void PointerModuleClient::setEventListener(PointerModuleClientEventListener* listener)
{
    _eventListener = listener;
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: setEventListener]: PointerModuleClient EventListener has set");
}

void PointerModuleClient::validateEventListener()
{
    if (!_eventListener) {
        UP_LOG(_platform, LOG_WARNING, "[PointerModuleClient: validateEventListener]: _eventListener not set");
        throw ListenerNotConfiguredError(MODULE, UP_ORIGIN("unifiedprotocol::PointerModuleClient::validateEventListener"));
    }
}

CompositorModuleClient* PointerModuleClient::getCompositorModule()
{
    auto* compositor = dynamic_cast<CompositorModuleClient*>(_protocol->getOptionalModule(MT_COMPOSITOR, MR_CLIENT));
    if (!compositor)
        UP_LOG(_platform, LOG_ERROR, "[Protocol::getCompositorModule]: dynamic cast unsuccessfull");
    return compositor;
}

void PointerModuleClient::startPointer(const StartPointerParams& params, UserData userData)
{
    static const char* function = "unifiedprotocol::PointerModuleClient::startPointer";
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: startPointer]: In function");
    Json::Value json(Json::objectValue);
    const std::string targetText = pointerTargetToString(params.targetType);
    if (params.targetType == PT_SHARED_SOURCE_ID) {
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: startPointer]: targetType = %s", targetText.c_str());
        if (params.targetID.empty()) {
            UP_LOG(_platform, LOG_ERROR, "[PointerModuleClient: startPointer]: For sharedSource targetType, targetID not set");
            throw ParameterNotConfiguredError(MODULE, "sharedSourceID", UP_ORIGIN(function));
        }
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: startPointer]: targetID = %s", params.targetID.c_str());
        CompositorModuleClient* compositor = getCompositorModule();
        if (!compositor) {
            UP_LOG(_platform, LOG_ERROR, "[PointerModuleClient: startPointer]: CompositorModule is not set");
            throw DependentModuleNotConfiguredError(MODULE, MT_COMPOSITOR, UP_ORIGIN(function));
        }
        if (!compositor->existsSharedSource(params.targetID)) {
            UP_LOG(_platform, LOG_ERROR,
                   "[PointerModuleClient: startPointer]: start pointer request for sharedSourceID does not exist");
            throw InvalidParameterError(MODULE, "sharedSourceID", params.targetID, UP_ORIGIN(function));
        }
        json[pn::TARGET_TYPE] = targetText;
        json[pn::TARGET_ID] = params.targetID;
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: startPointer]: start pointer request for sharedSourceID exist");
    } else {
        json[pn::TARGET_TYPE] = targetText;
        if (!params.targetID.empty()) {
            json[pn::TARGET_ID] = params.targetID;
            UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: startPointer]: targetID = %s", params.targetID.c_str());
        }
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: startPointer]: targetType = %s", targetText.c_str());
    }
    JsonRpcMessage message = makeRequest(pn::METHOD_START_POINTER, json);
    JsonRpcID id;
    try {
        id = sendRequest(message, this, userData);
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[PointerModuleClient: startPointer] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
    _pendingStarts[id] = params;
}

void PointerModuleClient::stopPointer(const std::string& pointerID, UserData userData)
{
    static const char* function = "unifiedprotocol::PointerModuleClient::stopPointer";
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: stopPointer]: In function");
    if (pointerID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleClient: stopPointer]: pointerID must be set");
        throw ParameterNotConfiguredError(MODULE, pn::POINTER_ID, UP_ORIGIN(function));
    }
    if (_pointers.find(pointerID) == _pointers.end()) {
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: stopPointer] pointerID = %s not registerd", pointerID.c_str());
        throw InvalidParameterError(MODULE, pn::POINTER_ID, pointerID, UP_ORIGIN(function));
    }
    Json::Value json(Json::objectValue);
    json[pn::POINTER_ID] = pointerID;
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: stopPointer]  pointerID = %s", pointerID.c_str());
    JsonRpcMessage message = makeRequest(pn::METHOD_STOP_POINTER, json);
    JsonRpcID id;
    try {
        id = sendRequest(message, this, userData);
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[PointerModuleClient: stopPointer] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
    _pendingStops[id] = pointerID;
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: stopPointer] stop pointer request send with pointerID = %s",
           pointerID.c_str());
}

void PointerModuleClient::setPointer(const PointerNotificationParams& pointer)
{
    static const char* function = "unifiedprotocol::PointerModuleClient::setPointer";
    UP_LOG(_platform, LOG_DEBUG, "[PointerModule: addPointer]: In function");
    if (pointer.pointerID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleClient: addPointer]: pointerID must be set using startPointer");
        throw ParameterNotConfiguredError(MODULE, pn::POINTER_ID, UP_ORIGIN(function));
    }
    UP_LOG(_platform, LOG_INFO, "[PointerModuleClient: addPointer]: Pointer ID = %s", pointer.pointerID.c_str());
    auto entry = _pointers.find(pointer.pointerID);
    if (entry == _pointers.end()) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleClient: addPointer]: pointerId must be set");
        throw InvalidParameterError(MODULE, pn::POINTER_ID, pointer.pointerID, UP_ORIGIN(function));
    }
    setPointerInfo(entry->second.coordinates, pointer);
}

void PointerModuleClient::setPointerInfo(PointerCoordinatesParams& stored, const PointerNotificationParams& pointer)
{
    static const char* function = "unifiedprotocol::PointerModuleClient::setPointerInfo";
    Json::Value json(Json::objectValue);
    json[pn::POINTER_ID] = pointer.pointerID;
    // The changed coordinates are committed only once the notification has gone out, so a refused
    // record does not hide them from the next one.
    PointerCoordinatesParams next = stored;
    if (pointer.x != stored.x) {
        json[pn::X] = pointer.x;
        next.x = pointer.x;
    }
    if (pointer.y != stored.y) {
        json[pn::Y] = pointer.y;
        next.y = pointer.y;
    }
    if (pointer.visible != stored.visible) {
        json[pn::VISIBLE] = pointer.visible;
        next.visible = pointer.visible;
    }
    if ((pointer.handle != 0 || pointer.visible) && !doesHandleExist(pointer.pointerID, pointer.handle)
        && !pointer.containsCursorDescription) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleClient: setPointerInfo]: new handle should have description");
        throw InvalidParameterError(MODULE, pn::CONTAINS_CURSOR_DESCRIPTION, "false",
                                    "New handle must have cursor description", UP_ORIGIN(function));
    }
    if (!pointer.containsCursorDescription) {
        json[pn::HANDLE] = Json::UInt(pointer.handle);
        sendPointerNotification(json);
        stored = next;
        return;
    }
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: setPointerInfo]: new description");
    const uint64_t total = uint64_t(pointer.sizeColorComponent) + pointer.sizeANDComponent + pointer.sizeXORComponent;
    if (total == 0)
        throw InvalidParameterError(MODULE, "Invalid Binary Data", "0", UP_ORIGIN(function));
    json[pn::HANDLE] = Json::UInt(pointer.handle);
    json[pn::CONTAINS_CURSOR_DESCRIPTION] = true;
    json[pn::HOT_SPOT_X] = pointer.hotSpotX;
    json[pn::HOT_SPOT_Y] = pointer.hotSpotY;
    json[pn::SIZE_AND_COMPONENT] = Json::UInt(pointer.sizeANDComponent);
    json[pn::SIZE_COLOR_COMPONENT] = Json::UInt(pointer.sizeColorComponent);
    json[pn::SIZE_XOR_COMPONENT] = Json::UInt(pointer.sizeXORComponent);
    json[pn::SHOW_SHADOW] = pointer.showShadow;
    sendPointerNotification(json, pointer.cursorImage);
    stored = next;
    addHandle(pointer.pointerID, pointer.handle);
}

void PointerModuleClient::setPointerCoordinates(const PointerCoordinatesParams& coordinates)
{
    static const char* function = "unifiedprotocol::PointerModuleClient::setPointerCoordinates";
    if (coordinates.pointerID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleClient: setPointerCoordinates]: pointerID must be set using startPointer");
        throw ParameterNotConfiguredError(MODULE, pn::POINTER_ID, UP_ORIGIN(function));
    }
    auto handles = _describedHandles.find(coordinates.pointerID);
    if (handles == _describedHandles.end() || handles->second.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleClient: setPointerInfo]: No handle attached to y=this pointerID");
        throw InvalidParameterError(MODULE, pn::POINTER_ID, coordinates.pointerID, "No handle attcahed to this pointer",
                                    UP_ORIGIN(function));
    }
    auto entry = _pointers.find(coordinates.pointerID);
    if (entry == _pointers.end()) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleClient: setPointerCoordinates]: pointerId must be set");
        throw InvalidParameterError(MODULE, pn::POINTER_ID, coordinates.pointerID, UP_ORIGIN(function));
    }
    PointerCoordinatesParams& stored = entry->second.coordinates;
    Json::Value json(Json::objectValue);
    json[pn::POINTER_ID] = coordinates.pointerID;
    if (coordinates.x != stored.x)
        json[pn::X] = coordinates.x;
    if (coordinates.y != stored.y)
        json[pn::Y] = coordinates.y;
    if (coordinates.visible != stored.visible)
        json[pn::VISIBLE] = coordinates.visible;
    sendPointerNotification(json);
    stored.x = coordinates.x;
    stored.y = coordinates.y;
    stored.visible = coordinates.visible;
}

void PointerModuleClient::sendPointerNotification(const Json::Value& params)
{
    sendPointerNotification(params, std::vector<char>());
}

void PointerModuleClient::sendPointerNotification(const Json::Value& params, const std::vector<char>& binary)
{
    JsonRpcMessage message = makeNotification(pn::METHOD_POINTER_NOTIFICATION, params);
    try {
        sendMessage(message, binary);
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[PointerModuleClient: sendPointerNotification] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(),
                        UP_ORIGIN("unifiedprotocol::PointerModuleClient::sendPointerNotification"));
    }
}

bool PointerModuleClient::doesHandleExist(const std::string& pointerID, uint32_t handle)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: doesHandleExist]: In Function");
    auto handles = _describedHandles.find(pointerID);
    if (handles == _describedHandles.end())
        return false;
    if (handles->second.count(handle) == 0) {
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: doesHandleExist]: handle not found = %d register in pointer ID = %s",
               static_cast<int>(handle), pointerID.c_str());
        return false;
    }
    return true;
}

void PointerModuleClient::addHandle(const std::string& pointerID, uint32_t handle)
{
    _describedHandles[pointerID].insert(handle);
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: addHandle]: handle added = %d with pointer ID = %s",
           static_cast<int>(handle), pointerID.c_str());
}

void PointerModuleClient::handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: handleResponse]:  Response received");
    try {
        if (method == pn::METHOD_START_POINTER) {
            UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: handleResponse]: startPointer response received");
            handleStartPointerReply(reply, userData);
        } else if (method == pn::METHOD_STOP_POINTER) {
            handleStopPointerReply(reply, userData);
        }
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleClient: handleResponse]: error in response parsing = %s", e.what());
    }
}

void PointerModuleClient::handleStartPointerReply(const JsonRpcMessage& message, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: handleStartPointerReply]: In function");
    ReplyError reply;
    if (message.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_INFO, "[PointerModuleClient: handleStartPointerReply]: error reply received");
        readReplyError(message, reply);
    } else {
        const Json::Value& result = message.result();
        if (!result.isObject() || !result.isMember(pn::POINTER_ID) || !result[pn::POINTER_ID].isString()) {
            UP_LOG(_platform, LOG_ERROR, "[PointerModuleClient: handleStartPointerReply]: Invalid startPointer response");
            _pendingStarts.erase(message.id());
            return;
        }
        const std::string pointerID = result[pn::POINTER_ID].asString();
        // The id goes back out with every pointer notification: taken only short and as sent.
        const PeerText taken = takePeerText(pointerID, limits::kPointerIdCharacters);
        if (pointerID.empty() || taken.cut || taken.cleaned) {
            _cuts.warnOnce(_platform, "pointerID", "[PointerModuleClient]",
                           "pointerID: a start reply with an id of " + std::to_string(pointerID.size()) +
                               " bytes refused (empty, over " + std::to_string(limits::kPointerIdCharacters) +
                               " characters or not printable)");
            _pendingStarts.erase(message.id());
            return;
        }
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: handleStartPointerReply]: pointerID received = %s",
               pointerID.c_str());
        StartPointerParams start;
        auto pending = _pendingStarts.find(message.id());
        if (pending != _pendingStarts.end())
            start = pending->second;
        if (_pointers.find(pointerID) == _pointers.end()) {
            PointerEntry entry;
            entry.targetType = start.targetType;
            entry.targetID = start.targetID;
            entry.coordinates.pointerID = pointerID;
            _pointers[pointerID] = entry;
        }
        if (start.targetType == PT_SHARED_SOURCE_ID)
            storePointerInCompositorModule(start.targetID, pointerID);
    }
    _pendingStarts.erase(message.id());
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: handleStartPointerReply]: startPointer Reply Received");
    _eventListener->startPointerReplyEvent(reply, userData);
}

void PointerModuleClient::handleStopPointerReply(const JsonRpcMessage& message, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: handleStopPointerReply]: In function");
    ReplyError reply;
    if (message.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_INFO, "[PointerModuleClient: handleStopPointerReply]: error reply received");
        readReplyError(message, reply);
    } else {
        std::string text;
        if (message.result().isString()) {
            text = message.result().asString();
            UP_LOG(_platform, LOG_ERROR, "[PointerModuleClient: handleStopPointerReply]: Reply received = %s", text.c_str());
        } else {
            UP_LOG(_platform, LOG_ERROR, "[PointerModuleClient: handleStopPointerReply]: Invalid stopPointer response");
        }
        if (text == "OK") {
            auto pending = _pendingStops.find(message.id());
            if (pending != _pendingStops.end() && !pending->second.empty())
                deletePointerID(pending->second);
        } else {
            reply.isError = true;
        }
    }
    _pendingStops.erase(message.id());
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: handleStopPointerReply]: stopPointer Reply notified to application");
    _eventListener->stopPointerReplyEvent(reply, userData);
}

void PointerModuleClient::deletePointerID(const std::string& pointerID)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: deletePointerID]: In Function");
    auto entry = _pointers.find(pointerID);
    if (entry == _pointers.end())
        return;
    if (entry->second.targetType == PT_SHARED_SOURCE_ID) {
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: deletePointerID]: targetType is sharedSourceID");
        if (CompositorModuleClient* compositor = getCompositorModule()) {
            UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: deletePointerID]: targetType is sharedSourceID");
            compositor->deletePointerOfSharedSource(pointerID);
        }
    }
    _pointers.erase(entry);
}

void PointerModuleClient::storePointerInCompositorModule(const std::string& sharedSourceID, const std::string& pointerID)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: storePointerInCompositorModule]: In Function");
    if (CompositorModuleClient* compositor = getCompositorModule()) {
        compositor->addPointerToSharedSource(sharedSourceID, pointerID);
        UP_LOG(_platform, LOG_DEBUG,
               "[PointerModuleClient: storePointerInCompositorModule]: associate pointerID with sharedSourceID");
    }
}

void PointerModuleClient::handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    if (message.getType() != RPC_NOTIFICATION) {
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: handleMessage]: Invalid MessageType Received");
        return;
    }
    handleNotification(message, binary);
}

void PointerModuleClient::handleNotification(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: handleNotification] : New Notification");
    try {
        if (message.method() == pn::METHOD_POINTER_REMOVED_NOTIFICATION) {
            UP_LOG(_platform, LOG_DEBUG, "[PointerModuleClient: handleNotification] : PointerNotification Received");
            handlePointerRemovedNotification(message, binary);
        }
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleClient: handleNotification]: error in notification parsing = %s",
               e.what());
    }
}

void PointerModuleClient::handlePointerRemovedNotification(const JsonRpcMessage& message, const std::vector<char>&)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModule: handlePointerRemovedNotification]: In function");
    const Json::Value& params = message.params();
    if (!params.isNull() && !params.isObject())
        (void)params[pn::POINTER_ID];
    PointerRemovedParams removed;
    std::string errors;
    getOptionalStringFromJson(params, pn::POINTER_ID, removed.pointerID, errors);
    getOptionalStringFromJson(params, pn::SHAREDSOURCES_ID, removed.sharedsourcesID, errors);
    getOptionalStringFromJson(params, pn::REASON, removed.reason, errors);
    removed.pointerID = takePeerText(removed.pointerID, limits::kIdCharacters, _cuts, _platform, "pointerRemoved.pointerID");
    removed.sharedsourcesID =
        takePeerText(removed.sharedsourcesID, limits::kIdCharacters, _cuts, _platform, "pointerRemoved.sharedsourcesID");
    removed.reason = takePeerText(removed.reason, limits::kReasonCharacters, _cuts, _platform, "pointerRemoved.reason");
    if (!errors.empty())
        UP_LOG(_platform, LOG_ERROR, "[PointerModule: handlePointerNotification]: inavlid parameter received : %s",
               errors.c_str());
    deletePointerID(removed.pointerID);
    validateEventListener();
    _eventListener->pointerRemovedNotificationEvent(removed);
    UP_LOG(_platform, LOG_DEBUG,
           "[PointerModule: handlePointerRemovedNotification]: handlePointerRemovedNotification event sent to application");
}

} // namespace unifiedprotocol
