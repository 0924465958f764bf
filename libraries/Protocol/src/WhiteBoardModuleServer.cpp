#include "unifiedprotocol/WhiteBoardModuleServer.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/Protocol.h"
#include "unifiedprotocol/WhiteBoardNames.h"

#include <json/value.h>

namespace unifiedprotocol {

namespace wn = whiteboardnames;

namespace {
constexpr int MODULE = MT_WHITEBOARD;
}

WhiteBoardModuleServer::~WhiteBoardModuleServer()
{
    try {
        if (_eventListener)
            _eventListener->moduleDeletedEvent();
        else
            UP_LOG(_platform, LOG_ERROR, "~WhiteBoardModuleServer:: EventListener not configured");
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received WhiteBoardModuleServer in deletion: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in WhiteBoardModuleServer deletion");
    }
}

void WhiteBoardModuleServer::handleMessage(const JsonRpcMessage& message, const std::vector<char>&)
{
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleServer: handleMessage]: New Message");
    if (message.getType() != RPC_REQUEST) {
        UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleServer: handleMessage]: Invalid MessageType Received");
        return;
    }
    try {
        handleRequest(message);
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[WhiteBoardServer: handleRequest]: error in request parsing = %s", e.what());
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED, errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) + e.what(),
                         message.id());
    }
}

void WhiteBoardModuleServer::handleRequest(const JsonRpcMessage& message)
{
    if (message.method() == wn::METHOD_START_SENDING_FILE) {
        UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardServer: handleRequest]: startSendingFile request recieved");
        handleStartSendingFileRequest(message);
    }
}

void WhiteBoardModuleServer::handleStartSendingFileRequest(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleServer: handleStartSendingFileRequest]: In fuction");
    const Json::Value& params = message.params();
    if (!params.isObject() || !params.isMember(wn::FILE_ID) || !params[wn::FILE_ID].isString()) {
        UP_LOG(_platform, LOG_ERROR, "[WhiteBoardModuleServer: handleStartSendingFileRequest]: Invalid file ID ");
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED, errorCodeToString(EC_INVALID_PARAMETER_RECEIVED), message.id());
        return;
    }
    const std::string fileID = params[wn::FILE_ID].asString();
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleServer: handleStartSendingFileRequest]: fileID received = %s", fileID.c_str());
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[WhiteBoardModuleServer: handleStartSendingFileRequest]: _serverEventListener not set");
        sendErrorMessage(EC_MODULE_LISTENER_NOT_CONFIGURED, errorCodeToString(EC_MODULE_LISTENER_NOT_CONFIGURED),
                         message.id());
        return;
    }
    UP_LOG(_platform, LOG_INFO,
           "[WhiteBoardModuleServer: handleStartSendingFileRequest]: startSendingFile request notification sent to application");
    _eventListener->startSendingFileRequestEvent(std::make_shared<IncomingStartSendingFile>(fileID, this, message.id()));
}

void WhiteBoardModuleServer::startSendingFileReply(IncomingStartSendingFile* request, const std::string& resourceID)
{
    const char* function = "unifiedprotocol::WhiteBoardModuleServer::startSendingFileReply";
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardServer: startSendingFileReply: In Function");
    if (!request)
        return;
    if (resourceID.empty())
        throw ParameterNotConfiguredError(MODULE, wn::RESOURCE_ID, UP_ORIGIN(function));
    Json::Value result(Json::objectValue);
    result[wn::RESOURCE_ID] = resourceID;
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardserver:: startSendingFileReply: resourceID = %s", resourceID.c_str());
    JsonRpcMessage reply = makeReply(request->getId(), result);
    try {
        sendMessage(reply);
        UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleServer: startSendingFileReply]:");
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "WhiteBoardModuleServer:: startSendingFileReply] %s ", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
}

void WhiteBoardModuleServer::sendFileAvailableNotification(const FileAvailableNotificationParams& params)
{
    if (params.fileID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[WhiteBoardModuleServer::sendFileAvailableNotification]: fileID must be set");
        throw ParameterNotConfiguredError(MODULE, wn::FILE_ID,
                                          UP_ORIGIN("unifiedprotocol::WhiteBoardModuleServer::sendFileAvailableNotification"));
    }
    Json::Value json(Json::objectValue);
    json[wn::FILE_ID] = params.fileID;
    json[wn::FILE_TITLE] = params.fileTitle;
    json[wn::FILE_DESCRIPTION] = params.fileDescription;
    JsonRpcMessage message = makeNotification(wn::METHOD_FILE_AVAILABLE_NOTIFICATION, json);
    try {
        sendMessage(message);
        UP_LOG(_platform, LOG_INFO, "[WhiteBoardModuleServer::sendFileAvailableNotification]: fileAvailableNotification sent");
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[WhiteBoardModuleServer::sendFileAvailableNotification] %s", e.getDetailedMessage().c_str());
    }
}

void WhiteBoardModuleServer::sendFileRemovedNotification(const FileRemovedNotificationParams& params)
{
    if (params.fileID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[WhiteBoardModuleServer::sendFileRemovedNotification]: fileID must be set");
        throw ParameterNotConfiguredError(MODULE, wn::FILE_ID,
                                          UP_ORIGIN("unifiedprotocol::WhiteBoardModuleServer::sendFileRemovedNotification"));
    }
    Json::Value json(Json::objectValue);
    json[wn::FILE_ID] = params.fileID;
    json[wn::REASON] = params.reason;
    JsonRpcMessage message = makeNotification(wn::METHOD_FILE_REMOVED_NOTIFICATION, json);
    try {
        sendMessage(message);
        UP_LOG(_platform, LOG_INFO, "[WhiteBoardModuleServer::sendFileRemovedNotification]: fileRemovedNotification sent");
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[WhiteBoardModuleServer::sendFileRemovedNotification] %s", e.getDetailedMessage().c_str());
    }
}

void WhiteBoardModuleServer::sendErrorMessage(int code, const std::string& message, const JsonRpcID& id)
{
    try {
        _protocol->sendErrorPacket(code, message, id);
        UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleServer: sendErrorMessage]: sending Error Message");
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[WhiteBoardModuleServer: sendErrorMessage] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::WhiteBoardModuleServer::sendErrorMessage"));
    }
}

void WhiteBoardModuleServer::IncomingStartSendingFile::sendReply(const std::string& resourceID)
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::WhiteBoardModuleServer::IncomingStartSendingFile::sendReply");
    _module->startSendingFileReply(this, resourceID);
    _state.markAnswered();
}

void WhiteBoardModuleServer::IncomingStartSendingFile::sendError(int code)
{
    _state.ensureUnanswered(MODULE, "unifiedprotocol::WhiteBoardModuleServer::IncomingStartSendingFile::sendError");
    const int mapped = _module->getProtocol()->mapErrorCode(code);
    _module->sendErrorMessage(mapped, errorCodeToString(mapped), _state.getId());
    _state.markAnswered();
}

} // namespace unifiedprotocol
