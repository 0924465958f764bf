#include "unifiedprotocol/PointerModuleServer.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/CompositorModuleServer.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/Platform.h"
#include "unifiedprotocol/PointerNames.h"
#include "unifiedprotocol/Protocol.h"

namespace unifiedprotocol {

namespace pn = pointernames;

namespace {
constexpr int MODULE = MT_POINTER;

bool isPresentString(const Json::Value& params, const char* key)
{
    return params.isMember(key) && params[key].isString();
}
} // namespace

PointerModuleServer::~PointerModuleServer()
{
    try {
        if (_eventListener)
            _eventListener->moduleDeletedEvent();
        else
            UP_LOG(_platform, LOG_ERROR, "~PointerModuleServer:: EventListener not configured");
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in PointerModuleServer deletion: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in PointerModuleServer deletion");
    }
}

void PointerModuleServer::setEventListener(PointerModuleServerEventListener* listener)
{
    _eventListener = listener;
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: setEventListener]: PointerModule EventListener has set");
}

void PointerModuleServer::validateEventListener()
{
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleServer: validateEventListener]: _serverEventListener not set");
        throw ListenerNotConfiguredError(MODULE, UP_ORIGIN("unifiedprotocol::PointerModuleServer::validateEventListener"));
    }
}

bool PointerModuleServer::validateEventListener(const JsonRpcMessage& request)
{
    if (_eventListener)
        return true;
    // One answer per request: 1001 here, and nothing thrown for the engine to answer again.
    UP_LOG(_platform, LOG_ERROR, "[PointerModuleServer: validateEventListener]: _serverEventListener not set");
    sendErrorMessage(EC_MODULE_LISTENER_NOT_CONFIGURED, errorCodeToString(EC_MODULE_LISTENER_NOT_CONFIGURED),
                     request.id());
    return false;
}

CompositorModuleServer* PointerModuleServer::getCompositorModule()
{
    auto* compositor = dynamic_cast<CompositorModuleServer*>(_protocol->getOptionalModule(MT_COMPOSITOR, MR_SERVER));
    if (!compositor)
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleServer::getCompositorModule]: dynamic cast unsuccessfull");
    return compositor;
}

void PointerModuleServer::sendErrorMessage(int code, const std::string& message, const JsonRpcID& id)
{
    try {
        _protocol->sendErrorPacket(code, message, id);
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: sendErrorMessage]: sending Error Message");
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[PointerModuleServer: sendErrorMessage] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::PointerModuleServer::sendErrorMessage"));
    }
}

void PointerModuleServer::handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    if (message.getType() == RPC_REQUEST)
        handleRequest(message);
    else if (message.getType() == RPC_NOTIFICATION)
        handleNotification(message, binary);
    else
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: handleMessage]: Invalid MessageType Received");
}

void PointerModuleServer::handleRequest(const JsonRpcMessage& message)
{
    try {
        if (message.method() == pn::METHOD_START_POINTER) {
            UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: handleRequest]: startPointer request received");
            handleStartPointerRequest(message);
        } else if (message.method() == pn::METHOD_STOP_POINTER) {
            UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: handleRequest]: stopPointer request received");
            handleStopPointerRequest(message);
        }
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleServer: handleRequest]: error in request parsing = %s", e.what());
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED, errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) + e.what(),
                         message.id());
    }
}

void PointerModuleServer::handleStartPointerRequest(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: handleStartPointerRequest]: In function");
    const Json::Value& params = message.params();
    if (!params.isNull() && !params.isObject())
        (void)params[pn::TARGET_TYPE];
    const std::string invalid = errorCodeToString(EC_INVALID_PARAMETER_RECEIVED);
    StartPointerParams start;
    if (!isPresentString(params, pn::TARGET_TYPE)) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleServer: handleStartPointerRequest]: Invalid targetType ");
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED, invalid, message.id());
        return;
    }
    const std::string targetText = params[pn::TARGET_TYPE].asString();
    start.targetType = static_cast<PointerTarget>(stringToPointerTarget(targetText));
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: handleStartPointerRequest]: targetType received = %s",
           targetText.c_str());
    std::string errors;
    getOptionalStringFromJson(params, pn::TARGET_ID, start.targetID, errors);
    if (!errors.empty()) {
        UP_LOG(_platform, LOG_ERROR,
               "[PointerModuleServer: handleStartPointerRequest]: targetId missing for sharedSourceID targetType");
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED, invalid + "invalid type of targetID " + errors, message.id());
        return;
    }
    if (start.targetType == PT_SHARED_SOURCE_ID && start.targetID.empty()) {
        UP_LOG(_platform, LOG_ERROR,
               "[PointerModuleServer: handleStartPointerRequest]: targetId missing for sharedSourceID targetType");
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED, invalid, message.id());
        return;
    }
    if (!validateEventListener(message))
        return;
    UP_LOG(_platform, LOG_INFO,
           "[PointerModuleServer: handleStartPointerRequest]: startPointer notification sent to application");
    _eventListener->startPointerRequestEvent(std::make_shared<IncomingStartPointer>(start, this, message.id()));
}

void PointerModuleServer::handleStopPointerRequest(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: handleStopPointerRequest]: In function");
    const Json::Value& params = message.params();
    if (!params.isNull() && !params.isObject())
        (void)params[pn::POINTER_ID];
    if (!isPresentString(params, pn::POINTER_ID)) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleServer: handleStopPointerRequest]: Invalid pointerID");
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED, errorCodeToString(EC_INVALID_PARAMETER_RECEIVED), message.id());
        return;
    }
    const std::string pointerID = params[pn::POINTER_ID].asString();
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: handleStopPointerRequest]: pointerID received = %s",
           pointerID.c_str());
    if (!validateEventListener(message))
        return;
    _eventListener->stopPointerRequestEvent(std::make_shared<IncomingStopPointer>(pointerID, this, message.id()));
    UP_LOG(_platform, LOG_INFO,
           "[PointerModuleServer: handleStopPointerRequest]: stop pointer notification sent to Apllication");
}

void PointerModuleServer::IncomingStartPointer::sendReply(const std::string& pointerID)
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::PointerModuleServer::IncomingStartPointer::sendReply");
    _module->startPointerReply(this, pointerID);
    _state.markAnswered();
}

void PointerModuleServer::IncomingStartPointer::sendError(int code)
{
    _module->answerError(_state, code, "unifiedprotocol::PointerModuleServer::IncomingStartPointer::sendError");
}

void PointerModuleServer::IncomingStopPointer::sendReply()
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::PointerModuleServer::IncomingStopPointer::sendReply");
    _module->stopPointerReply(this);
    _state.markAnswered();
}

void PointerModuleServer::IncomingStopPointer::sendError(int code)
{
    _module->answerError(_state, code, "unifiedprotocol::PointerModuleServer::IncomingStopPointer::sendError");
}

void PointerModuleServer::answerError(IncomingRequestState& state, int code, const char* function)
{
    state.ensureUnanswered(MODULE, function);
    const int mapped = _protocol->mapErrorCode(code);
    sendErrorMessage(mapped, errorCodeToString(mapped), state.getId());
    state.markAnswered();
}

void PointerModuleServer::startPointerReply(IncomingStartPointer* request, const std::string& pointerID)
{
    static const char* function = "unifiedprotocol::PointerModuleServer::startPointerReply";
    if (!request)
        return;
    if (pointerID.empty())
        throw ParameterNotConfiguredError(MODULE, pn::POINTER_ID, UP_ORIGIN(function));
    Json::Value result(Json::objectValue);
    result[pn::POINTER_ID] = pointerID;
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: startPointerReply]: pointerID = %s", pointerID.c_str());
    JsonRpcMessage message = makeReply(request->getId(), result);
    try {
        sendMessage(message);
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[PointerModuleServer: startPointerReply] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
    const StartPointerParams& start = request->getParams();
    if (_pointers.find(pointerID) == _pointers.end()) {
        PointerEntry entry;
        entry.targetType = start.targetType;
        entry.targetID = start.targetID;
        entry.coordinates.pointerID = pointerID;
        _pointers[pointerID] = entry;
    }
    if (start.targetType == PT_SHARED_SOURCE_ID) {
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: startPointerReply]: targetType SharedSourceID reply sent");
        storePointerInCompositorModule(start.targetID, pointerID);
    }
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: startPointerReply]:");
}

void PointerModuleServer::stopPointerReply(IncomingStopPointer* request)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: stopPointerReply]: In Function");
    if (!request)
        return;
    JsonRpcMessage message = makeReply(request->getId(), Json::Value("OK"));
    try {
        sendMessage(message);
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[PointerModuleServer: stopPointerReply] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::PointerModuleServer::stopPointerReply"));
    }
    const std::string& pointerID = request->getPointerID();
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: stopPointerReply]: reply sent for pointer ID = %s",
           pointerID.c_str());
    if (!pointerID.empty()) {
        deletePointerID(pointerID);
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: stopPointerReply]: delete all instances of pointerID");
    }
}

void PointerModuleServer::deletePointerID(const std::string& pointerID)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: deletePointerID]: In Function");
    auto entry = _pointers.find(pointerID);
    if (entry == _pointers.end())
        return;
    if (entry->second.targetType == PT_SHARED_SOURCE_ID) {
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: deletePointerID]: targetType is sharedSourceID");
        if (CompositorModuleServer* compositor = getCompositorModule()) {
            UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: deletePointerID]: targetType is sharedSourceID");
            compositor->deletePointerOfSharedSource(pointerID);
        }
    }
    _pointers.erase(entry);
}

void PointerModuleServer::storePointerInCompositorModule(const std::string& sharedSourceID, const std::string& pointerID)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: storePointerInCompositorModule]: In Function");
    if (CompositorModuleServer* compositor = getCompositorModule()) {
        compositor->addPointerToSharedSource(sharedSourceID, pointerID);
        UP_LOG(_platform, LOG_DEBUG,
               "[PointerModuleServer: storePointerInCompositorModule]: associate pointerID with sharedSourceID");
    }
}

void PointerModuleServer::handleNotification(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    try {
        if (message.method() == pn::METHOD_POINTER_NOTIFICATION)
            handlePointerNotification(message.params(), binary);
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleServer: handleNotification]: error in notification parsing = %s",
               e.what());
    }
}

void PointerModuleServer::handlePointerNotification(const Json::Value& params, const std::vector<char>& binary)
{
    if (!params.isNull() && !params.isObject())
        (void)params[pn::HANDLE];
    if (params.isMember(pn::HANDLE))
        incomingPointerDescription(params, binary);
    else
        incomingPointerCoordinates(params);
}

void PointerModuleServer::incomingPointerCoordinates(const Json::Value& params)
{
    if (!isPresentString(params, pn::POINTER_ID)) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleServer: incomingPointerCoordinates]: Invalid pointerID");
        return;
    }
    auto entry = _pointers.find(params[pn::POINTER_ID].asString());
    if (entry == _pointers.end()) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleServer: incomingPointerCoordinates]: pointerID not Foundin local end");
        return;
    }
    PointerCoordinatesParams coordinates = entry->second.coordinates;
    std::string errors;
    getOptionalIntFromJson(params, pn::X, coordinates.x, errors);
    getOptionalIntFromJson(params, pn::Y, coordinates.y, errors);
    getOptionalBoolFromJson(params, pn::VISIBLE, coordinates.visible, errors);
    if (!errors.empty())
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleServer: incomingPointerCoordinates]: invalid parameter receieved: %s",
               errors.c_str());
    validateEventListener();
    _eventListener->pointerCoordinatesEvent(coordinates);
    entry->second.coordinates = coordinates;
}

void PointerModuleServer::incomingPointerDescription(const Json::Value& params, const std::vector<char>& binary)
{
    PointerNotificationParams pointer;
    if (!params.isMember(pn::POINTER_ID) || params[pn::POINTER_ID].isNull()) {
        UP_LOG(_platform, LOG_ERROR, "[PointerModuleServer: incomingPointerDescription]: Invalid pointerID");
        return;
    }
    const std::string pointerID = params[pn::POINTER_ID].asString(); // any scalar converts; arrays raise
    auto entry = _pointers.find(pointerID);
    if (entry == _pointers.end()) {
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: incomingPointerDescription]: pointerID not found in local end");
        return;
    }
    const PointerCoordinatesParams& stored = entry->second.coordinates;
    pointer.pointerID = stored.pointerID;
    pointer.x = stored.x;
    pointer.y = stored.y;
    pointer.visible = stored.visible;
    std::string errors;
    getOptionalBoolFromJson(params, pn::CONTAINS_CURSOR_DESCRIPTION, pointer.containsCursorDescription, errors);
    getOptionalBoolFromJson(params, pn::VISIBLE, pointer.visible, errors);
    getOptionalUIntFromJson(params, pn::HANDLE, pointer.handle, errors);
    getOptionalIntFromJson(params, pn::X, pointer.x, errors);
    getOptionalIntFromJson(params, pn::Y, pointer.y, errors);
    getOptionalIntFromJson(params, pn::HOT_SPOT_X, pointer.hotSpotX, errors);
    getOptionalIntFromJson(params, pn::HOT_SPOT_Y, pointer.hotSpotY, errors);
    getOptionalUIntFromJson(params, pn::SIZE_AND_COMPONENT, pointer.sizeANDComponent, errors);
    getOptionalUIntFromJson(params, pn::SIZE_COLOR_COMPONENT, pointer.sizeColorComponent, errors);
    getOptionalUIntFromJson(params, pn::SIZE_XOR_COMPONENT, pointer.sizeXORComponent, errors);
    getOptionalBoolFromJson(params, pn::SHOW_SHADOW, pointer.showShadow, errors);
    if (!errors.empty())
        UP_LOG(_platform, LOG_INFO, "[PointerModuleServer: incomingPointerDescription]: invalid parameters received = %s",
               errors.c_str());
    if (pointer.containsCursorDescription) {
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: incomingPointerDescription]: pointer has new description");
        if (!extractPointerBinary(pointer, binary)) {
            UP_LOG(_platform, LOG_ERROR, "[PointerModuleServer: incomingPointerDescription]: wrong binary received");
            return;
        }
    }
    validateEventListener();
    _eventListener->pointerDescriptionEvent(pointer);
    PointerCoordinatesParams& update = entry->second.coordinates;
    update.x = pointer.x;
    update.y = pointer.y;
    update.visible = pointer.visible;
}

bool PointerModuleServer::extractPointerBinary(PointerNotificationParams& pointer, const std::vector<char>& binary)
{
    if (binary.empty()) {
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: extractPointerBinary]: binary length is zero");
        return true;
    }
    const uint64_t expected = uint64_t(pointer.sizeColorComponent) + pointer.sizeANDComponent + pointer.sizeXORComponent;
    if (binary.size() != expected) {
        UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: extractPointerBinary]: size of actual binary is incorrect");
        return false;
    }
    pointer.cursorImage = binary;
    return true;
}

void PointerModuleServer::pointerRemovedNotification(const PointerRemovedParams& params)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: pointerRemovedNotification]: In function");
    Json::Value json(Json::objectValue);
    json[pn::POINTER_ID] = params.pointerID;
    json[pn::SHAREDSOURCES_ID] = params.sharedsourcesID;
    json[pn::REASON] = params.reason;
    sendPointerRemovedNotification(json);
}

void PointerModuleServer::sendPointerRemovedNotification(const Json::Value& params)
{
    sendPointerRemovedNotification(params, std::vector<char>());
}

void PointerModuleServer::sendPointerRemovedNotification(const Json::Value& params, const std::vector<char>& binary)
{
    UP_LOG(_platform, LOG_DEBUG, "[PointerModuleServer: sendPointerRemovedNotification]: In function");
    JsonRpcMessage message = makeNotification(pn::METHOD_POINTER_REMOVED_NOTIFICATION, params);
    try {
        sendMessage(message, binary);
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[PointerModuleServer: sendPointerRemovedNotification] %s",
               e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(),
                        UP_ORIGIN("unifiedprotocol::PointerModuleServer::sendPointerRemovedNotification"));
    }
    UP_LOG(_platform, LOG_INFO, "[PointerModuleServer: sendPointerRemovedNotification]: Pointer Removed Notification sent");
}

} // namespace unifiedprotocol
