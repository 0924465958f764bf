#include "unifiedprotocol/ModerationModuleClient.h"

#include "ModerationReading.h"
#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/ModerationLimits.h"
#include "unifiedprotocol/ModerationNames.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/Platform.h"
#include "unifiedprotocol/Protocol.h"

namespace unifiedprotocol {

namespace mn = moderationnames;
using namespace moderationreading;

namespace {
constexpr int MODULE = MT_MODERATION;
}

ModerationModuleClient::~ModerationModuleClient()
{
    try {
        if (_eventListener)
            _eventListener->moduleDeletedEvent();
        else
            UP_LOG(_platform, LOG_ERROR, "~ModerationModuleClient:: EventListener not configured");
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in ModerationModuleClient deletion: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in ModerationModuleClient deletion");
    }
}

void ModerationModuleClient::setEventListener(ModerationModuleClientEventListener* listener)
{
    _eventListener = listener;
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: setEventListener]: ModerationModuleClient EventListener has set");
}

void ModerationModuleClient::validateEventListener()
{
    if (!_eventListener) {
        UP_LOG(_platform, LOG_WARNING, "[ModerationModuleClient: validateEventListener]: _eventListener not set");
        throw ListenerNotConfiguredError(MODULE, UP_ORIGIN("unifiedprotocol::ModerationModuleClient::validateEventListener"));
    }
}

void ModerationModuleClient::send(JsonRpcMessage& message, UserData userData, const char* tag, const char* function)
{
    try {
        sendRequest(message, this, userData);
    } catch (const Exception& e) { // the engine refuses with JsonRpcException or, in a state that cannot send, Exception
        UP_LOG(_platform, LOG_WARNING, "%s %s", tag, e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
}

void ModerationModuleClient::startModeration(UserData userData)
{
    static const char* function = "unifiedprotocol::ModerationModuleClient::startModeration";
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: startModeration]: In function");
    if (_startPending)
        throw InvalidOperationError(MODULE, "Start moderation request is pending", UP_ORIGIN(function));
    JsonRpcMessage message = makeRequest(mn::METHOD_START_MODERATION, Json::Value()); // no "params"
    _startPending = true;
    try {
        send(message, userData, "[ModerationModuleClient: startModeration]", function);
    } catch (...) {
        _startPending = false; // nothing left, so nothing is pending: a later start must work
        throw;
    }
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: startModeration] start moderation request send");
}

void ModerationModuleClient::stopModeration(const std::string& moderationID, UserData userData)
{
    static const char* function = "unifiedprotocol::ModerationModuleClient::stopModeration";
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: stopModeration]: In function");
    if (moderationID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[ModerationModuleClient: stopModeration]: moderationID must be set");
        throw ParameterNotConfiguredError(MODULE, mn::MODERATION_ID, UP_ORIGIN(function));
    }
    if (moderationID != _moderationID) {
        UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: stopModeration] moderationID = %s not registerd",
               moderationID.c_str());
        throw InvalidParameterError(MODULE, mn::MODERATION_ID, moderationID, UP_ORIGIN(function));
    }
    Json::Value params(Json::objectValue);
    params[mn::MODERATION_ID] = moderationID;
    JsonRpcMessage message = makeRequest(mn::METHOD_STOP_MODERATION, params);
    send(message, userData, "[ModerationModuleClient: stopModeration]", function);
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: stopModeration] stop moderation request send with moderationID = %s",
           moderationID.c_str());
}

namespace {
void checkIdentities(Platform* platform, const std::string& source, const std::string& display, const char* name,
                     const char* function)
{
    if (source.empty()) {
        UP_LOG(platform, LOG_ERROR, "[ModerationModuleClient: %s]: moderationSourceID must be set", name);
        throw ParameterNotConfiguredError(MODULE, mn::MODERATION_SOURCE_ID, UP_ORIGIN(function));
    }
    if (display.empty()) {
        UP_LOG(platform, LOG_ERROR, "[ModerationModuleClient: %s]: displayID must be set", name);
        throw ParameterNotConfiguredError(MODULE, mn::DISPLAY_ID, UP_ORIGIN(function));
    }
}
} // namespace

void ModerationModuleClient::addSourceToDisplay(const AddSourceToDisplayParams& params, UserData userData)
{
    static const char* function = "unifiedprotocol::ModerationModuleClient::addSourceToDisplay";
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: addSourceToDisplay]: In function");
    checkIdentities(_platform, params.moderationSourceID, params.displayID, "addSourceToDisplay", function);
    Json::Value json(Json::objectValue);
    json[mn::MODERATION_SOURCE_ID] = params.moderationSourceID;
    json[mn::DISPLAY_ID] = params.displayID;
    json[mn::POSITION_X] = params.positionX;
    json[mn::POSITION_Y] = params.positionY;
    json[mn::FULLSCREEN] = params.fullscreen;
    JsonRpcMessage message = makeRequest(mn::METHOD_ADD_SOURCE_TO_DISPLAY, json);
    send(message, userData, "[ModerationModuleClient: addSourceToDisplay]", function);
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: addSourceToDisplay] request sent");
}

void ModerationModuleClient::removeSourceFromDisplay(const RemoveSourceFromDisplayParams& params, UserData userData)
{
    static const char* function = "unifiedprotocol::ModerationModuleClient::removeSourceFromDisplay";
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: removeSourceFromDisplay]: In function");
    checkIdentities(_platform, params.moderationSourceID, params.displayID, "removeSourceFromDisplay", function);
    Json::Value json(Json::objectValue);
    json[mn::MODERATION_SOURCE_ID] = params.moderationSourceID;
    json[mn::DISPLAY_ID] = params.displayID;
    JsonRpcMessage message = makeRequest(mn::METHOD_REMOVE_SOURCE_FROM_DISPLAY, json);
    send(message, userData, "[ModerationModuleClient: removeSourceFromDisplay]", function);
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: removeSourceFromDisplay] request sent");
}

void ModerationModuleClient::registerSourcesForThumbnails(const RegisterSourcesForThumbnailsParams& params,
                                                          UserData userData)
{
    static const char* function = "unifiedprotocol::ModerationModuleClient::registerSourcesForThumbnails";
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient::registerSourcesForThumbnails]: In function");
    Json::Value sources; // null when the list is empty
    for (const ThumbnailRegistrationParams& entry : params.sources) {
        if (entry.moderationSourceID.empty()) {
            UP_LOG(_platform, LOG_ERROR,
                   "[ModerationModuleClient: registerSourcesForThumbnails]: moderationSourceID must be set");
            throw ParameterNotConfiguredError(MODULE, mn::MODERATION_SOURCE_ID, UP_ORIGIN(function));
        }
        Json::Value object(Json::objectValue);
        object[mn::MODERATION_SOURCE_ID] = entry.moderationSourceID;
        object[mn::HOR_RESOLUTION] = entry.horResolution;
        object[mn::VER_RESOLUTION] = entry.verResolution;
        object[mn::TIME_INTERVAL] = entry.timeInterval;
        object[mn::MIME_TYPE] = mimeTypeToString(entry.mimeType);
        sources.append(object);
    }
    Json::Value json(Json::objectValue);
    json[mn::SOURCES] = sources;
    JsonRpcMessage message = makeRequest(mn::METHOD_REGISTER_SOURCES_FOR_THUMBNAILS, json);
    send(message, userData, "[ModerationModuleClient: registerSourcesForThumbnails]", function);
}

void ModerationModuleClient::unregisterSourcesForThumbnails(const UnregisterSourcesForThumbnailsParams& params,
                                                            UserData userData)
{
    static const char* function = "unifiedprotocol::ModerationModuleClient::unregisterSourcesForThumbnails";
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient::unregisterSourcesForThumbnails]: In function");
    Json::Value sources;
    for (const ThumbnailSourceIdParams& entry : params.sources) {
        if (entry.moderationSourceID.empty()) {
            UP_LOG(_platform, LOG_ERROR,
                   "[ModerationModuleClient: unregisterSourcesForThumbnails]: moderationSourceID must be set");
            throw ParameterNotConfiguredError(MODULE, mn::MODERATION_SOURCE_ID, UP_ORIGIN(function));
        }
        Json::Value object(Json::objectValue);
        object[mn::MODERATION_SOURCE_ID] = entry.moderationSourceID;
        sources.append(object);
    }
    Json::Value json(Json::objectValue);
    json[mn::SOURCES] = sources;
    JsonRpcMessage message = makeRequest(mn::METHOD_UNREGISTER_SOURCES_FOR_THUMBNAILS, json);
    send(message, userData, "[ModerationModuleClient: unregisterSourcesForThumbnails]", function);
}

void ModerationModuleClient::IncomingSendThumbnail::sendReply()
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::ModerationModuleClient::IncomingSendThumbnail::sendReply");
    _module->sendThumbnailReply(this);
    _state.markAnswered();
}

void ModerationModuleClient::IncomingSendThumbnail::sendError(int code)
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::ModerationModuleClient::IncomingSendThumbnail::sendError");
    // The engine maps the code for the peer's version when it writes it; the text follows the code
    // that actually goes out.
    const int mapped = _module->getProtocol()->mapErrorCode(code);
    _module->sendErrorMessage(mapped, errorCodeToString(mapped), _state.getId());
    _state.markAnswered();
}

void ModerationModuleClient::sendThumbnailReply(IncomingSendThumbnail* request)
{
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient::sendThumbnailReply]: In Function");
    if (!request)
        return;
    JsonRpcMessage message = makeReply(request->getId(), Json::Value("OK"));
    try {
        sendMessage(message);
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[ModerationModuleClient::sendThumbnailReply] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::ModerationModuleClient::sendThumbnailReply"));
    }
}

void ModerationModuleClient::sendErrorMessage(int code, const std::string& message, const JsonRpcID& id)
{
    try {
        _protocol->sendErrorPacket(code, message, id);
        UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: sendErrorMessage]: sending Error Message");
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[ModerationModuleClient: sendErrorMessage] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::ModerationModuleClient::sendErrorMessage"));
    }
}

void ModerationModuleClient::handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: handleResponse]:  Response received");
    try {
        if (method == mn::METHOD_START_MODERATION) {
            handleStartModerationReply(reply, userData);
        } else if (method == mn::METHOD_STOP_MODERATION) {
            const ReplyError record = readOkReply(reply, "handleStopModerationReply",
                                                  "[handleStopModerationReply]: Invalid stopModeration response");
            _moderationID.clear(); // after an error reply as after a reply
            validateEventListener();
            _eventListener->stopModerationReplyEvent(record, userData);
        } else if (method == mn::METHOD_ADD_SOURCE_TO_DISPLAY) {
            const ReplyError record = readOkReply(reply, "handleAddSourceToDisplay",
                                                  "[handleAddSourceToDisplay]: Invalid handleAddSourceToDisplay response");
            validateEventListener();
            _eventListener->addSourceToDisplayReplyEvent(record, userData);
        } else if (method == mn::METHOD_REMOVE_SOURCE_FROM_DISPLAY) {
            const ReplyError record =
                readOkReply(reply, "handleRemoveSourceFromDisplay",
                            "[handleRemoveSourceFromDisplay]: Invalid handleRemoveSourceFromDisplay response");
            validateEventListener();
            _eventListener->removeSourceFromDisplayReplyEvent(record, userData);
        } else if (method == mn::METHOD_REGISTER_SOURCES_FOR_THUMBNAILS) {
            const ReplyError record = readOkReply(
                reply, "handleRegisterSourcesForThumbnailsReply",
                "[handleRegisterSourcesForThumbnailsReply]: Invalid handleRegisterSourcesForThumbnailsReply response");
            validateEventListener();
            _eventListener->registerSourcesForThumbnailsReplyEvent(record, userData);
        } else if (method == mn::METHOD_UNREGISTER_SOURCES_FOR_THUMBNAILS) {
            const ReplyError record = readOkReply(
                reply, "handleUnregisterSourcesForThumbnailsReply",
                "[handleUnregisterSourcesForThumbnailsReply]: Invalid handleUnregisterSourcesForThumbnailsReply response");
            validateEventListener();
            _eventListener->unregisterSourcesForThumbnailsReplyEvent(record, userData);
        }
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[ModerationModuleClient: handleResponse]: error in response parsing = %s", e.what());
    }
}

ReplyError ModerationModuleClient::readOkReply(const JsonRpcMessage& message, const char* name, const char* invalidLine)
{
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: %s]: In function", name);
    ReplyError record;
    if (message.getType() == RPC_ERROR)
        UP_LOG(_platform, LOG_INFO, "[ModerationModuleClient: %s]: error reply received", name);
    if (moderationreading::readOkReply(message, record))
        UP_LOG(_platform, LOG_ERROR, "%s", invalidLine);
    return record;
}

void ModerationModuleClient::handleStartModerationReply(const JsonRpcMessage& message, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: handleStartModerationReply]: In function");
    StartModerationReplyParams record;
    if (message.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_INFO, "[ModerationModuleClient: handleStartModerationReply]: error reply received");
        readReplyError(message, record);
    } else {
        const Json::Value& result = message.result();
        if (result.isObject() && result.isMember(mn::MODERATION_ID) && result[mn::MODERATION_ID].isString()) {
            record.moderationID = result[mn::MODERATION_ID].asString();
            UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: handleStartModerationReply]: moderationID received = %s",
                   record.moderationID.c_str());
        } else {
            // A malformed reply still ends the pending start, as an error, so moderation can start again.
            UP_LOG(_platform, LOG_ERROR, "[ModerationModuleClient: handleStartModerationReply]: Invalid startModeration response");
            record.isError = true;
            record.message = "NotOK";
        }
    }
    _startPending = false;
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: handleStartModerationReply]: startModeration Reply Received");
    _moderationID = record.moderationID;
    _eventListener->startModerationReplyEvent(record, userData);
}

void ModerationModuleClient::handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    if (message.getType() == RPC_REQUEST)
        handleRequest(message, binary);
    else if (message.getType() == RPC_NOTIFICATION)
        handleNotification(message, binary);
    else
        UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient: handleMessage]:ModuleError Invalid MessageType Received");
}

void ModerationModuleClient::handleRequest(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    try {
        if (message.method() == mn::METHOD_SEND_THUMBNAIL)
            handleSendThumbnailRequest(message, binary);
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[ModerationModuleClient: handleRequest]: error in request parsing = %s", e.what());
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED, errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) + e.what(),
                         message.id());
    }
}

void ModerationModuleClient::handleNotification(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient::handleNotification] : New Notification");
    try {
        if (message.method() == mn::METHOD_DISPLAY_NOTIFICATION)
            handleDisplayNotification(message);
        else if (message.method() == mn::METHOD_SOURCES_NOTIFICATION)
            handleSourcesNotification(message);
        else if (message.method() == mn::METHOD_WALLPAPER_NOTIFICATION)
            handleWallpaperNotification(message, binary);
        else if (message.method() == mn::METHOD_MODERATION_STATE_NOTIFICATION)
            handleModerationStateNotification(message);
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[ModerationModuleClient::handleNotification]: error in notification parsing = %s",
               e.what());
    }
}

Json::ArrayIndex ModerationModuleClient::boundedCount(const Json::Value& array, std::size_t bound, const char* limit)
{
    const Json::ArrayIndex size = array.size();
    if (size <= bound)
        return size;
    _cuts.warnOnce(_platform, limit, "[ModerationModuleClient]",
                   std::string(limit) + ": " + std::to_string(size) + " entries; the first " + std::to_string(bound) +
                       " taken");
    return static_cast<Json::ArrayIndex>(bound);
}

std::string ModerationModuleClient::takeText(const std::string& text, std::size_t bound, const char* limit)
{
    return takePeerText(text, bound, _cuts, _platform, limit);
}

void ModerationModuleClient::handleDisplayNotification(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient::handleDisplayNotification]");
    const Json::Value& params = message.params();
    requireObjectOrNull(params);
    DisplayNotificationsParams record;
    std::string errors;
    const Json::Value displays = params.isObject() ? params[mn::DISPLAYS] : Json::Value();
    if (!displays.isNull()) {
        if (displays.isArray()) {
            const Json::ArrayIndex count = boundedCount(displays, moderationlimits::kDisplays, "displays");
            for (Json::ArrayIndex i = 0; i < count; ++i) {
                const Json::Value& element = displays[i];
                requireObjectOrNull(element);
                ModerationDisplayParams display;
                getOptionalStringFromJson(element, mn::DISPLAY_ID, display.displayID, errors);
                getOptionalStringFromJson(element, mn::NAME, display.name, errors);
                display.displayID = takeText(display.displayID, moderationlimits::kIdCharacters, "id");
                display.name = takeText(display.name, moderationlimits::kNameCharacters, "displayName");
                getOptionalIntFromJson(element, mn::POSITION_X, display.positionX, errors);
                getOptionalIntFromJson(element, mn::POSITION_Y, display.positionY, errors);
                getOptionalIntFromJson(element, mn::WIDTH, display.width, errors);
                getOptionalIntFromJson(element, mn::HEIGHT, display.height, errors);
                if (!errors.empty())
                    UP_LOG(_platform, LOG_INFO,
                           "[ModerationModuleClient::handleDisplayNotification]: invalid parameter receieved = %s",
                           errors.c_str());
                if (element.isObject() && element.isMember(mn::SOURCES) && !element[mn::SOURCES].isNull())
                    parseDisplaySources(display, element[mn::SOURCES]);
                record.displays.push_back(display);
            }
        } else {
            UP_LOG(_platform, LOG_INFO,
                   "[ModerationModuleClient::handleDisplayNotification]: diplay parameter should be array type");
        }
    }
    validateEventListener();
    UP_LOG(_platform, LOG_INFO, "[ModerationModuleClient]: handleDisplayNotification event sent to application");
    _eventListener->displayNotificationsEvent(record, 0);
}

void ModerationModuleClient::parseDisplaySources(ModerationDisplayParams& display, const Json::Value& sources)
{
    if (!sources.isArray()) {
        UP_LOG(_platform, LOG_INFO, "[ModerationModuleClient::handleDisplayNotification]: sources should be array type");
        return;
    }
    std::string errors;
    const Json::ArrayIndex count = boundedCount(sources, moderationlimits::kSourcesPerDisplay, "sourcesPerDisplay");
    for (Json::ArrayIndex i = 0; i < count; ++i) {
        const Json::Value& element = sources[i];
        requireObjectOrNull(element);
        ModerationDisplaySourceParams source;
        getOptionalStringFromJson(element, mn::MODERATION_SOURCE_ID, source.moderationSourceID, errors);
        source.moderationSourceID = takeText(source.moderationSourceID, moderationlimits::kIdCharacters, "id");
        getOptionalDoubleFromJson(element, mn::POSITION_X, source.positionX, errors);
        getOptionalDoubleFromJson(element, mn::POSITION_Y, source.positionY, errors);
        getOptionalDoubleFromJson(element, mn::WIDTH, source.width, errors);
        getOptionalDoubleFromJson(element, mn::HEIGHT, source.height, errors);
        getOptionalStringFromJson(element, mn::ANIMATION_TYPE, source.animationType, errors);
        source.animationType = takeText(source.animationType, moderationlimits::kIdCharacters, "id");
        getOptionalIntFromJson(element, mn::ANIMATION_TIME, source.animationTime, errors);
        if (!errors.empty())
            UP_LOG(_platform, LOG_INFO, "[ModerationModuleClient::handleDisplayNotification]: invalid parameters received %s",
                   errors.c_str());
        display.sources.push_back(source);
    }
}

void ModerationModuleClient::handleSourcesNotification(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient::handleSourcesNotification received from peer]");
    const Json::Value& params = message.params();
    requireObjectOrNull(params);
    std::vector<SourcesNotificationParams> list;
    const Json::Value sources = params.isObject() ? params[mn::SOURCES] : Json::Value();
    if (!sources.isNull()) {
        if (sources.isArray()) {
            const Json::ArrayIndex count = boundedCount(sources, moderationlimits::kSources, "sources");
            for (Json::ArrayIndex i = 0; i < count; ++i) {
                const Json::Value& element = sources[i];
                UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient::handleSourcesNotification]: Parsing Source Type");
                requireObjectOrNull(element);
                // One error text per element: a faulty entry is dropped alone.
                std::string errors;
                SourcesNotificationParams entry;
                getRequiredStringFromJson(element, mn::MODERATION_SOURCE_ID, entry.moderationSourceID, errors);
                std::string action;
                getRequiredStringFromJson(element, mn::ACTION, action, errors);
                entry.action = static_cast<ShareAction>(stringToShareAction(action));
                if (!errors.empty() || entry.action == SA_INVALID) {
                    UP_LOG(_platform, LOG_INFO,
                           "[ModerationModuleClient::handleSourcesNotification]: invalid parameter receieved = %s",
                           errors.c_str());
                    continue;
                }
                getOptionalStringFromJson(element, mn::NAME, entry.name, errors);
                entry.moderationSourceID = takeText(entry.moderationSourceID, moderationlimits::kIdCharacters, "id");
                entry.name = takeText(entry.name, moderationlimits::kNameCharacters, "sourceName");
                list.push_back(entry);
            }
        } else {
            UP_LOG(_platform, LOG_INFO,
                   "[ModerationModuleClient::handleSourcesNotification]: sources parameter should be array type");
        }
    }
    validateEventListener();
    UP_LOG(_platform, LOG_INFO, "[ModerationModuleClient]: handleSourcesNotification event sent to application");
    _eventListener->sourcesNotificationEvent(list);
}

void ModerationModuleClient::handleModerationStateNotification(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient::handleModerationStateNotification] received from peer");
    const Json::Value& params = message.params();
    requireObjectOrNull(params);
    std::string errors;
    std::string text;
    getOptionalStringFromJson(params, mn::MODERATION_STATE, text, errors);
    if (!errors.empty())
        UP_LOG(_platform, LOG_INFO, "[ModerationModuleClient::handleModerationStateNotification]: invalid parameter receieved = %s",
               errors.c_str());
    const ModerationState state = static_cast<ModerationState>(stringToEnableState(text));
    validateEventListener();
    UP_LOG(_platform, LOG_INFO, "[ModerationModuleClient]: handleModerationStateNotification event sent to application");
    _eventListener->moderationStateNotificationEvent(state);
}

void ModerationModuleClient::handleWallpaperNotification(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleClient::handleWallpaperNotification] received from peer");
    const Json::Value& params = message.params();
    requireObjectOrNull(params);
    WallpaperNotificationParams record;
    std::string errors;
    getRequiredStringFromJson(params, mn::DISPLAY_ID, record.displayID, errors);
    if (!errors.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[ModerationModuleClient::handleWallpaperNotification]: invalid parameter receieved = %s",
               errors.c_str());
        return;
    }
    getOptionalUIntFromJson(params, mn::HOR_RESOLUTION, record.horResolution, errors);
    getOptionalUIntFromJson(params, mn::VER_RESOLUTION, record.verResolution, errors);
    record.mimeType = readMimeType(params, errors);
    if (!errors.empty())
        UP_LOG(_platform, LOG_INFO, "[ModerationModuleClient::handleWallpaperNotification]: invalid parameter receieved = %s",
               errors.c_str());
    if (binary.empty()) {
        UP_LOG(_platform, LOG_ERROR,
               "[ModerationModuleClient::handleWallpaperNotification]: invalid parameter binary information received");
        return;
    }
    validateEventListener();
    UP_LOG(_platform, LOG_INFO, "[ModerationModuleClient]: handleWallpaperNotification event sent to application");
    _eventListener->wallpaperNotificationEvent(record, binary);
}

void ModerationModuleClient::handleSendThumbnailRequest(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    UP_LOG(_platform, LOG_INFO, "[ModerationModuleClient::handleSendThumbnailRequest] received from peer");
    const Json::Value& params = message.params();
    requireObjectOrNull(params);
    ModerationSendThumbnailParams record;
    std::string errors;
    getRequiredStringFromJson(params, mn::MODERATION_SOURCE_ID, record.moderationSourceID, errors);
    if (!errors.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[ModerationModuleClient::handleSendThumbnailRequest]: invalid parameter receieved = %s",
               errors.c_str());
        return;
    }
    getOptionalUIntFromJson(params, mn::HOR_RESOLUTION, record.horResolution, errors);
    getOptionalUIntFromJson(params, mn::VER_RESOLUTION, record.verResolution, errors);
    record.mimeType = readMimeType(params, errors);
    if (!errors.empty())
        UP_LOG(_platform, LOG_INFO, "[ModerationModuleClient::handleSendThumbnailRequest]: invalid parameter receieved = %s",
               errors.c_str());
    if (binary.empty()) {
        UP_LOG(_platform, LOG_ERROR,
               "[ModerationModuleClient::handleSendThumbnailRequest]: invalid parameter binary information received");
        return;
    }
    validateEventListener();
    UP_LOG(_platform, LOG_INFO, "[ModerationModuleClient]: handleSendThumbnailRequest event sent to application");
    _eventListener->sendThumbnailRequestEvent(std::make_shared<IncomingSendThumbnail>(record, this, message.id()), binary);
}

} // namespace unifiedprotocol
