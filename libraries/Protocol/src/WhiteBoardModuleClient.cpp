#include "unifiedprotocol/WhiteBoardModuleClient.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/Protocol.h"
#include "unifiedprotocol/WhiteBoardLimits.h"
#include "unifiedprotocol/WhiteBoardNames.h"

#include <json/value.h>

namespace unifiedprotocol {

namespace wn = whiteboardnames;
namespace limits = whiteboardlimits;

namespace {

constexpr int MODULE = MT_WHITEBOARD;

// The member's text when it is present and a string.
bool readString(const Json::Value& params, const char* key, std::string& out)
{
    if (!params.isObject() || !params.isMember(key) || !params[key].isString())
        return false;
    out = params[key].asString();
    return true;
}

} // namespace

// An id the Base Unit names is taken only as it stands: not empty, at most kIdCharacters, printable
// valid UTF-8. A cut or cleaned id would name nothing of the Base Unit's.
bool WhiteBoardModuleClient::acceptId(const std::string& id, const char* what)
{
    const PeerText taken = takePeerText(id, limits::kIdCharacters);
    if (!id.empty() && !taken.cut && !taken.cleaned)
        return true;
    _cuts.warnOnce(_platform, what, "[WhiteBoardModuleClient]",
                   std::string(what) + ": an id of " + std::to_string(id.size()) +
                       " bytes refused (empty, over " + std::to_string(limits::kIdCharacters) +
                       " characters or not printable)");
    return false;
}

namespace {

} // namespace

WhiteBoardModuleClient::~WhiteBoardModuleClient()
{
    try {
        if (_eventListener)
            _eventListener->moduleDeletedEvent();
        else
            UP_LOG(_platform, LOG_ERROR, "~WhiteBoardModuleClient:: EventListener not configured");
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in WhiteBoardModule deletion: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in WhiteBoardModuleClient deletion");
    }
}

void WhiteBoardModuleClient::setEventListener(WhiteBoardModuleClientEventListener* listener)
{
    _eventListener = listener;
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleClient: setEventListener]: WhiteBoardModuleClient EventListener has set");
}

void WhiteBoardModuleClient::validateEventListener()
{
    if (!_eventListener) {
        UP_LOG(_platform, LOG_WARNING, "[WhiteBoardModuleClient: validateEventListener]: _eventListener not set");
        throw ListenerNotConfiguredError(MODULE, UP_ORIGIN("unifiedprotocol::WhiteBoardModuleClient::validateEventListener"));
    }
}

void WhiteBoardModuleClient::startSendingFile(const std::string& fileID, UserData userData)
{
    validateEventListener();
    const char* function = "unifiedprotocol::WhiteBoardModuleClient::startSendingFile";
    UP_LOG(_platform, LOG_DEBUG, "[WhiteboardModuleClient: startSendingFile]: in function");
    if (fileID.empty()) {
        UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardClient: startSendingFile]: fileID must be set");
        throw ParameterNotConfiguredError(MODULE, wn::FILE_ID, UP_ORIGIN(function));
    }
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardClient: startSendingFile] fileID = %s", fileID.c_str());
    Json::Value params(Json::objectValue);
    params[wn::FILE_ID] = fileID;
    JsonRpcMessage message = makeRequest(wn::METHOD_START_SENDING_FILE, params);
    try {
        sendRequest(message, this, userData);
        UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardClient: startSendingFile] start sending file request sent with file ID = %s",
               fileID.c_str());
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardClient: startSendingFile] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
}

void WhiteBoardModuleClient::handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModule: handleMessage]: New Message");
    if (message.getType() == RPC_REQUEST)
        handleRequest(message, binary);
    else if (message.getType() == RPC_NOTIFICATION)
        handleNotification(message, binary);
    else
        UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModule::handleMessage]: Invalid Message Type Recieved");
}

void WhiteBoardModuleClient::handleRequest(const JsonRpcMessage&, const std::vector<char>&)
{
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModule: handleRequest]: Request Message is not valid for WhiteBoard Client");
}

void WhiteBoardModuleClient::handleNotification(const JsonRpcMessage& message, const std::vector<char>&)
{
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleClient: handleNotification] : New Notification");
    try {
        if (message.method() == wn::METHOD_FILE_AVAILABLE_NOTIFICATION) {
            UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleClient: handleNotification] : fileAvailableNotification Received");
            handleFileAvailableNotification(message);
        } else if (message.method() == wn::METHOD_FILE_REMOVED_NOTIFICATION) {
            UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleClient: handleNotification] : fileRemovedNotification Received");
            handleFileRemovedNotification(message);
        }
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[WhiteBoardModuleClient: handleNotification]: error in notification parsing = %s", e.what());
    }
}

void WhiteBoardModuleClient::handleFileAvailableNotification(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleClient: handleFileAvailableNotification]: In function");
    FileAvailableNotificationParams record;
    const Json::Value& params = message.params();
    if (!readString(params, wn::FILE_ID, record.fileID)) {
        UP_LOG(_platform, LOG_ERROR, "[WhiteBoardModuleClient::handleFileAvailableNotification]: fileID should be string type.");
        return;
    }
    if (!acceptId(record.fileID, "fileAvailableNotification.fileID"))
        return;
    if (readString(params, wn::FILE_TITLE, record.fileTitle))
        record.fileTitle = takePeerText(record.fileTitle, limits::kTitleCharacters, _cuts, _platform, "fileTitle");
    else
        UP_LOG(_platform, LOG_ERROR, "[WhiteBoardModuleClient::handleFileAvailableNotification]: Invalid fileTitle");
    if (readString(params, wn::FILE_DESCRIPTION, record.fileDescription))
        record.fileDescription = takePeerText(record.fileDescription, limits::kDescriptionCharacters, _cuts, _platform,
                                              "fileDescription", LineBreaks::Keep);
    else
        UP_LOG(_platform, LOG_ERROR, "[WhiteBoardModuleClient::handleFileAvailableNotification]: Invalid fileDescription");
    validateEventListener();
    UP_LOG(_platform, LOG_INFO, "[WhiteBoardModuleClient]: handleFileAvailableNotification event sent to application");
    _eventListener->fileAvailableNotificationEvent(record);
}

void WhiteBoardModuleClient::handleFileRemovedNotification(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleClient: handleFileRemovedNotification]: In function");
    FileRemovedNotificationParams record;
    const Json::Value& params = message.params();
    if (!readString(params, wn::FILE_ID, record.fileID)) {
        UP_LOG(_platform, LOG_ERROR, "[WhiteBoardModuleClient::handleFileRemovedNotification]: fileID should be string type.");
        return;
    }
    if (!acceptId(record.fileID, "fileRemovedNotification.fileID"))
        return;
    if (readString(params, wn::REASON, record.reason)) {
        record.reason = takePeerText(record.reason, limits::kReasonCharacters, _cuts, _platform, "fileRemoved.reason");
        UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleClient::handleFileRemovedNotification]: reason = %s", record.reason.c_str());
    } else {
        UP_LOG(_platform, LOG_ERROR, "[WhiteBoardModuleClient::handleFileRemovedNotification]: Invalid Reason");
    }
    validateEventListener();
    UP_LOG(_platform, LOG_INFO, "[WhiteBoardModuleClient]: handleFileRemovedNotification event sent to application");
    _eventListener->fileRemovedNotificationEvent(record);
}

void WhiteBoardModuleClient::handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleClient: handleResponse]: Response received");
    try {
        if (method == wn::METHOD_START_SENDING_FILE) {
            UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleClient: handleResponse]: StartSendingFile response recieved");
            handleStartSendingFileReply(reply, userData);
        }
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[WhiteBoardModuleClient: handleResponse]: error in response in response parsing = %s",
               e.what());
    }
}

void WhiteBoardModuleClient::handleStartSendingFileReply(const JsonRpcMessage& message, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleClient: handleStartSendingFileReply]: In fuction");
    StartSendingFileReply record;
    if (message.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_INFO, "[WhiteBoardModuleClient: handleStartSendingFileReply]: error reply recived");
        readReplyError(message, record);
    } else if (readString(message.result(), wn::RESOURCE_ID, record.resourceID)) {
        if (!acceptId(record.resourceID, "startSendingFile.resourceID")) {
            // Answered as a refusal, so that the request is forgotten and no resource is awaited.
            record.resourceID.clear();
            record.isError = true;
            record.message = "resource id refused";
        } else {
            UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleClient: handleStartSendingFileReply]: resourceID received = %s",
                   record.resourceID.c_str());
        }
    } else {
        UP_LOG(_platform, LOG_ERROR, "[WhiteBoardModuleClient: handleStartSendingFileReply]: Invalid startSendingFile response");
        return;
    }
    validateEventListener();
    UP_LOG(_platform, LOG_DEBUG, "[WhiteBoardModuleClient: handleStartSendingFileReply] : start sending file reply recived");
    _eventListener->startSendingFileReplyEvent(record, userData);
}

} // namespace unifiedprotocol
