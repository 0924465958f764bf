#include "unifiedprotocol/ModerationModuleServer.h"

#include "ModerationReading.h"
#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/ModerationNames.h"
#include "unifiedprotocol/Platform.h"
#include "unifiedprotocol/Protocol.h"

namespace unifiedprotocol {

namespace mn = moderationnames;
using namespace moderationreading;

namespace {
constexpr int MODULE = MT_MODERATION;

bool isPresentString(const Json::Value& params, const char* key)
{
    return params.isObject() && params.isMember(key) && params[key].isString();
}
} // namespace

ModerationModuleServer::~ModerationModuleServer()
{
    try {
        if (_eventListener)
            _eventListener->moduleDeletedEvent();
        else
            UP_LOG(_platform, LOG_ERROR, "~ModerationModuleServer:: EventListener not configured");
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in ModerationModuleServer deletion: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in ModerationModuleServer deletion");
    }
}

void ModerationModuleServer::setEventListener(ModerationModuleServerEventListener* listener)
{
    _eventListener = listener;
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer: setEventListener]: ModerationModule EventListener has set");
}

void ModerationModuleServer::validateEventListener()
{
    if (!_eventListener) {
        UP_LOG(_platform, LOG_WARNING, "[ModerationModuleServer: validateEventListener]: _eventListener not set");
        throw ListenerNotConfiguredError(MODULE, UP_ORIGIN("unifiedprotocol::ModerationModuleServer::validateEventListener"));
    }
}

bool ModerationModuleServer::validateEventListener(const JsonRpcMessage& request)
{
    if (_eventListener)
        return true;
    UP_LOG(_platform, LOG_ERROR, "[ModerationModuleServer: validateEventListener]: _serverEventListener not set");
    sendErrorMessage(EC_MODULE_LISTENER_NOT_CONFIGURED, errorCodeToString(EC_MODULE_LISTENER_NOT_CONFIGURED),
                     request.id());
    return false;
}

void ModerationModuleServer::sendErrorMessage(int code, const std::string& message, const JsonRpcID& id)
{
    try {
        _protocol->sendErrorPacket(code, message, id);
        UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer: sendErrorMessage]: sending Error Message");
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[ModerationModuleServer: sendErrorMessage] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::ModerationModuleServer::sendErrorMessage"));
    }
}

void ModerationModuleServer::IncomingModerationRequest::sendError(int code)
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::ModerationModuleServer::IncomingRequest::sendError");
    // Every handle sends the code mapped for the peer's version with that code's own text.
    const int mapped = _module->getProtocol()->mapErrorCode(code);
    _module->sendErrorMessage(mapped, errorCodeToString(mapped), _state.getId());
    _state.markAnswered();
}

void ModerationModuleServer::IncomingStartModeration::sendReply(const std::string& moderationID)
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::ModerationModuleServer::IncomingStartModeration::sendReply");
    _module->startModerationReply(this, moderationID);
    _state.markAnswered();
}

void ModerationModuleServer::IncomingStopModeration::sendReply()
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::ModerationModuleServer::IncomingStopModeration::sendReply");
    _module->stopModerationReply(this);
    _state.markAnswered();
}

void ModerationModuleServer::reply(const JsonRpcID& id, const Json::Value& result, const char* tag, const char* function)
{
    JsonRpcMessage message = makeReply(id, result);
    try {
        sendMessage(message);
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[ModerationModuleServer: %s] %s", tag, e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer: %s]: reply sent", tag);
}

void ModerationModuleServer::startModerationReply(IncomingStartModeration* request, const std::string& moderationID)
{
    static const char* function = "unifiedprotocol::ModerationModuleServer::startModerationReply";
    if (!request)
        return;
    if (moderationID.empty())
        throw ParameterNotConfiguredError(MODULE, mn::MODERATION_ID, UP_ORIGIN(function));
    Json::Value result(Json::objectValue);
    result[mn::MODERATION_ID] = moderationID;
    reply(request->getId(), result, "startModerationReply", function);
}

void ModerationModuleServer::stopModerationReply(IncomingStopModeration* request)
{
    if (!request)
        return;
    reply(request->getId(), Json::Value("OK"), "stopModerationReply",
          "unifiedprotocol::ModerationModuleServer::stopModerationReply");
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer: stopModerationReply]: reply sent for moderation ID = %s",
           request->getModerationID().c_str());
}

void ModerationModuleServer::addSourceToDisplayReply(IncomingAddSourceToDisplay* request)
{
    if (request)
        reply(request->getId(), Json::Value("OK"), "addSourceToDisplayReply",
              "unifiedprotocol::ModerationModuleServer::addSourceToDisplayReply");
}

void ModerationModuleServer::removeSourceFromDisplayReply(IncomingRemoveSourceFromDisplay* request)
{
    if (request)
        reply(request->getId(), Json::Value("OK"), "removeSourceFromDisplayReply",
              "unifiedprotocol::ModerationModuleServer::removeSourceFromDisplayReply");
}

void ModerationModuleServer::registerSourcesForThumbnailsReply(IncomingRegisterSourcesForThumbnails* request)
{
    if (request)
        reply(request->getId(), Json::Value("OK"), "registerSourcesForThumbnailsReply",
              "unifiedprotocol::ModerationModuleServer::registerSourcesForThumbnailsReply");
}

void ModerationModuleServer::unregisterSourcesForThumbnailsReply(IncomingUnregisterSourcesForThumbnails* request)
{
    if (request)
        reply(request->getId(), Json::Value("OK"), "unregisterSourcesForThumbnailsReply",
              "unifiedprotocol::ModerationModuleServer::unregisterSourcesForThumbnailsReply");
}

void ModerationModuleServer::handleMessage(const JsonRpcMessage& message, const std::vector<char>&)
{
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer: handleMessage]: New Message");
    if (message.getType() == RPC_REQUEST)
        handleRequest(message);
    else if (message.getType() != RPC_NOTIFICATION) // the receiver accepts no notifications
        UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer: handleMessage]: Invalid MessageType Received");
}

void ModerationModuleServer::handleRequest(const JsonRpcMessage& message)
{
    try {
        const std::string& method = message.method();
        if (method == mn::METHOD_START_MODERATION) {
            UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer: handleRequest]: startModeration request received");
            handleStartModerationRequest(message);
        } else if (method == mn::METHOD_STOP_MODERATION) {
            UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer: handleRequest]: stopModeration request received");
            handleStopModerationRequest(message);
        } else if (method == mn::METHOD_ADD_SOURCE_TO_DISPLAY) {
            UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer: handleRequest]: addSourceToDisplay request received");
            handleAddSourceToDisplayRequest(message);
        } else if (method == mn::METHOD_REMOVE_SOURCE_FROM_DISPLAY) {
            UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer: handleRequest]: removeSourceFromDisplay request received");
            handleRemoveSourceFromDisplayRequest(message);
        } else if (method == mn::METHOD_REGISTER_SOURCES_FOR_THUMBNAILS) {
            UP_LOG(_platform, LOG_DEBUG,
                   "[ModerationModuleServer: handleRequest]: registerSourcesForThumbnails request received");
            handleRegisterSourcesForThumbnailsRequest(message);
        } else if (method == mn::METHOD_UNREGISTER_SOURCES_FOR_THUMBNAILS) {
            UP_LOG(_platform, LOG_DEBUG,
                   "[ModerationModuleServer: handleRequest]: unregisterSourcesForThumbnails request received");
            handleUnregisterSourcesForThumbnailsRequest(message);
        }
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[ModerationModuleServer: handleRequest]: error in request parsing = %s", e.what());
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED, errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) + e.what(),
                         message.id());
    }
}

void ModerationModuleServer::handleStartModerationRequest(const JsonRpcMessage& message)
{
    if (!validateEventListener(message))
        return;
    UP_LOG(_platform, LOG_INFO,
           "[ModerationModuleServer: handleStartModerationRequest]: startModeration request notification sent to application");
    _eventListener->startModerationRequestEvent(std::make_shared<IncomingStartModeration>(this, message.id()));
}

void ModerationModuleServer::handleStopModerationRequest(const JsonRpcMessage& message)
{
    const Json::Value& params = message.params();
    requireObjectOrNull(params);
    if (!isPresentString(params, mn::MODERATION_ID)) {
        UP_LOG(_platform, LOG_ERROR, "[ModerationModuleServer: handleStopModerationRequest]: Invalid moderationID");
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED, errorCodeToString(EC_INVALID_PARAMETER_RECEIVED), message.id());
        return;
    }
    if (!validateEventListener(message))
        return;
    _eventListener->stopModerationRequestEvent(
        std::make_shared<IncomingStopModeration>(params[mn::MODERATION_ID].asString(), this, message.id()));
    UP_LOG(_platform, LOG_INFO,
           "[ModerationModuleServer: handleStopModerationRequest]: stop moderation notification sent to Apllication");
}

bool ModerationModuleServer::readIdentities(const JsonRpcMessage& message, std::string& source, std::string& display,
                                            const char* sourceLine, const char* displayLine)
{
    const Json::Value& params = message.params();
    requireObjectOrNull(params);
    const char* failed = nullptr;
    if (!isPresentString(params, mn::MODERATION_SOURCE_ID))
        failed = sourceLine;
    else if (!isPresentString(params, mn::DISPLAY_ID))
        failed = displayLine;
    if (failed) {
        UP_LOG(_platform, LOG_ERROR, "%s", failed);
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED, errorCodeToString(EC_INVALID_PARAMETER_RECEIVED), message.id());
        return false;
    }
    source = params[mn::MODERATION_SOURCE_ID].asString();
    display = params[mn::DISPLAY_ID].asString();
    return true;
}

void ModerationModuleServer::handleAddSourceToDisplayRequest(const JsonRpcMessage& message)
{
    AddSourceToDisplayParams record;
    if (!readIdentities(message, record.moderationSourceID, record.displayID,
                        "[ModerationModuleServer: handleAddSourceToDisplayRequest]: Invalid moderationSourceID ",
                        "[ModerationModuleServer: handleAddSourceToDisplayRequest]: Invalid displayID"))
        return;
    const Json::Value& params = message.params();
    if (params.isMember(mn::POSITION_X) && params[mn::POSITION_X].isInt())
        record.positionX = params[mn::POSITION_X].asInt();
    if (params.isMember(mn::POSITION_Y) && params[mn::POSITION_Y].isInt())
        record.positionY = params[mn::POSITION_Y].asInt();
    if (params.isMember(mn::FULLSCREEN))
        record.fullscreen = params[mn::FULLSCREEN].asBool(); // a string raises: answered 1004
    if (!validateEventListener(message))
        return;
    _eventListener->addSourceToDisplayRequestEvent(
        std::make_shared<IncomingAddSourceToDisplay>(record, this, message.id()));
    UP_LOG(_platform, LOG_INFO,
           "[ModerationModuleServer: handleAddSourceToDisplayRequest]: Move Source To Display notification sent to Application");
}

void ModerationModuleServer::handleRemoveSourceFromDisplayRequest(const JsonRpcMessage& message)
{
    RemoveSourceFromDisplayParams record;
    if (!readIdentities(message, record.moderationSourceID, record.displayID,
                        "[ModerationModuleServer: handleRemoveSourceFromDisplayRequest]: Invalid moderationSourceID",
                        "[ModerationModuleServer: handleRemoveSourceFromDisplayRequest]: Invalid displayID"))
        return;
    if (!validateEventListener(message))
        return;
    _eventListener->removeSourceFromDisplayRequestEvent(
        std::make_shared<IncomingRemoveSourceFromDisplay>(record, this, message.id()));
    UP_LOG(_platform, LOG_INFO,
           "[ModerationModuleServer: handleRemoveSourceFromDisplayRequest]: RemoveSourceFromDisplay notification sent to "
           "Application");
}

void ModerationModuleServer::handleRegisterSourcesForThumbnailsRequest(const JsonRpcMessage& message)
{
    const Json::Value& params = message.params();
    requireObjectOrNull(params);
    RegisterSourcesForThumbnailsParams record;
    const Json::Value sources = params.isObject() ? params[mn::SOURCES] : Json::Value();
    if (!sources.isNull()) {
        if (sources.isArray()) {
            std::string errors;
            for (const Json::Value& element : sources) {
                requireObjectOrNull(element);
                ThumbnailRegistrationParams entry;
                getOptionalStringFromJson(element, mn::MODERATION_SOURCE_ID, entry.moderationSourceID, errors);
                getOptionalIntFromJson(element, mn::HOR_RESOLUTION, entry.horResolution, errors);
                getOptionalIntFromJson(element, mn::VER_RESOLUTION, entry.verResolution, errors);
                getOptionalIntFromJson(element, mn::TIME_INTERVAL, entry.timeInterval, errors);
                if (element.isObject() && element.isMember(mn::MIME_TYPE))
                    entry.mimeType = readMimeType(element, errors);
                record.sources.push_back(entry);
            }
            if (!errors.empty())
                UP_LOG(_platform, LOG_INFO, "[ModerationModuleServer::handleSourcesNotifications]: invalid parameter receieved = %s",
                       errors.c_str());
        } else {
            UP_LOG(_platform, LOG_INFO,
                   "[ModerationModuleServer::handleSourcesNotifications]: diplay parameter should be array type");
        }
    }
    if (!validateEventListener(message))
        return;
    _eventListener->registerSourcesForThumbnailsRequestEvent(
        std::make_shared<IncomingRegisterSourcesForThumbnails>(record, this, message.id()));
    UP_LOG(_platform, LOG_INFO,
           "[ModerationModuleServer: handleRegisterSourcesForThumbnailsRequest]: RegisterSourcesForThumbnails notification "
           "sent to Application");
}

void ModerationModuleServer::handleUnregisterSourcesForThumbnailsRequest(const JsonRpcMessage& message)
{
    const Json::Value& params = message.params();
    requireObjectOrNull(params);
    UnregisterSourcesForThumbnailsParams record;
    const Json::Value sources = params.isObject() ? params[mn::SOURCES] : Json::Value();
    if (!sources.isNull()) {
        if (sources.isArray()) {
            std::string errors;
            for (const Json::Value& element : sources) {
                requireObjectOrNull(element);
                ThumbnailSourceIdParams entry;
                getOptionalStringFromJson(element, mn::MODERATION_SOURCE_ID, entry.moderationSourceID, errors);
                record.sources.push_back(entry);
            }
            if (!errors.empty())
                UP_LOG(_platform, LOG_INFO, "[ModerationModuleServer::handleSourcesNotifications]: invalid parameter receieved = %s",
                       errors.c_str());
        } else {
            UP_LOG(_platform, LOG_INFO,
                   "[ModerationModuleServer::handleSourcesNotifications]: sources parameter should be array type");
        }
    }
    if (!validateEventListener(message))
        return;
    _eventListener->unregisterSourcesForThumbnailsRequestEvent(
        std::make_shared<IncomingUnregisterSourcesForThumbnails>(record, this, message.id()));
    UP_LOG(_platform, LOG_INFO,
           "[ModerationModuleServer: handleUnregisterSourcesForThumbnailsRequest]: UnregisterSourcesForThumbnails "
           "notification sent to Application");
}

void ModerationModuleServer::displayNotifications(const DisplayNotificationsParams& params)
{
    static const char* function = "unifiedprotocol::ModerationModuleServer::appendDisplayFromNotification";
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer::displayNotifications]: In function");
    Json::Value json; // no params when there is no display
    if (params.displays.empty()) {
        UP_LOG(_platform, LOG_WARNING, "[ModerationModuleServer: displayNotifications] parameter not configured");
    } else {
        Json::Value displays(Json::arrayValue);
        for (const ModerationDisplayParams& display : params.displays) {
            if (display.displayID.empty()) {
                UP_LOG(_platform, LOG_ERROR, "[ModerationModuleServer: displayNotifications]: displayID must be set");
                throw ParameterNotConfiguredError(MODULE, mn::DISPLAY_ID, UP_ORIGIN(function));
            }
            Json::Value object(Json::objectValue);
            object[mn::DISPLAY_ID] = display.displayID;
            object[mn::NAME] = display.name;
            object[mn::POSITION_X] = display.positionX;
            object[mn::POSITION_Y] = display.positionY;
            object[mn::WIDTH] = display.width;
            object[mn::HEIGHT] = display.height;
            if (!display.sources.empty()) {
                Json::Value sources(Json::arrayValue);
                for (const ModerationDisplaySourceParams& source : display.sources) {
                    if (source.moderationSourceID.empty()) {
                        UP_LOG(_platform, LOG_ERROR,
                               "[ModerationModuleServer: displayNotifications]: moderationSourceID must be set");
                        throw ParameterNotConfiguredError(MODULE, mn::MODERATION_SOURCE_ID, UP_ORIGIN(function));
                    }
                    Json::Value entry(Json::objectValue);
                    entry[mn::MODERATION_SOURCE_ID] = source.moderationSourceID;
                    entry[mn::POSITION_X] = source.positionX;
                    entry[mn::POSITION_Y] = source.positionY;
                    entry[mn::WIDTH] = source.width;
                    entry[mn::HEIGHT] = source.height;
                    entry[mn::ANIMATION_TIME] = source.animationTime;
                    entry[mn::ANIMATION_TYPE] = source.animationType;
                    sources.append(entry);
                }
                object[mn::SOURCES] = sources;
            }
            displays.append(object);
        }
        json = Json::Value(Json::objectValue);
        json[mn::DISPLAYS] = displays;
        UP_LOG(_platform, LOG_INFO,
               "[ModerationModuleServer: displayNotifications] displayNotifications notification was send with displayID = %s",
               params.displays.back().displayID.c_str());
    }
    JsonRpcMessage message = makeNotification(mn::METHOD_DISPLAY_NOTIFICATION, json);
    try {
        sendMessage(message);
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[ModerationModuleServer: displayNotifications] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::ModerationModuleServer::displayNotifications"));
    }
}

void ModerationModuleServer::sourcesNotifications(const std::vector<SourcesNotificationParams>& sources)
{
    static const char* function = "unifiedprotocol::ModerationModuleServer::sourcesNotifications";
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer: sourcesNotifications]: In Function");
    if (sources.empty()) {
        UP_LOG(_platform, LOG_WARNING, "[ModerationModuleServer: sourcesNotifications] parameter not configured");
        throw ParameterNotConfiguredError(MODULE, mn::SOURCES, UP_ORIGIN(function));
    }
    Json::Value list(Json::arrayValue);
    for (const SourcesNotificationParams& source : sources) {
        if (source.moderationSourceID.empty()) {
            UP_LOG(_platform, LOG_ERROR, "[ModerationModuleServer: sourcesNotifications]: moderationSourceID must be set");
            throw ParameterNotConfiguredError(MODULE, mn::MODERATION_SOURCE_ID, UP_ORIGIN(function));
        }
        if (source.action == SA_INVALID) {
            UP_LOG(_platform, LOG_ERROR, "[ModerationModuleServer: sourcesNotifications]: action must be set");
            throw ParameterNotConfiguredError(MODULE, mn::ACTION, UP_ORIGIN(function));
        }
        Json::Value entry(Json::objectValue);
        entry[mn::MODERATION_SOURCE_ID] = source.moderationSourceID;
        entry[mn::NAME] = source.name;
        entry[mn::ACTION] = shareActionToString(source.action);
        list.append(entry);
        // The set follows each entry at once; an entry that raises keeps the changes before it.
        if (source.action == SA_SHARE)
            _sharedSources.insert(source.moderationSourceID);
        else if (source.action == SA_UNSHARE)
            _sharedSources.erase(source.moderationSourceID);
    }
    Json::Value json(Json::objectValue);
    json[mn::SOURCES] = list;
    JsonRpcMessage message = makeNotification(mn::METHOD_SOURCES_NOTIFICATION, json);
    try {
        sendMessage(message);
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[ModerationModuleServer: sourcesNotifications] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
    UP_LOG(_platform, LOG_INFO, "[ModerationModuleServer: sourcesNotifications] sourcesNotifications notification was sent");
}

void ModerationModuleServer::moderationStateNotification(const ModerationState& state)
{
    Json::Value json(Json::objectValue);
    json[mn::MODERATION_STATE] = enableStateToString(state);
    JsonRpcMessage message = makeNotification(mn::METHOD_MODERATION_STATE_NOTIFICATION, json);
    try {
        sendMessage(message);
        UP_LOG(_platform, LOG_INFO, "[ModerationModuleServer::moderationStateNotification]: moderationState notification sent");
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[ModerationModuleServer::moderationStateNotification] %s",
               e.getDetailedMessage().c_str());
    }
}

void ModerationModuleServer::sendThumbnail(const ModerationSendThumbnailParams& params, const std::vector<char>& image,
                                           UserData userData)
{
    static const char* function = "unifiedprotocol::ModerationModuleServer::sendThumbnail";
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer::sendThumbnail]: In function");
    if (image.empty() || image.size() > MODERATION_MAX_IMAGE_SIZE) {
        UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer::sendThumbnail] : invalid binary information");
        throw InvalidParameterError(MODULE, "binarySize or binary", "invalid size/ invalid binary", UP_ORIGIN(function));
    }
    if (params.moderationSourceID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[ModerationModuleServer::sendThumbnail]: moderationSourceID must be set");
        throw ParameterNotConfiguredError(MODULE, mn::MODERATION_SOURCE_ID, UP_ORIGIN(function));
    }
    if (_sharedSources.count(params.moderationSourceID) == 0) {
        UP_LOG(_platform, LOG_DEBUG,
               "[ModerationModuleServer::sendThumbnail] moderation sourceID = %s not added for thumbnail notification",
               params.moderationSourceID.c_str());
        throw InvalidParameterError(MODULE, mn::MODERATION_SOURCE_ID, params.moderationSourceID, UP_ORIGIN(function));
    }
    Json::Value json(Json::objectValue);
    json[mn::MODERATION_SOURCE_ID] = params.moderationSourceID;
    json[mn::HOR_RESOLUTION] = Json::UInt(params.horResolution);
    json[mn::VER_RESOLUTION] = Json::UInt(params.verResolution);
    json[mn::MIME_TYPE] = mimeTypeToString(params.mimeType);
    JsonRpcMessage message = makeRequest(mn::METHOD_SEND_THUMBNAIL, json);
    try {
        sendRequest(message, this, userData, image);
        UP_LOG(_platform, LOG_INFO, "[ModerationModuleServer::sendThumbnail]: thumbnail notification sent");
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[ModerationModuleServer::sendThumbnail] %s", e.getDetailedMessage().c_str());
    }
}

void ModerationModuleServer::sendWallpaper(const WallpaperNotificationParams& params, const std::vector<char>& image)
{
    if (image.empty() || image.size() > MODERATION_MAX_IMAGE_SIZE) {
        UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer::sendWallpaper] : invalid wallpaper information");
        throw InvalidParameterError(MODULE, "wallpaperSize or binary", "invalid size/ invalid binary",
                                    UP_ORIGIN("unifiedprotocol::ModerationModuleServer::sendWallpaper"));
    }
    Json::Value json(Json::objectValue);
    json[mn::DISPLAY_ID] = params.displayID;
    json[mn::HOR_RESOLUTION] = Json::UInt(params.horResolution);
    json[mn::VER_RESOLUTION] = Json::UInt(params.verResolution);
    json[mn::MIME_TYPE] = mimeTypeToString(params.mimeType);
    JsonRpcMessage message = makeNotification(mn::METHOD_WALLPAPER_NOTIFICATION, json);
    try {
        sendMessage(message, image);
        UP_LOG(_platform, LOG_INFO, "[ModerationModuleServer::sendWallpaper]: wallpaper notification sent");
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[ModerationModuleServer::sendWallpaper] %s", e.getDetailedMessage().c_str());
    }
}

void ModerationModuleServer::handleResponse(const std::string& method, const JsonRpcMessage& message, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[ModerationModuleServer: handleResponse]:  Response received");
    try {
        if (method != mn::METHOD_SEND_THUMBNAIL)
            return;
        ReplyError record;
        if (message.getType() == RPC_ERROR)
            UP_LOG(_platform, LOG_INFO, "[ModerationModuleServer: handleSendThumbnailReply]: error reply received");
        if (readOkReply(message, record))
            UP_LOG(_platform, LOG_ERROR, "[handleSendThumbnailReply]: Invalid handleSendThumbnailReply response");
        validateEventListener();
        _eventListener->sendThumbnailReplyEvent(record, userData);
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[ModerationModuleServer: handleResponse]: error in response parsing = %s", e.what());
    }
}

} // namespace unifiedprotocol
