/*
 * Runs the receiver's end of the compositor exchange, turning incoming JSON-RPC messages into
 * listener events and the application's replies, requests and notifications into outgoing JSON. A
 * request reaches the listener as an object holding the message id, and the matching methodReply
 * answers it. Answers to the receiver's own requests return through handleResponse. _sources holds
 * the ids from the newest sender notification and _sharedSources those given out in share replies;
 * outgoing requests check ids there, so those messages must come first. Two further maps tie
 * pointers to shared sources, so that unsharing can stop them beforehand.
 */
#include "unifiedprotocol/CompositorModuleServer.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/CompositorNames.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/JsonUtils.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/PointerModuleServer.h"
#include "unifiedprotocol/Protocol.h"

#include <json/value.h>

namespace unifiedprotocol {

namespace cn = compositornames;

namespace {

// Module id that goes into the exceptions thrown here and into the listener lookup, so an error
// can be traced to this module.
constexpr int MODULE = MT_COMPOSITOR;

// Converts enum values to a JSON array of their texts. The input is a std::set, so the texts
// follow ascending numeric enum order and a value appears once. An empty set gives an empty array,
// not null, because the array type is set at construction.
Json::Value textArray(const std::set<int>& values, std::string (*convert)(int))
{
    Json::Value array(Json::arrayValue);
    for (int value : values)
        array.append(convert(value));
    return array;
}

} // namespace

// The features are stored once and read on every gated path. In this class flag1 opens thumbnails
// plus the source state and layout notifications, flag2 the audio settings, flag3 the content
// view, and flag4 the stream content type and the multiple-streams capability.
CompositorModuleServer::CompositorModuleServer(Platform* platform, Protocol* protocol, CompositorFeatures features)
    : Module(platform, protocol), _features(features)
{
}

CompositorModuleServer::~CompositorModuleServer()
{
    // Destructors are noexcept by default, so an exception leaving this one would end the process
    // through std::terminate. Both the listener lookup and the application's callback run inside
    // the try. The second handler is needed for thrown types that do not derive from
    // std::exception.
    try {
        getEventListener()->moduleDeletedEvent();
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in CompositorModuleServer deletion: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in CompoditorModuleServer deletion");
    }
}

// Events are delivered to whichever listener is held at that moment, since each handler looks it
// up again instead of keeping a copy.
void CompositorModuleServer::setEventListener(const std::shared_ptr<EventListener>& listener)
{
    _listener.set(listener);
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::setEventListener]: CompositorModule EventListener has set");
}

std::shared_ptr<CompositorModuleServer::EventListener> CompositorModuleServer::getEventListener() const
{
    // The module id and function name go along so that the holder can name the caller when it
    // reports a problem. Callers use the result at once without a null check.
    return _listener.get(MODULE, "unifiedprotocol::CompositorModuleServer::getEventListener");
}

// Looks up the pointer module that serves the same protocol object. The result is null when the
// module is absent or has another type, so callers must test it before use. The pointer is not
// owned here.
PointerModuleServer* CompositorModuleServer::getPointerModuleServer()
{
    // dynamic_cast of a null pointer is null again, so one test below covers both a module that
    // was not found and one of the wrong class.
    auto* pointer = dynamic_cast<PointerModuleServer*>(_protocol->getOptionalModule(MT_POINTER, MR_SERVER));
    if (!pointer)
        UP_LOG(_platform, LOG_ERROR, "[CompositorModuleServe::getCompositorModule]: dynamic cast unsuccessfull");
    return pointer;
}

// ---- incoming

void CompositorModuleServer::handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleMessage]: New Message");
    // Requests and notifications differ in how a parse failure ends: a request has an id and gets
    // an error answer, while a notification has none and is only logged. Any other type is logged
    // and dropped. Exceptions that are not Json::LogicError, such as the InvalidOperationError for
    // an unknown method, pass through to the caller.
    if (message.getType() == RPC_REQUEST) {
        try {
            handleRequest(message);
        } catch (const Json::LogicError& e) {
            // Params of the wrong JSON shape: one answer here instead of ending the process.
            UP_LOG(_platform, LOG_ERROR, "[CompositorModuleServer::handleRequest]: error in request parsing = %s", e.what());
            // The text sent is the standard text for the code followed directly by the parser's
            // message, with no separator added between them.
            sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED,
                             errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) + e.what(), message.id());
        }
    } else if (message.getType() == RPC_NOTIFICATION) {
        // The handler sits around the whole notification, so one wrongly shaped value ends its
        // handling and later messages are still processed.
        try {
            handleNotification(message, binary);
        } catch (const Json::LogicError& e) {
            UP_LOG(_platform, LOG_ERROR, "[CompositorModuleServer::handleNotification]: error in notification parsing = %s",
                   e.what());
        }
    } else {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleMessage]: Invalid Message type Received");
    }
}

// Each branch reads its parameters into a record, wraps it with this server and the message id,
// and passes it to the listener. No reply is sent from here on success: the application answers,
// now or later, by giving the request to methodReply. The listener is looked up after parsing, so
// bad parameters never reach it.
void CompositorModuleServer::handleRequest(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleRequest]: New  Request Message");
    const std::string& method = message.method();
    const Json::Value& params = message.params();
    // Method names are compared exactly. The branch for the content view also requires flag3, so
    // with that flag off its method falls to the last branch and is treated like an unknown one.
    if (method == cn::METHOD_SHARE_SOURCE) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleShareSourceRequest]: In function");
        ShareSourceParams record;
        record.sourceID = getStringFromJson(params, cn::SOURCE_ID);
        // The layout arrives as text and is kept as an enum value, which is why the log line
        // prints it as a number.
        record.layoutOption = stringToLayoutOption(getStringFromJson(params, cn::LAYOUT_OPTION));
        UP_LOG(_platform, LOG_INFO,
               "[CompositorModuleServer::handleShareSourceRequest]:shareSource request received sourceID = %s LAYOUT = %d",
               record.sourceID.c_str(), record.layoutOption);
        // The message id stored in the request is the link between question and answer. The
        // requested sourceID matters later too: methodReply reads it back from the request to
        // record which source the new shared id stands for.
        getEventListener()->shareSourceRequestEvent(std::make_shared<ShareSourceRequest>(record, this, message.id()));
    } else if (method == cn::METHOD_UNSHARE_SOURCE) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleUnshareSourceRequest]: In function");
        UnshareSourceParams record;
        // The shared id is handed on as received, without a lookup in _sharedSources, so the
        // application has to decide whether it is known.
        record.sharedSourceID = getStringFromJson(params, cn::SHARED_SOURCE_ID);
        UP_LOG(_platform, LOG_INFO,
               "[CompositorModuleServer::handleUnshareSourceRequest]:unshareSource request received sharedsourceID = %s",
               record.sharedSourceID.c_str());
        getEventListener()->unshareSourceRequestEvent(std::make_shared<UnshareSourceRequest>(record, this, message.id()));
    } else if (method == cn::METHOD_SETUP_SOURCE) {
        handleSetupSourceRequest(message);
    } else if (method == cn::METHOD_SHOW_RESOURCE) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleShowResourceRequest]: In function");
        ShowResourceParams record;
        record.sourceID = getStringFromJson(params, cn::SOURCE_ID);
        record.resourceID = getStringFromJson(params, cn::RESOURCE_ID);
        record.transition = stringToTransition(getStringFromJson(params, cn::TRANSITION));
        UP_LOG(_platform, LOG_INFO,
               "[CompositorModuleServer::handleShowResourceRequest]:showResource request received sourceID = %s resourceID %s Transition = %s",
               record.sourceID.c_str(), record.resourceID.c_str(), transitionToString(record.transition).c_str());
        getEventListener()->showResourceRequestEvent(std::make_shared<ShowResourceRequest>(record, this, message.id()));
    } else if (method == cn::METHOD_REPLACE_SOURCE) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleReplaceSourceRequest]: In function");
        ReplaceSourceParams record;
        record.sourceID = getStringFromJson(params, cn::SOURCE_ID);
        // Two different kinds of id are in play here: sourceID names an entry the sender offers,
        // sharedSourceID one that has already been put on screen. Neither is checked against the
        // maps before the listener sees it.
        record.sharedSourceID = getStringFromJson(params, cn::SHARED_SOURCE_ID);
        UP_LOG(_platform, LOG_INFO,
               "[CompositorModuleServer::handleReplaceSourceRequest]:replaceSource request received  sourceId = %s sharedsourceID = %s",
               record.sourceID.c_str(), record.sharedSourceID.c_str());
        getEventListener()->replaceSourceRequestEvent(std::make_shared<ReplaceSourceRequest>(record, this, message.id()));
    } else if (method == cn::METHOD_START_CONTENT_VIEW && _features.flag3) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleStartContentViewRequest]: In function");
        StartContentViewParams record;
        record.horResolution = getUIntFromJson(params, cn::HOR_RESOLUTION);
        record.verResolution = getUIntFromJson(params, cn::VER_RESOLUTION);
        record.frameRate = getUIntFromJson(params, cn::FRAME_RATE);
        UP_LOG(_platform, LOG_INFO, "[handleStartContentViewRequest]:startContentViewRequest received");
        getEventListener()->startContentViewRequestEvent(
            std::make_shared<StartContentViewRequest>(record, this, message.id()));
    } else {
        // Thrown rather than answered, so the caller of handleMessage decides what the peer is
        // told.
        throw InvalidOperationError(MODULE, "Unrecognized method",
                                    UP_ORIGIN("unifiedprotocol::CompositorModuleServer::handleRequest"));
    }
}

// Kept apart from the other requests because it accepts either of two ids and has several optional
// fields. Fields that are not read keep the default values of the record.
void CompositorModuleServer::handleSetupSourceRequest(const JsonRpcMessage& message)
{
    const char* function = "unifiedprotocol::CompositorModuleServer::handleSetupSourceRequest";
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleSetupSourceRequest]: In function");
    const Json::Value& params = message.params();
    SetupSourceParams record;
    // The shared id takes precedence: if a message carries both ids, only sharedSourceID is filled
    // and sourceID keeps its default. isObject is tested first because isMember throws
    // Json::LogicError on, for example, an array; with the test, such params end in the
    // missing-parameter error below. Past this chain params is known to be an object, which the
    // later isMember calls rely on.
    if (params.isObject() && params.isMember(cn::SHARED_SOURCE_ID)) {
        record.sharedSourceID = getStringFromJson(params, cn::SHARED_SOURCE_ID);
    } else if (params.isObject() && params.isMember(cn::SOURCE_ID)) {
        record.sourceID = getStringFromJson(params, cn::SOURCE_ID);
    } else {
        UP_LOG(_platform, LOG_ERROR, "[CompositorModuleServer::handleSetupSourceRequest]: sourceId/shareSourceId not received");
        throw ParameterNotConfiguredError(MODULE, cn::SHARED_SOURCE_ID, UP_ORIGIN(function));
    }
    // Height and width are read unconditionally, whereas the paddings below are read only when the
    // sender included them.
    record.height = getUIntFromJson(params, cn::HEIGHT);
    record.width = getUIntFromJson(params, cn::WIDTH);
    if (params.isMember(cn::HOR_PADDING))
        record.horPadding = getUIntFromJson(params, cn::HOR_PADDING);
    if (params.isMember(cn::VER_PADDING))
        record.verPadding = getUIntFromJson(params, cn::VER_PADDING);
    // A field that is present but null counts as absent, and the record keeps its default
    // encryption type. Text that converts to ET_INVALID refuses the whole request, so the listener
    // is not asked to set up a source with an unusable type.
    if (params.isMember(cn::ENCRYPTION_TYPE) && !params[cn::ENCRYPTION_TYPE].isNull()) {
        record.encryptionType = stringToEncryptionType(getStringFromJson(params, cn::ENCRYPTION_TYPE));
        if (record.encryptionType == ET_INVALID)
            throw ParameterNotConfiguredError(MODULE, cn::ENCRYPTION_TYPE, UP_ORIGIN(function));
    }
    // With flag2 off, audio fields in the message are ignored without an error. With it on, the
    // enabling field decides whether the rest is looked at.
    if (_features.flag2 && params.isMember(cn::AUDIO_CONFIG_ENABLED)) {
        record.audioConfigEnabled = getBoolFromJson(params, cn::AUDIO_CONFIG_ENABLED);
        // Format, channel amount and sample rate are read only when audio is switched on, so a
        // sender that passes false may leave them out.
        if (record.audioConfigEnabled) {
            record.audioFormat = stringToAudioFormat(getStringFromJson(params, cn::AUDIO_FORMAT));
            record.audioChannelAmount = getUIntFromJson(params, cn::AUDIO_CHANNEL_AMOUNT);
            record.audioSampleRate = getUIntFromJson(params, cn::AUDIO_SAMPLE_RATE);
        }
    }
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleSetupSourceRequest]: sharedSourceId = %s",
           record.sharedSourceID.c_str());
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleSetupSourceRequest]: SourceId = %s", record.sourceID.c_str());
    UP_LOG(_platform, LOG_INFO, "[handleSetupSourceRequest]:setupSource request received");
    getEventListener()->setupSourceRequestEvent(std::make_shared<SetupSourceRequest>(record, this, message.id()));
}

// A notification has no id and gets no reply. The flag is part of each condition, so a thumbnail
// with flag1 off, or a content view stop with flag3 off, ends in the same exception as an unknown
// method name.
void CompositorModuleServer::handleNotification(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleNotification] : New Notification");
    const std::string& method = message.method();
    if (method == cn::METHOD_SENDER_NOTIFICATION)
        handleSenderNotification(message);
    else if (method == cn::METHOD_THUMBNAIL_NOTIFICATION && _features.flag1)
        handleThumbnailNotification(message, binary);
    else if (method == cn::METHOD_STOP_CONTENT_VIEW_NOTIFICATION && _features.flag3)
        getEventListener()->stopContentViewNotificationEvent();
    else
        throw InvalidOperationError(MODULE, "Unrecognized method",
                                    UP_ORIGIN("unifiedprotocol::CompositorModuleServer::handleNotification"));
}

// Replaces the whole list of offered sources; it is not merged with the previous one. A source
// missing from the new message is therefore unknown to requestSource and to the thumbnail calls
// from then on.
void CompositorModuleServer::handleSenderNotification(const JsonRpcMessage& message)
{
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleSenderNotification]: In function");
    const Json::Value& params = message.params();
    std::vector<SourceParams> sources;
    // Missing or wrongly typed sources are treated as an empty list and not as an error. The code
    // below still runs, so _sources is emptied and the listener receives an empty vector.
    if (!params.isObject() || !params.isMember(cn::SOURCES) || !params[cn::SOURCES].isArray()) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleSenderNotification]: setSources list is empty");
    } else {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleSenderNotification]:");
        for (const Json::Value& element : params[cn::SOURCES]) {
            // The try is inside the loop so that a ParameterNotConfiguredError drops one element
            // and keeps its neighbours: of three elements with the second incomplete, the first
            // and third are stored. A Json::LogicError is not caught here; it goes up to
            // handleMessage before _sources is touched, leaving the old list in force.
            try {
                SourceParams source;
                source.id = getStringFromJson(element, cn::ID);
                source.name = getStringFromJson(element, cn::NAME);
                source.primary = getBoolFromJson(element, cn::PRIMARY);
                source.interactive = getBoolFromJson(element, cn::INTERACTIVE);
                source.horResolution = getUIntFromJson(element, cn::HOR_RESOLUTION);
                source.verResolution = getUIntFromJson(element, cn::VER_RESOLUTION);
                source.type = stringToContentType(getStringFromJson(element, cn::TYPE));
                // Optional even with flag4 on: without the field the source keeps its default
                // stream content type.
                if (_features.flag4 && element.isMember(cn::STREAM_CONTENT_TYPE))
                    source.streamContentType = stringToStreamContentType(getStringFromJson(element, cn::STREAM_CONTENT_TYPE));
                // Reached only when all fields were read, so a half-filled source never enters the
                // list.
                sources.push_back(std::move(source));
            } catch (const ParameterNotConfiguredError& e) {
                UP_LOG(_platform, LOG_ERROR, "[CompositorModuleServer::handleSenderNotification]: %s",
                       e.getDetailedMessage().c_str());
            }
        }
    }
    // The map is cleared only after parsing is finished, and refilled before the listener is
    // called, so a listener that calls requestSource from inside the event is checked against the
    // new list.
    _sources.clear();
    // The map is keyed by id, so with duplicates the last element wins here. The vector given to
    // the listener still holds both, in message order.
    for (const SourceParams& source : sources)
        _sources[source.id] = source;
    UP_LOG(_platform, LOG_INFO, "[CompositorModuleServer::handleSenderNotification]: senderNotificationEvent sent to application.");
    getEventListener()->senderNotificationEvent(sources);
}

// The JSON params describe the picture and the bytes travel separately in binary. The source id is
// passed on without being looked up in _sources.
void CompositorModuleServer::handleThumbnailNotification(const JsonRpcMessage& message, const std::vector<char>& binary)
{
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::handleThumbnailNotification] received from peer");
    // Checked before the params are read, because a description without picture bytes is of no use
    // to the listener.
    if (binary.empty())
        throw InvalidOperationError(MODULE, "No binary data included",
                                    UP_ORIGIN("unifiedprotocol::CompositorModuleServer::handleThumbnailNotification"));
    const Json::Value& params = message.params();
    ThumbnailNotificationParams record;
    record.sourceID = getStringFromJson(params, cn::SOURCE_ID);
    record.horResolution = getUIntFromJson(params, cn::HOR_RESOLUTION);
    record.verResolution = getUIntFromJson(params, cn::VER_RESOLUTION);
    // The type is optional; when it is absent the record keeps its default.
    if (params.isMember(cn::MIME_TYPE))
        record.mimeType = stringToMimeType(getStringFromJson(params, cn::MIME_TYPE));
    UP_LOG(_platform, LOG_INFO, "[CompositorModuleServer]: handleThumbnailNotification event sent to application");
    getEventListener()->thumbnailNotificationEvent(record, binary);
}

// ---- answers

void CompositorModuleServer::sendReplyMessage(JsonRpcMessage& reply, const char* tag, const char* function)
{
    // Common exit for replies. A transport-level JsonRpcException is logged and rethrown as the
    // module's JsonError, with the name of the calling function as origin. A caller that continues
    // after this call can therefore rely on sendMessage having returned normally.
    try {
        sendMessage(reply);
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "%s %s", tag, e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
}

// Answers with the plain string result OK, the form used for requests that have nothing to return.
void CompositorModuleServer::replyOK(const JsonRpcID& id)
{
    JsonRpcMessage reply = makeReply(id, Json::Value("OK"));
    sendReplyMessage(reply, "[CompositorModuleServer::replyOK]", "unifiedprotocol::CompositorModuleServer::replyOK");
}

// A null request is ignored silently, here and in the other overloads, and nothing is sent. The
// overload is chosen by the request's type, so the application needs no method name to answer.
void CompositorModuleServer::methodReply(ShowResourceRequest* request)
{
    if (request)
        replyOK(request->getId());
}

void CompositorModuleServer::methodReply(ReplaceSourceRequest* request)
{
    if (request)
        replyOK(request->getId());
}

void CompositorModuleServer::methodReply(UnshareSourceRequest* request)
{
    if (request)
        replyOK(request->getId());
}

// The reply carries the application's own resolution and frame rate, which may differ from the
// requested values; no comparison is made here.
void CompositorModuleServer::methodReply(StartContentViewRequest* request, const StartContentViewReply& reply)
{
    if (!request)
        return;
    Json::Value result(Json::objectValue);
    result[cn::HOR_RESOLUTION] = reply.horResolution;
    result[cn::VER_RESOLUTION] = reply.verResolution;
    result[cn::FRAME_RATE] = reply.frameRate;
    JsonRpcMessage message = makeReply(request->getId(), result);
    sendReplyMessage(message, "[methodReply]", "unifiedprotocol::CompositorModuleServer::methodReply");
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::methodReply]: startContentView reply sent:");
}

void CompositorModuleServer::methodReply(SetupSourceRequest* request, const SetupSourceReply& reply)
{
    if (!request)
        return;
    const char* function = "unifiedprotocol::CompositorModuleServer::methodReply";
    // A zero size is refused before anything is sent, so the request stays unanswered and the
    // application can call again with valid values. Height is tested first: with both at zero only
    // the height is reported.
    if (reply.height == 0) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::methodReply]: invalid height");
        throw InvalidParameterError(MODULE, cn::HEIGHT, "0", UP_ORIGIN(function));
    }
    if (reply.width == 0) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::methodReply]: invalid width");
        throw InvalidParameterError(MODULE, cn::WIDTH, "0", UP_ORIGIN(function));
    }
    Json::Value result(Json::objectValue);
    result[cn::HEIGHT] = reply.height;
    result[cn::WIDTH] = reply.width;
    // Paddings are always included and, unlike the sizes, may be zero.
    result[cn::HOR_PADDING] = reply.horPadding;
    result[cn::VER_PADDING] = reply.verPadding;
    JsonRpcMessage message = makeReply(request->getId(), result);
    sendReplyMessage(message, "[methodReply]", function);
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::methodReply]: setupSource reply sent:");
}

// This reply is what makes a shared id known to the server. requestSetupSource,
// updateSharedSourceLayout and unshareOnScreenSource refuse ids that have not been through here.
void CompositorModuleServer::methodReply(ShareSourceRequest* request, const ShareSourceReply& reply)
{
    if (!request)
        return;
    const char* function = "unifiedprotocol::CompositorModuleServer::methodReply";
    // An empty id is refused because it becomes both the peer's handle for the shared source and
    // the key in _sharedSources.
    if (reply.sharedSourceID.empty()) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::methodReply: shareSourceReply]: Invalid sharedSourceID");
        throw ParameterNotConfiguredError(MODULE, cn::SHARED_SOURCE_ID, UP_ORIGIN(function));
    }
    Json::Value result(Json::objectValue);
    result[cn::SHARED_SOURCE_ID] = reply.sharedSourceID;
    result[cn::SOURCE_STATE] = sourceStateToString(reply.sourceState);
    JsonRpcMessage message = makeReply(request->getId(), result);
    sendReplyMessage(message, "[CompositorModuleServer::methodReply]", function);
    // Stored after the send, which throws on failure, so an id the peer never got is not recorded.
    // If source cam is answered with shared id s1, the map gains s1 -> cam. Answering again with
    // the same shared id overwrites the earlier source.
    _sharedSources[reply.sharedSourceID] = request->getParams().sourceID;
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::methodReply]: sharesource reply with sharedSourceID = %s",
           reply.sharedSourceID.c_str());
}

// This overload sends a text chosen by the caller along with the code. The one below passes the
// code alone. Both turn a transport failure into JsonError, as the replies do.
void CompositorModuleServer::sendErrorMessage(int code, const std::string& message, const JsonRpcID& id)
{
    try {
        _protocol->sendErrorPacket(code, message, id);
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[sendErrorMessage] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::CompositorModuleServer::sendErrorMessage"));
    }
}

void CompositorModuleServer::sendErrorMessage(int code, const JsonRpcID& id)
{
    try {
        _protocol->sendError(code, id);
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[sendErrorMessage] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::CompositorModuleServer::sendErrorMessage"));
    }
}

// ---- the receiver's requests

void CompositorModuleServer::sendServerRequest(const std::string& method, const Json::Value& params, UserData userData,
                                               const char* tag, const char* function)
{
    // Common exit for the receiver's requests. This object is passed as the party concerned with
    // the answer, and userData goes along untouched for the application to match answers to its
    // calls. As with replies, a failed send reaches the application as JsonError, so it knows not
    // to wait for an answer.
    JsonRpcMessage message = makeRequest(method, params);
    try {
        sendRequest(message, this, userData);
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "%s %s", tag, e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
}

// Accepts only ids found in the newest sender notification. The two failures are kept apart: an
// empty id counts as a parameter that was not set, an unlisted one as an invalid value and is
// quoted in the exception.
void CompositorModuleServer::validateKnownSource(const std::string& sourceID, const char* tag, const char* function)
{
    if (sourceID.empty())
        throw ParameterNotConfiguredError(MODULE, cn::SOURCE_ID, UP_ORIGIN(function));
    if (!_sources.count(sourceID)) {
        UP_LOG(_platform, LOG_ERROR, "%s: Source ID not registered", tag);
        throw InvalidParameterError(MODULE, cn::SOURCE_ID, sourceID, UP_ORIGIN(function));
    }
}

void CompositorModuleServer::requestSource(const RequestSourceParams& params, UserData userData)
{
    const char* function = "unifiedprotocol::CompositorModuleServer::requestSource";
    // Tested ahead of validateKnownSource so that an empty id is reported under this parameter
    // name; the helper's own empty check is not reached from here.
    if (params.sourceID.empty())
        throw ParameterNotConfiguredError(MODULE, "SOURCEID", UP_ORIGIN(function));
    validateKnownSource(params.sourceID, "[CompositorModuleServer::requestSource]", function);
    Json::Value json(Json::objectValue);
    json[cn::SOURCE_ID] = params.sourceID;
    sendServerRequest(cn::METHOD_REQUEST_SOURCE, json, userData, "[CompositorModuleServer::requestSource]", function);
    UP_LOG(_platform, LOG_INFO, "[CompositorModuleServer::requestSource]: new request Source  with sourceID = <<%s>> sent",
           params.sourceID.c_str());
}

void CompositorModuleServer::requestSetupSource(const std::string& sharedSourceID, UserData userData)
{
    const char* function = "unifiedprotocol::CompositorModuleServer::requestSetupSource";
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::requestSetupSource]: In function");
    // The lookup is by shared id, not source id. With s1 -> cam in the map, s1 is accepted and cam
    // is refused. An empty id needs no separate test, because methodReply never stores one.
    if (!_sharedSources.count(sharedSourceID)) {
        UP_LOG(_platform, LOG_ERROR, "[CompositorModuleServer::requestSetupSource]: Invalid sharedSourceID = <<%s>>",
               sharedSourceID.c_str());
        throw InvalidParameterError(MODULE, cn::SHARED_SOURCE_ID, sharedSourceID, UP_ORIGIN(function));
    }
    Json::Value json(Json::objectValue);
    json[cn::SHARED_SOURCE_ID] = sharedSourceID;
    sendServerRequest(cn::METHOD_REQUEST_SETUP_SOURCE, json, userData, "[CompositorModuleServer::requestSetupSource]", function);
    UP_LOG(_platform, LOG_INFO, "[CompositorModuleServer::requestSetupSource]: new requestSetUp Source request sent");
}

void CompositorModuleServer::registerSourceForThumbnails(const RegisterSourceForThumbnailParams& params, UserData userData)
{
    const char* function = "unifiedprotocol::CompositorModuleServer::registerSourceForThumbnails";
    // The feature is tested before the parameters, so with flag1 off the caller gets the same
    // error whatever it passes.
    if (!_features.flag1)
        throw InvalidOperationError(MODULE, "Thumbnail mechanism not included", UP_ORIGIN(function));
    validateKnownSource(params.sourceID, "[CompositorModuleServer::registerSourceForThumbnails]", function);
    Json::Value json(Json::objectValue);
    json[cn::SOURCE_ID] = params.sourceID;
    json[cn::HOR_RESOLUTION] = params.horResolution;
    json[cn::VER_RESOLUTION] = params.verResolution;
    // Resolution and interval are forwarded exactly as given; only the source id is validated on
    // this side.
    json[cn::TIME_INTERVAL] = params.timeInterval;
    json[cn::MIME_TYPE] = mimeTypeToString(params.mimeType);
    sendServerRequest(cn::METHOD_REGISTER_SOURCE_FOR_THUMBNAILS, json, userData,
                      "[CompositorModuleServer::registerSourceForThumbnails]", function);
    UP_LOG(_platform, LOG_INFO,
           "[CompositorModuleServer::registerSourceForThumbnails]: new request registerSourceForThumbnails  with sourceID = <<%s>> sent",
           params.sourceID.c_str());
}

void CompositorModuleServer::unregisterSourceForThumbnails(const UnRegisterSourceForThumbnailParams& params,
                                                           UserData userData)
{
    const char* function = "unifiedprotocol::CompositorModuleServer::unregisterSourceForThumbnails";
    if (!_features.flag1)
        throw InvalidOperationError(MODULE, "Thumbnail mechanism not included", UP_ORIGIN(function));
    // An id that has dropped out of the sender's latest list is refused here as well, so a
    // registration can be withdrawn only while its source is still listed.
    validateKnownSource(params.sourceID, "[CompositorModuleServer::unregisterSourceForThumbnails]", function);
    Json::Value json(Json::objectValue);
    json[cn::SOURCE_ID] = params.sourceID;
    sendServerRequest(cn::METHOD_UNREGISTER_SOURCE_FOR_THUMBNAILS, json, userData,
                      "[CompositorModuleServer::unregisterSourceForThumbnails]", function);
    UP_LOG(_platform, LOG_INFO,
           "[CompositorModuleServer::unregisterSourceForThumbnails]: new request unregisterSourceForThumbnails  with sourceID = <<%s>> sent",
           params.sourceID.c_str());
}

// Selects the listener callback by the name of the request being answered. The four answers share
// one form, so a single helper treats them all. A reply to any other method, or to a thumbnail
// method with flag1 off, is ignored without an event.
void CompositorModuleServer::handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData)
{
    UP_LOG(_platform, LOG_INFO, "[CompositorModuleServer::handleResponse]:  Reply received");
    try {
        if (method == cn::METHOD_REQUEST_SETUP_SOURCE)
            handleOkReply(reply, userData, "[CompositorModuleServer::handleRequestSetupSourceReply]",
                          &EventListener::requestSetupSourceReplyEvent);
        else if (method == cn::METHOD_REQUEST_SOURCE)
            handleOkReply(reply, userData, "[CompositorModuleServer::handleRequestSourceReply]",
                          &EventListener::requestSourceReplyEvent);
        else if (method == cn::METHOD_REGISTER_SOURCE_FOR_THUMBNAILS && _features.flag1)
            handleOkReply(reply, userData, "[CompositorModuleServer::handleRegisterSourceForThumbnailReply]",
                          &EventListener::registerSourceForThumbnailsReplyEvent);
        else if (method == cn::METHOD_UNREGISTER_SOURCE_FOR_THUMBNAILS && _features.flag1)
            handleOkReply(reply, userData, "[CompositorModuleServer::handleUnregsiterSourceForThumbnailsReply]",
                          &EventListener::unregisterSourceForThumbnailsReplyEvent);
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[CompositorModuleServer::handleResponse]: error in response parsing = %s", e.what());
    }
}

// Reduces a reply to a ReplyError and calls the given listener member with it. There are three
// outcomes: an error message is copied into the record, a result other than OK is marked as an
// error, and OK leaves the record in its default state. The listener is called in all three, so
// the application learns of failure through the same callback as success.
void CompositorModuleServer::handleOkReply(const JsonRpcMessage& reply, UserData userData, const char* tag,
                                           void (EventListener::*callback)(const ReplyError&, UserData))
{
    UP_LOG(_platform, LOG_DEBUG, "%s: In function", tag);
    ReplyError record;
    if (reply.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_INFO, "%s: error reply received", tag);
        // The helper fills the record from the peer's error, so the application sees that text
        // rather than the fixed one used below.
        readReplyError(reply, record);
    } else if (!reply.result().isString() || reply.result().asString() != "OK") {
        record.isError = true;
        record.message = "NotOK";
    }
    // The local shared_ptr keeps the listener alive through the callback, even if the application
    // sets another one meanwhile.
    std::shared_ptr<EventListener> listener = getEventListener();
    ((*listener).*callback)(record, userData);
}

// ---- the receiver's notifications

void CompositorModuleServer::sendServerNotification(JsonRpcMessage& message, const char* tag)
{
    // Unlike requests and replies, a failed notification is logged and goes no further. The
    // calling methods therefore throw for bad arguments or a closed feature, but not for a
    // JsonRpcException from the send.
    try {
        sendMessage(message);
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "%s %s", tag, e.getDetailedMessage().c_str());
    }
}

// Checks the capabilities, builds one notification from them and sends it. Every check comes
// before the send, so an exception from a bad argument means the peer has received nothing. Empty
// transitions and encryption types are replaced by defaults, while empty source types or layout
// options are refused.
void CompositorModuleServer::setReceiverCapability(const ReceiverNotificationParams& params)
{
    const char* function = "unifiedprotocol::CompositorModuleServer::setReceiverCapability";
    if (params.sourceTypes.empty()) {
        UP_LOG(_platform, LOG_WARNING, "[CompositorModuleServer::setReceiverCapability] sourceTypes is not set");
        throw ParameterNotConfiguredError(MODULE, cn::SOURCE_TYPES, UP_ORIGIN(function));
    }
    if (params.layoutOptions.empty()) {
        UP_LOG(_platform, LOG_WARNING, "[CompositorModuleServer::setReceiverCapability] layoutOptions is not set");
        throw ParameterNotConfiguredError(MODULE, cn::LAYOUT_OPTIONS, UP_ORIGIN(function));
    }
    // Displays are optional, but one that is listed needs an id and each source on it needs all
    // three texts. The names, positions and sizes are not checked.
    for (const ReceiverDisplayParams& display : params.displays) {
        if (display.displayID.empty())
            throw ParameterNotConfiguredError(MODULE, cn::DISPLAY_ID, UP_ORIGIN(function));
        for (const DisplaySourceParams& source : display.sources) {
            if (source.sharedSourceID.empty())
                throw ParameterNotConfiguredError(MODULE, cn::SHARED_SOURCE_ID, UP_ORIGIN(function));
            if (source.sourceID.empty())
                throw ParameterNotConfiguredError(MODULE, cn::SOURCE_ID, UP_ORIGIN(function));
            if (source.producer.empty())
                throw ParameterNotConfiguredError(MODULE, cn::PRODUCER, UP_ORIGIN(function));
        }
    }
    Json::Value json(Json::objectValue);
    json[cn::CAN_PLAY_AUDIO] = params.canPlayAudio;
    json[cn::CAN_PROVIDE_CONTENT_VIEW] = params.canProvideContentView;
    json[cn::CAN_REPLACE_SOURCE] = params.canReplaceSource;
    json[cn::CAN_ROTATE_SOURCE] = params.canRotateSource;
    json[cn::MAXIMUM_FPS] = params.maximumFPS;
    json[cn::MEDIA_PORT] = static_cast<int>(params.mediaPort);
    json[cn::SOURCE_TYPES] = textArray(params.sourceTypes, contentTypeToString);
    json[cn::LAYOUT_OPTIONS] = textArray(params.layoutOptions, layoutOptionToString);
    // The peer always receives at least one transition: an empty set is sent as an array holding
    // just the text for TR_AUTO.
    json[cn::TRANSITIONS] = params.transitions.empty() ? textArray({TR_AUTO}, transitionToString)
                                                       : textArray(params.transitions, transitionToString);
    Json::Value encryption(Json::arrayValue);
    // With no types given, a single ET_NULL entry is sent. The loop after this block then has
    // nothing to do, so the default never mixes with types from the caller.
    if (params.encryptionTypes.empty()) {
        Json::Value entry(Json::objectValue);
        entry[cn::TYPE] = encryptionTypeToString(ET_NULL);
        encryption.append(entry);
    }
    for (const EncryptionTypeParams& type : params.encryptionTypes) {
        Json::Value entry(Json::objectValue);
        // Tested before the text conversion, so an invalid type is not put into the array.
        if (type.type == ET_INVALID)
            throw ParameterNotConfiguredError(MODULE, cn::ENCRYPTION_TYPES, "encryption type should be valid type",
                                              UP_ORIGIN(function));
        entry[cn::TYPE] = encryptionTypeToString(type.type);
        // Any type but ET_NULL must bring both keys. For ET_NULL the entry holds the type alone,
        // and keys supplied with it are not sent.
        if (type.type != ET_NULL) {
            if (type.encryptionKey.empty())
                throw ParameterNotConfiguredError(MODULE, cn::ENCRYPTION_KEY, "encryption key should not be empty.",
                                                  UP_ORIGIN(function));
            if (type.authenticationKey.empty())
                throw ParameterNotConfiguredError(MODULE, cn::AUTHENTICATION_KEY,
                                                  "authentication key should not be empty.", UP_ORIGIN(function));
            entry[cn::ENCRYPTION_KEY] = type.encryptionKey;
            entry[cn::AUTHENTICATION_KEY] = type.authenticationKey;
        }
        encryption.append(entry);
    }
    json[cn::ENCRYPTION_TYPES] = encryption;
    // The displays field is left out altogether when there are none, instead of being sent as an
    // empty array.
    if (!params.displays.empty()) {
        Json::Value displays(Json::arrayValue);
        for (const ReceiverDisplayParams& display : params.displays) {
            Json::Value d(Json::objectValue);
            d[cn::DISPLAY_ID] = display.displayID;
            d[cn::NAME] = display.name;
            d[cn::POSITION_X] = display.positionX;
            d[cn::POSITION_Y] = display.positionY;
            d[cn::WIDTH] = display.width;
            d[cn::HEIGHT] = display.height;
            for (const DisplaySourceParams& source : display.sources) {
                Json::Value s(Json::objectValue);
                s[cn::SHARED_SOURCE_ID] = source.sharedSourceID;
                s[cn::SOURCE_ID] = source.sourceID;
                s[cn::PRODUCER] = source.producer;
                s[cn::POSITION_X] = source.positionX;
                s[cn::POSITION_Y] = source.positionY;
                s[cn::WIDTH] = source.width;
                s[cn::HEIGHT] = source.height;
                // Indexing a missing key creates a null value and append turns that into an array.
                // A display without sources therefore has no sources field at all.
                d[cn::SOURCES].append(s);
            }
            displays.append(d);
        }
        json[cn::DISPLAYS] = displays;
    }
    if (_features.flag2) {
        Json::Value formats; // null when empty
        // AF_NONE must stand alone: a list of just AF_NONE passes, while AF_NONE with one other
        // format is refused. The size test comes first because a single entry cannot conflict with
        // anything.
        if (params.audioFormats.size() > 1)
            for (int format : params.audioFormats)
                if (format == AF_NONE)
                    throw InvalidOperationError(MODULE, "If None audioformat is used, no other formats can be used",
                                                UP_ORIGIN(function));
        for (int format : params.audioFormats) {
            const std::string text = audioFormatToString(format);
            // An empty text marks a value the converter does not know; sending it would advertise
            // a format with no name.
            if (text.empty())
                throw ParameterNotConfiguredError(MODULE, cn::AUDIO_FORMATS, "Unrecognized audio format", UP_ORIGIN(function));
            // The first append changes the null value into an array.
            formats.append(text);
        }
        json[cn::AUDIO_FORMATS] = formats;
    }
    if (_features.flag4)
        json[cn::ACCEPTS_MULTIPLE_STREAMS] = params.acceptsMultipleStreams;
    JsonRpcMessage message = makeNotification(cn::METHOD_RECEIVER_NOTIFICATION, json);
    // The send is written out here, not left to sendServerNotification, because that helper
    // swallows the failure. The application has to know when its capabilities did not go out, so
    // this path throws JsonError.
    try {
        sendMessage(message);
        UP_LOG(_platform, LOG_INFO, "[CompositorModuleServer::setReceiverCapability]: Receiver Notification sent");
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[CompositorModuleServer::setReceiverCapability] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
}

// Tells the sender about the state of one of its own sources, so the id is looked up in _sources
// and not in _sharedSources. It needs flag1.
void CompositorModuleServer::sourceStateNotification(const SourceStateNotificationParams& params)
{
    const char* function = "unifiedprotocol::CompositorModuleServer::sourceStateNotification";
    if (!_features.flag1)
        throw InvalidOperationError(MODULE, "Thumbnail mechanism not included", UP_ORIGIN(function));
    if (params.sourceID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[CompositorModuleServer::sourceStateNotification]: sourceID must be set");
        throw ParameterNotConfiguredError(MODULE, cn::SOURCE_ID, UP_ORIGIN(function));
    }
    // The map reflects the newest sender notification only, so a source that was offered earlier
    // but is no longer listed is refused.
    if (!_sources.count(params.sourceID))
        throw InvalidParameterError(MODULE, cn::SOURCE_ID, params.sourceID, UP_ORIGIN(function));
    Json::Value json(Json::objectValue);
    json[cn::SOURCE_ID] = params.sourceID;
    json[cn::SOURCE_STATE] = sourceStateToString(params.sourceState);
    JsonRpcMessage message = makeNotification(cn::METHOD_SOURCE_STATE_NOTIFICATION, json);
    sendServerNotification(message, "[CompositorModuleServer::sourceStateNotification]");
    UP_LOG(_platform, LOG_INFO, "[CompositorModuleServer::sourceStateNotification]: sourceStateNotification sent");
}

// The counterpart for a source already shared: the key is the shared id from a share reply, and
// the layout is sent as text. It depends on flag1 like the thumbnail calls.
void CompositorModuleServer::updateSharedSourceLayout(const SourceLayoutNotificationParams& params)
{
    const char* function = "unifiedprotocol::CompositorModuleServer::updateSharedSourceLayout";
    if (!_features.flag1)
        throw InvalidOperationError(MODULE, "Thumbnail mechanism not included", UP_ORIGIN(function));
    if (params.sharedSourceID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[CompositorModuleServer::updateSharedSourceLayout]: sharedSourcesID must be set");
        throw ParameterNotConfiguredError(MODULE, "sharedSourcesD", UP_ORIGIN(function));
    }
    if (!_sharedSources.count(params.sharedSourceID))
        throw InvalidParameterError(MODULE, cn::SHARED_SOURCE_ID, params.sharedSourceID, UP_ORIGIN(function));
    Json::Value json(Json::objectValue);
    json[cn::SHARED_SOURCE_ID] = params.sharedSourceID;
    json[cn::SHARED_LAYOUT] = layoutOptionToString(params.sharedLayout);
    JsonRpcMessage message = makeNotification(cn::METHOD_SOURCE_LAYOUT_NOTIFICATION, json);
    sendServerNotification(message, "[CompositorModuleServer::updateSharedSourceLayout]");
    UP_LOG(_platform, LOG_INFO, "[CompositorModuleServer::updateSharedSourceLayout]: sourceLayoutNotification sent");
}

// Announces that the receiver has removed one or more shared sources. The pointers on them are
// stopped first and a single notification for all the ids follows, so the peer is not told of a
// pointer's removal after its source is already gone.
void CompositorModuleServer::unshareOnScreenSource(const SourcesUnsharedNotificationParams& params)
{
    const char* function = "unifiedprotocol::CompositorModuleServer::unshareOnScreenSource";
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::unshareOnScreenSource]: In function");
    if (params.sharedSourcesID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[CompositorModuleServer::unshareOnScreenSource]: sharedSourcesID must be set");
        throw ParameterNotConfiguredError(MODULE, "sharedSourcesD", UP_ORIGIN(function));
    }
    Json::Value json(Json::objectValue);
    Json::Value ids(Json::arrayValue);
    // Each id must have come from an earlier share reply. The ids are placed in the message in the
    // order of the caller's list, and a single unknown id stops the call before the notification
    // is built.
    for (const std::string& id : params.sharedSourcesID) {
        if (!_sharedSources.count(id)) {
            UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::unshareOnScreenSource]");
            throw InvalidParameterError(MODULE, cn::SHARED_SOURCES_ID, id, UP_ORIGIN(function));
        }
        ids.append(id);
        validateAndUnsharePointer(id);
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::unshareOnScreenSource]");
    }
    json[cn::SHARED_SOURCES_ID] = ids;
    // The reason is optional and the field is omitted when it is empty, so the peer never sees an
    // empty text.
    if (!params.reason.empty()) {
        json[cn::REASON] = params.reason;
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::unshareOnScreenSource]  reason = %s", params.reason.c_str());
    }
    JsonRpcMessage message = makeNotification(cn::METHOD_SOURCES_UNSHARED_NOTIFICATION, json);
    sendServerNotification(message, "[CompositorModuleServer::unshareOnScreenSource]");
    UP_LOG(_platform, LOG_INFO, "[CompositorModuleServer::unshareOnScreenSource]: Resource Removed Notification sent");
}

void CompositorModuleServer::contentViewStoppedNotification(const std::string& reason)
{
    if (!_features.flag3)
        throw InvalidOperationError(MODULE, "Content View not supported",
                                    UP_ORIGIN("unifiedprotocol::CompositorModuleServer::contentViewStoppedNotification"));
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::contentViewStoppedNotification]: In function");
    // Starts as JSON null and becomes an object only when a field is assigned, so without a reason
    // the params passed on are null and not an empty object.
    Json::Value json;
    if (!reason.empty()) {
        json[cn::REASON] = reason;
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::contentViewStoppedNotification]  reason = %s", reason.c_str());
    }
    JsonRpcMessage message = makeNotification(cn::METHOD_CONTENT_VIEW_STOPPED_NOTIFICATION, json);
    sendServerNotification(message, "[CompositorModuleServer::contentViewStoppedNotification]");
    UP_LOG(_platform, LOG_INFO, "[CompositorModuleServer::contentViewStoppedNotification]: contentViewStoppedNotification sent");
}

// ---- pointers on shared sources

void CompositorModuleServer::validateAndUnsharePointer(const std::string& sharedSourceID)
{
    // Stops all pointers on one shared source, telling the peer about each through the pointer
    // module. An unknown source is an error, but a source without pointers is normal and returns
    // quietly. The pointer module is asked for only when there is something to stop, so unsharing
    // works without it as long as no pointers are in use.
    const char* function = "unifiedprotocol::CompositorModuleServer::validateAndUnsharePointer";
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::unshareOnScreenSource]: In function");
    if (!_sharedSources.count(sharedSourceID)) {
        UP_LOG(_platform, LOG_ERROR, "[CompositorModuleServer::unshareSource]: Invalid sharedSourceID = <<%s>>",
               sharedSourceID.c_str());
        throw InvalidParameterError(MODULE, cn::SHARED_SOURCE_ID, sharedSourceID, UP_ORIGIN(function));
    }
    // Absence from the map means no pointers, since an entry is created with the first pointer and
    // removed with the last.
    auto entry = _pointersOfSource.find(sharedSourceID);
    if (entry == _pointersOfSource.end() || entry->second.empty())
        return;
    if (!getPointerModuleServer()) {
        UP_LOG(_platform, LOG_ERROR, "[CompositorModuleServer::validateAndUnsharePointer] Resource Module is not set");
        throw DependentModuleNotConfiguredError(MODULE, MT_POINTER, UP_ORIGIN(function));
    }
    // Every pointer on the source is stopped, in pointer-id order, before the source goes away.
    PointerModuleServer* pointers = getPointerModuleServer();
    // The map entry disappears with its last pointer, so entry must not be used once the loop has
    // run. With pointers a and b, deleting a leaves the set holding b, and deleting b erases the
    // entry. The ids are strings, so their order is by text: 10 comes before 2.
    const std::set<std::string> pointerIDs = entry->second; // deletePointerOfSharedSource edits the set
    for (const std::string& pointerID : pointerIDs) {
        PointerRemovedParams removed;
        removed.pointerID = pointerID;
        removed.sharedsourcesID = sharedSourceID;
        // The notification goes out before the bookkeeping is changed, so if it throws, this
        // pointer is still recorded as belonging to the source.
        pointers->pointerRemovedNotification(removed);
        deletePointerOfSharedSource(pointerID);
    }
}

// Records the link in both directions: the set by source lets unsharing find all its pointers, and
// the owner by pointer lets a deletion work from the pointer id alone. Adding the same pair twice
// changes nothing. Empty ids are ignored, so neither map gets an empty key.
void CompositorModuleServer::addPointerToSharedSource(const std::string& sharedSourceID, const std::string& pointerID)
{
    if (sharedSourceID.empty() || pointerID.empty())
        return;
    _pointersOfSource[sharedSourceID].insert(pointerID);
    _sourceOfPointer[pointerID] = sharedSourceID;
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::addPointerToSharedSource]: pointerID = %s added to sharedSourceID = %s",
           pointerID.c_str(), sharedSourceID.c_str());
}

// Undoes addPointerToSharedSource, starting from the pointer id alone. An unknown pointer is
// harmless: no owner is found, no set matches and nothing is erased.
void CompositorModuleServer::deletePointerOfSharedSource(const std::string& pointerID)
{
    if (pointerID.empty())
        return;
    auto owner = _sourceOfPointer.find(pointerID);
    // A copy, not a reference, so the id does not depend on the owner entry that is erased at the
    // end.
    const std::string sharedSourceID = owner == _sourceOfPointer.end() ? std::string() : owner->second;
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::deletePointerOfSharedSource]: pointerID = %s deletion from sharedSourceID = %s",
           pointerID.c_str(), sharedSourceID.c_str());
    auto set = _pointersOfSource.find(sharedSourceID);
    if (set != _pointersOfSource.end()) {
        set->second.erase(pointerID);
        // An emptied set is removed along with its key, so the map lists only sources that still
        // have pointers.
        if (set->second.empty()) {
            UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleServer::deletePointerOfSharedSource]: sharedSourceID = %s have no more pointerID",
                   sharedSourceID.c_str());
            _pointersOfSource.erase(set);
        }
    }
    if (owner != _sourceOfPointer.end())
        _sourceOfPointer.erase(owner);
}

} // namespace unifiedprotocol
