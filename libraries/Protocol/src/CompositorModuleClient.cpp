#include "unifiedprotocol/CompositorModuleClient.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/CompositorLimits.h"
#include "unifiedprotocol/CompositorNames.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/JsonUtils.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/Protocol.h"
#include "unifiedprotocol/ResourceModuleClient.h"

#include <json/value.h>

namespace unifiedprotocol {

namespace cn = compositornames;

namespace {

constexpr int MODULE = MT_COMPOSITOR;

bool isOkResult(const JsonRpcMessage& reply) { return reply.result().isString() && reply.result().asString() == "OK"; }

// An array contributes its string elements, a single string itself, anything else nothing.
namespace limits = compositorlimits;

// The first `bound` elements of an array; past it, one warning a session under `limit`.
struct Bounded {
    const Json::Value& array;
    std::size_t bound;
    Json::ValueConstIterator begin() const { return array.begin(); }
    Json::ValueConstIterator end() const
    {
        auto it = array.begin();
        for (std::size_t i = 0; i < bound && it != array.end(); ++i)
            ++it;
        return it;
    }
};

Bounded bounded(const Json::Value& array, std::size_t bound, PeerCutLog& cuts, Platform* platform, const char* limit)
{
    if (array.isArray() && array.size() > bound)
        cuts.warnOnce(platform, limit, "[CompositorModuleClient]",
                      std::string(limit) + ": " + std::to_string(array.size()) + " entries; the first " +
                          std::to_string(bound) + " taken");
    return Bounded{array, bound};
}

std::string takeId(const std::string& id, PeerCutLog& cuts, Platform* platform)
{
    return takePeerText(id, limits::kIdCharacters, cuts, platform, "id");
}

void readTextSet(Platform* platform, PeerCutLog& cuts, const Json::Value& value, int (*convert)(const std::string&),
                 const char* elementError, std::set<int>& out)
{
    if (value.isString()) {
        out.insert(convert(value.asString()));
    } else if (value.isArray()) {
        for (const Json::Value& element : bounded(value, limits::kCapabilityEntries, cuts, platform, "capabilityEntries")) {
            if (element.isString())
                out.insert(convert(element.asString()));
            else
                UP_LOG(platform, LOG_ERROR, "%s", elementError);
        }
    }
}

void readDisplays(Platform* platform, PeerCutLog& cuts, const Json::Value& value, std::list<ReceiverDisplayParams>& out)
{
    if (!value.isArray())
        throw InvalidOperationError(MODULE, "Display parameter should be array",
                                    UP_ORIGIN("unifiedprotocol::handleDisplaysInfo"));
    for (const Json::Value& element : bounded(value, limits::kDisplays, cuts, platform, "displays")) {
        ReceiverDisplayParams display;
        display.displayID = takeId(getStringFromJson(element, cn::DISPLAY_ID), cuts, platform);
        display.name = takePeerText(getStringFromJson(element, cn::NAME), limits::kDisplayNameCharacters, cuts,
                                    platform, "displayName");
        display.positionX = getIntFromJson(element, cn::POSITION_X);
        display.positionY = getIntFromJson(element, cn::POSITION_Y);
        display.width = getUIntFromJson(element, cn::WIDTH);
        display.height = getUIntFromJson(element, cn::HEIGHT);
        if (element.isMember(cn::SOURCES) && element[cn::SOURCES].isArray()) {
            for (const Json::Value& s :
                 bounded(element[cn::SOURCES], limits::kSourcesPerDisplay, cuts, platform, "sourcesPerDisplay")) {
                DisplaySourceParams source;
                source.sharedSourceID = takeId(getStringFromJson(s, cn::SHARED_SOURCE_ID), cuts, platform);
                source.sourceID = takeId(getStringFromJson(s, cn::SOURCE_ID), cuts, platform);
                source.producer = takeId(getStringFromJson(s, cn::PRODUCER), cuts, platform);
                source.positionX = getIntFromJson(s, cn::POSITION_X);
                source.positionY = getIntFromJson(s, cn::POSITION_Y);
                source.width = getUIntFromJson(s, cn::WIDTH);
                source.height = getUIntFromJson(s, cn::HEIGHT);
                display.sources.push_back(std::move(source));
            }
        }
        out.push_back(std::move(display));
    }
}

} // namespace

void compositorClientSendMappedError(CompositorModuleClient* module, int code, const JsonRpcID& id)
{
    const int mapped = module->getProtocol()->mapErrorCode(code);
    module->sendErrorMessage(mapped, errorCodeToString(mapped), id);
}

CompositorModuleClient::CompositorModuleClient(Platform* platform, Protocol* protocol, CompositorFeatures features)
    : Module(platform, protocol), _features(features)
{
}

CompositorModuleClient::~CompositorModuleClient()
{
    try {
        getEventListener()->moduleDeletedEvent();
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in CompositorModuleClient deletion: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in CompositorModuleClient deletion");
    }
}

void CompositorModuleClient::setEventListener(const std::shared_ptr<EventListener>& listener)
{
    _listener.set(listener);
    UP_LOG(_platform, LOG_DEBUG, "[setEventListener]: CompositorModule EventListener was set");
}

std::shared_ptr<CompositorModuleClient::EventListener> CompositorModuleClient::getEventListener() const
{
    return _listener.get(MODULE, "unifiedprotocol::CompositorModuleClient::getEventListener");
}

JsonRpcID CompositorModuleClient::sendCompositorRequest(JsonRpcMessage& message, UserData userData, const char* tag,
                                                        const char* function)
{
    try {
        return sendRequest(message, this, userData);
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "%s %s", tag, e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN(function));
    }
}

// ---- sources

void CompositorModuleClient::setSources(const std::vector<SourceParams>& sources)
{
    UP_LOG(_platform, LOG_DEBUG, "[setSources]: In function");
    for (const auto& shared : _sharedSources) {
        bool listed = false;
        for (const SourceParams& source : sources)
            listed = listed || source.id == shared.second;
        if (!listed) {
            UP_LOG(_platform, LOG_WARNING, "[setSources]: shared source <<%s>> missing from the list",
                   shared.second.c_str());
            throw InvalidOperationError(MODULE, "shared source ID can't be remove from list",
                                        UP_ORIGIN("unifiedprotocol::CompositorModuleClient::setSources"));
        }
    }
    _sources.clear();
    for (const SourceParams& source : sources) {
        if (source.id.empty()) {
            UP_LOG(_platform, LOG_ERROR, "[setSources]: Invalid Source params");
            _sources.clear();
            throw ParameterNotConfiguredError(MODULE, cn::ID, UP_ORIGIN("unifiedprotocol::CompositorModuleClient::setSources"));
        }
        _sources[source.id] = source;
        UP_LOG(_platform, LOG_INFO, "[setSources]: SourceID <<%s>> added", source.id.c_str());
    }
    sendSenderNotification();
}

void CompositorModuleClient::sendSenderNotification()
{
    Json::Value params; // null without sources: no "params" member on the wire
    for (const auto& entry : _sources) {
        const SourceParams& s = entry.second;
        Json::Value source(Json::objectValue);
        source[cn::ID] = s.id;
        source[cn::NAME] = s.name;
        source[cn::PRIMARY] = s.primary;
        source[cn::INTERACTIVE] = s.interactive;
        source[cn::TYPE] = contentTypeToString(s.type);
        source[cn::HOR_RESOLUTION] = s.horResolution;
        source[cn::VER_RESOLUTION] = s.verResolution;
        if (_features.flag4)
            source[cn::STREAM_CONTENT_TYPE] = streamContentTypeToString(s.streamContentType);
        params[cn::SOURCES].append(source);
    }
    JsonRpcMessage message = makeNotification(cn::METHOD_SENDER_NOTIFICATION, params);
    try {
        sendMessage(message);
        UP_LOG(_platform, LOG_DEBUG, "[sendSenderNotification]: senderNotification sent");
    } catch (const JsonRpcException& e) {
        _sources.clear();
        UP_LOG(_platform, LOG_WARNING, "[sendSenderNotification] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::CompositorModuleClient::sendSenderNotification"));
    }
}

// ---- requests

void CompositorModuleClient::validateEncryptionType(int type)
{
    const char* function = "unifiedprotocol::CompositorModuleClient::validateEncryptionType";
    if (type == ET_INVALID) {
        UP_LOG(_platform, LOG_ERROR, "[CompositorModuleClient::validateEncryptionType]: encryption is not set");
        throw ParameterNotConfiguredError(MODULE, cn::ENCRYPTION_TYPE, UP_ORIGIN(function));
    }
    for (const EncryptionTypeParams& offered : _receiver.encryptionTypes) {
        if (offered.type == type) {
            UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleClient::validateEncryptionType]: Valid encryptionType.");
            return;
        }
    }
    UP_LOG(_platform, LOG_ERROR, "[setupSource]: encryption type: encryptionType not supported by receiver");
    throw InvalidOperationError(MODULE, cn::ENCRYPTION_TYPE, "encryptionType not supported by receiver", UP_ORIGIN(function));
}

void CompositorModuleClient::setupSource(const SetupSourceParams& params, UserData userData)
{
    const char* function = "unifiedprotocol::CompositorModuleClient::setupSource";
    if (params.height == 0) {
        UP_LOG(_platform, LOG_ERROR, "[setupSource]: height required");
        throw InvalidParameterError(MODULE, cn::HEIGHT, "0", UP_ORIGIN(function));
    }
    if (params.width == 0) {
        UP_LOG(_platform, LOG_ERROR, "[setupSource]: width required");
        throw InvalidParameterError(MODULE, cn::WIDTH, "0", UP_ORIGIN(function));
    }
    Json::Value json(Json::objectValue);
    const SourceParams* source = nullptr;
    if (!params.sharedSourceID.empty()) {
        auto shared = _sharedSources.find(params.sharedSourceID);
        if (shared == _sharedSources.end()) {
            UP_LOG(_platform, LOG_ERROR, "[setupSource]: Invalid sharedSourceID");
            throw InvalidParameterError(MODULE, cn::SHARED_SOURCE_ID, params.sharedSourceID, UP_ORIGIN(function));
        }
        json[cn::SHARED_SOURCE_ID] = params.sharedSourceID;
        auto it = _sources.find(shared->second);
        if (it != _sources.end())
            source = &it->second;
    } else {
        if (params.sourceID.empty()) {
            UP_LOG(_platform, LOG_ERROR, "[setupSource]: sourceID or shareShaed Source must be set");
            throw ParameterNotConfiguredError(MODULE, cn::SOURCE_ID, "SourceID or shareShaed Source must be set",
                                              UP_ORIGIN(function));
        }
        auto it = _sources.find(params.sourceID);
        if (it == _sources.end()) {
            UP_LOG(_platform, LOG_ERROR, "[setupSource]: Invalid SourceID  = %s", params.sourceID.c_str());
            throw InvalidParameterError(MODULE, cn::SOURCE_ID, params.sourceID, UP_ORIGIN(function));
        }
        json[cn::SOURCE_ID] = params.sourceID;
        source = &it->second;
    }
    // A shared slot whose source left the table (setSources refuses that) counts as a slide show.
    const int type = source ? source->type : CT_SLIDESHOW;
    if (!_receiver.sourceTypes.count(type)) {
        UP_LOG(_platform, LOG_ERROR, "[setupSource]: Invalid sourceType  = %s", contentTypeToString(type).c_str());
        throw InvalidParameterError(MODULE, "sourceType", contentTypeToString(type), UP_ORIGIN(function));
    }
    if (type == CT_AUDIO_VIDEO) {
        validateEncryptionType(params.encryptionType);
        json[cn::ENCRYPTION_TYPE] = encryptionTypeToString(params.encryptionType);
        json[cn::HOR_PADDING] = params.horPadding;
        json[cn::VER_PADDING] = params.verPadding;
    }
    json[cn::HEIGHT] = params.height;
    json[cn::WIDTH] = params.width;
    if (_features.flag2 && params.audioConfigEnabled) {
        json[cn::AUDIO_CONFIG_ENABLED] = true;
        json[cn::AUDIO_FORMAT] = audioFormatToString(params.audioFormat);
        json[cn::AUDIO_CHANNEL_AMOUNT] = params.audioChannelAmount;
        json[cn::AUDIO_SAMPLE_RATE] = params.audioSampleRate;
    }
    JsonRpcMessage message = makeRequest(cn::METHOD_SETUP_SOURCE, json);
    sendCompositorRequest(message, userData, "[setupSource]", function);
    UP_LOG(_platform, LOG_DEBUG, "[setupSource]: new setUpSource request with sent");
}

void CompositorModuleClient::shareSource(const ShareSourceParams& params, UserData userData)
{
    const char* function = "unifiedprotocol::CompositorModuleClient::shareSource";
    if (!_sources.count(params.sourceID)) {
        UP_LOG(_platform, LOG_ERROR, "[shareSource]: shareSource ID not registered");
        throw InvalidParameterError(MODULE, cn::SOURCE_ID, params.sourceID, UP_ORIGIN(function));
    }
    if (!_receiver.layoutOptions.count(params.layoutOption)) {
        const std::string text = layoutOptionToString(params.layoutOption);
        UP_LOG(_platform, LOG_ERROR, "[shareSource]: Invalid layout option  = %s", text.c_str());
        throw InvalidParameterError(MODULE, cn::LAYOUT_OPTION, text, UP_ORIGIN(function));
    }
    Json::Value json(Json::objectValue);
    json[cn::SOURCE_ID] = params.sourceID;
    json[cn::LAYOUT_OPTION] = layoutOptionToString(params.layoutOption);
    JsonRpcMessage message = makeRequest(cn::METHOD_SHARE_SOURCE, json);
    const JsonRpcID id = sendCompositorRequest(message, userData, "[shareSource]", function);
    _pendingShare[id] = params.sourceID;
    UP_LOG(_platform, LOG_DEBUG, "[shareSource]: new Share Source request with sourceID = <<%s>> sent",
           params.sourceID.c_str());
}

void CompositorModuleClient::validateSharedSourceID(const std::string& sharedSourceID, const char* function)
{
    if (!_sharedSources.count(sharedSourceID)) {
        UP_LOG(_platform, LOG_ERROR, "[validateSharedSourceID]: Invalid sharedSourceID = <<%s>>", sharedSourceID.c_str());
        throw InvalidParameterError(MODULE, cn::SHARED_SOURCE_ID, sharedSourceID, UP_ORIGIN(function));
    }
    auto pointers = _pointersOfSource.find(sharedSourceID);
    if (pointers != _pointersOfSource.end() && !pointers->second.empty())
        throw PointerAttachedtoSourceError(MODULE, sharedSourceID, *pointers->second.begin(), UP_ORIGIN(function));
}

void CompositorModuleClient::unshareSource(const std::string& sharedSourceID, UserData userData)
{
    const char* function = "unifiedprotocol::CompositorModuleClient::unshareSource";
    if (!_sharedSources.count(sharedSourceID))
        UP_LOG(_platform, LOG_ERROR, "[unshareSource]: Invalid sharedSourceID = <<%s>>", sharedSourceID.c_str());
    validateSharedSourceID(sharedSourceID, function);
    Json::Value json(Json::objectValue);
    json[cn::SHARED_SOURCE_ID] = sharedSourceID;
    JsonRpcMessage message = makeRequest(cn::METHOD_UNSHARE_SOURCE, json);
    const JsonRpcID id = sendCompositorRequest(message, userData, "[unshareSource]", function);
    _pendingUnshare[id] = sharedSourceID;
    UP_LOG(_platform, LOG_DEBUG, "[unshareSource]: new unShare Source request with sharedSourceID = <<%s>> sent",
           sharedSourceID.c_str());
}

void CompositorModuleClient::replaceSource(const ReplaceSourceParams& params, UserData userData)
{
    const char* function = "unifiedprotocol::CompositorModuleClient::replaceSource";
    if (params.sourceID.empty())
        throw ParameterNotConfiguredError(MODULE, cn::SOURCE_ID, UP_ORIGIN(function));
    if (params.sharedSourceID.empty())
        throw ParameterNotConfiguredError(MODULE, cn::SHARED_SOURCE_ID, UP_ORIGIN(function));
    if (!_receiver.canReplaceSource)
        throw InvalidOperationError(MODULE, "Reciever can not replace source", UP_ORIGIN(function));
    if (!_sources.count(params.sourceID)) {
        UP_LOG(_platform, LOG_ERROR, "[validateSharedSourceIDl]: shareSource ID not registered");
        throw InvalidParameterError(MODULE, cn::SOURCE_ID, params.sourceID, UP_ORIGIN(function));
    }
    validateSharedSourceID(params.sharedSourceID, function);
    Json::Value json(Json::objectValue);
    json[cn::SHARED_SOURCE_ID] = params.sharedSourceID;
    json[cn::SOURCE_ID] = params.sourceID;
    JsonRpcMessage message = makeRequest(cn::METHOD_REPLACE_SOURCE, json);
    const JsonRpcID id = sendCompositorRequest(message, userData, "[createAndSendJsonMessage]", function);
    _pendingUnshare[id] = params.sharedSourceID;
    _pendingShare[id] = params.sourceID;
    UP_LOG(_platform, LOG_DEBUG,
           "[createAndSendJsonMessage]: new replace Source request with sharedSourceID = <<%s>> & sourceID = <<%s>> sent",
           params.sharedSourceID.c_str(), params.sourceID.c_str());
}

ResourceModuleClient* CompositorModuleClient::getResourceModuleClient()
{
    auto* resource = dynamic_cast<ResourceModuleClient*>(_protocol->getOptionalModule(MT_RESOURCE, MR_CLIENT));
    if (!resource)
        UP_LOG(_platform, LOG_ERROR, "[CompositorModuleClient::getResourceModuleClient]: dynamic cast unsuccessfull");
    return resource;
}

void CompositorModuleClient::showResource(const ShowResourceParams& params, UserData userData)
{
    const char* function = "unifiedprotocol::CompositorModuleClient::showResource";
    if (params.sourceID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[showResource]: sourceID must be set");
        throw ParameterNotConfiguredError(MODULE, cn::SOURCE_ID, "sourceID must be set", UP_ORIGIN(function));
    }
    if (params.resourceID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[showResource]: resourceID must be set");
        throw ParameterNotConfiguredError(MODULE, cn::RESOURCE_ID, "resourceID must be set", UP_ORIGIN(function));
    }
    if (!_sources.count(params.sourceID)) {
        UP_LOG(_platform, LOG_ERROR, "[showResource]: Invalid sourceID  = %s", params.sourceID.c_str());
        throw InvalidParameterError(MODULE, cn::SOURCE_ID, params.sourceID, UP_ORIGIN(function));
    }
    ResourceModuleClient* resource = getResourceModuleClient();
    if (!resource) {
        UP_LOG(_platform, LOG_ERROR, "[showResource]: Resource Module is not set");
        throw DependentModuleNotConfiguredError(MODULE, MT_RESOURCE, UP_ORIGIN(function));
    }
    if (!resource->doesResourceIDExist(params.resourceID)) {
        UP_LOG(_platform, LOG_ERROR, "[showResource]: resourceID provided for showResource does not exist");
        throw InvalidParameterError(MODULE, cn::RESOURCE_ID, params.resourceID, UP_ORIGIN(function));
    }
    if (!_receiver.transitions.count(params.transition)) {
        const std::string text = transitionToString(params.transition);
        UP_LOG(_platform, LOG_ERROR, "[showResource]: Invalid layotionut op  = %s", text.c_str());
        throw InvalidParameterError(MODULE, cn::TRANSITION, text, UP_ORIGIN(function));
    }
    Json::Value json(Json::objectValue);
    json[cn::SOURCE_ID] = params.sourceID;
    json[cn::RESOURCE_ID] = params.resourceID;
    json[cn::TRANSITION] = transitionToString(params.transition);
    JsonRpcMessage message = makeRequest(cn::METHOD_SHOW_RESOURCE, json);
    sendCompositorRequest(message, userData, "[showResource]", function);
}

void CompositorModuleClient::startContentView(const StartContentViewParams& params, UserData userData)
{
    const char* function = "unifiedprotocol::CompositorModuleClient::startContentView";
    if (!_features.flag3)
        throw InvalidOperationError(MODULE, "Content View not supported", UP_ORIGIN(function));
    Json::Value json(Json::objectValue);
    json[cn::HOR_RESOLUTION] = params.horResolution;
    json[cn::VER_RESOLUTION] = params.verResolution;
    json[cn::FRAME_RATE] = params.frameRate;
    JsonRpcMessage message = makeRequest(cn::METHOD_START_CONTENT_VIEW, json);
    sendCompositorRequest(message, userData, "[startContentView]", function);
    UP_LOG(_platform, LOG_DEBUG, "[startContentView]: new startContentView request sent");
}

void CompositorModuleClient::stopContentViewNotification()
{
    if (!_features.flag3)
        throw InvalidOperationError(MODULE, "Content View not supported",
                                    UP_ORIGIN("unifiedprotocol::CompositorModuleClient::stopContentViewNotification"));
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleClient::stopContentViewNotification]: In function");
    JsonRpcMessage message = makeNotification(cn::METHOD_STOP_CONTENT_VIEW_NOTIFICATION, Json::Value());
    try {
        sendMessage(message);
        UP_LOG(_platform, LOG_INFO,
               "[CompositorModuleClient::stopContentViewNotification]: stopContentViewNotification sent");
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[CompositorModuleClient::stopContentViewNotification] %s",
               e.getDetailedMessage().c_str());
    }
}

void CompositorModuleClient::sendThumbnail(const ThumbnailNotificationParams& params, const std::vector<char>& picture)
{
    const char* function = "unifiedprotocol::CompositorModuleClient::sendThumbnail";
    if (!_features.flag1)
        throw InvalidOperationError(MODULE, "Thumbnails not supported", UP_ORIGIN(function));
    if (picture.empty() || picture.size() > MAX_THUMBNAIL_BYTES) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleClient::sendThumbnail] : invalid binary information");
        throw InvalidParameterError(MODULE, "binarySize or binary", "invalid size/ invalid binary", UP_ORIGIN(function));
    }
    if (params.sourceID.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[CompositorModuleClient::sendThumbnail]: sourceID must be set");
        throw ParameterNotConfiguredError(MODULE, cn::SOURCE_ID, UP_ORIGIN(function));
    }
    if (!_sources.count(params.sourceID)) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleClient::sendThumbnail] sourceID = %s", params.sourceID.c_str());
        throw InvalidParameterError(MODULE, cn::SOURCE_ID, params.sourceID, UP_ORIGIN(function));
    }
    Json::Value json(Json::objectValue);
    json[cn::SOURCE_ID] = params.sourceID;
    json[cn::HOR_RESOLUTION] = params.horResolution;
    json[cn::VER_RESOLUTION] = params.verResolution;
    json[cn::MIME_TYPE] = mimeTypeToString(params.mimeType);
    JsonRpcMessage message = makeNotification(cn::METHOD_THUMBNAIL_NOTIFICATION, json);
    try {
        sendMessage(message, picture);
        UP_LOG(_platform, LOG_INFO, "[CompositorModuleClient::sendThumbnail]: thumbnail notification sent");
    } catch (const JsonRpcException& e) {
        // Also where the engine refuses a packet above the peer's frame limit.
        UP_LOG(_platform, LOG_WARNING, "[CompositorModuleClient::sendThumbnail] %s", e.getDetailedMessage().c_str());
    }
}

// ---- pointers

bool CompositorModuleClient::existsSharedSource(const std::string& sharedSourceID) const
{
    return _sharedSources.count(sharedSourceID) != 0;
}

void CompositorModuleClient::addPointerToSharedSource(const std::string& sharedSourceID, const std::string& pointerID)
{
    if (sharedSourceID.empty() || pointerID.empty())
        return;
    _pointersOfSource[sharedSourceID].insert(pointerID);
    _sourceOfPointer[pointerID] = sharedSourceID;
    UP_LOG(_platform, LOG_DEBUG, "[addPointerToSharedSource]: pointerID = %s added to sharedSourceID = %s",
           pointerID.c_str(), sharedSourceID.c_str());
}

void CompositorModuleClient::deletePointerOfSharedSource(const std::string& pointerID)
{
    if (pointerID.empty())
        return;
    auto owner = _sourceOfPointer.find(pointerID);
    if (owner == _sourceOfPointer.end())
        return;
    auto set = _pointersOfSource.find(owner->second);
    if (set != _pointersOfSource.end()) {
        set->second.erase(pointerID);
        if (set->second.empty()) {
            UP_LOG(_platform, LOG_DEBUG, "[deletePointerOfSharedSource]: sharedSourceID = %s have no more pointerID",
                   set->first.c_str());
            _pointersOfSource.erase(set);
        }
    }
    _sourceOfPointer.erase(owner);
}

// ---- answers to the receiver's requests

void CompositorModuleClient::replyOK(const JsonRpcID& id)
{
    JsonRpcMessage reply = makeReply(id, Json::Value("OK"));
    try {
        sendMessage(reply);
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[replyOK] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::CompositorModuleClient::replyOK"));
    }
}

void CompositorModuleClient::sendErrorMessage(int code, const std::string& message, const JsonRpcID& id)
{
    try {
        _protocol->sendErrorPacket(code, message, id);
        UP_LOG(_platform, LOG_DEBUG, "[sendErrorMessage]: sending Error Message");
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[sendErrorMessage] %s", e.getDetailedMessage().c_str());
        throw JsonError(MODULE, e.getMessage(), UP_ORIGIN("unifiedprotocol::CompositorModuleClient::sendErrorMessage"));
    }
}

// ---- replies

void CompositorModuleClient::handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData)
{
    UP_LOG(_platform, LOG_INFO, "[CompositorModuleClient::handleResponse]: Reply received for method <%s>", method.c_str());
    try {
        if (method == cn::METHOD_SHARE_SOURCE)
            handleShareSourceReply(reply, userData);
        else if (method == cn::METHOD_UNSHARE_SOURCE)
            handleUnshareSourceReply(reply, userData);
        else if (method == cn::METHOD_SETUP_SOURCE)
            handleSetupSourceReply(reply, userData);
        else if (method == cn::METHOD_SHOW_RESOURCE)
            handleShowResourceReply(reply, userData);
        else if (method == cn::METHOD_REPLACE_SOURCE)
            handleReplaceSourceReply(reply, userData);
        else if (method == cn::METHOD_START_CONTENT_VIEW && _features.flag3)
            handleStartContentViewReply(reply, userData);
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[CompositorModuleClient::handleResponse]: Error in response parsing = %s", e.what());
    }
}

void CompositorModuleClient::handleSetupSourceReply(const JsonRpcMessage& reply, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[handleSetupSourceReply]: In function");
    SetupSourceReply record;
    if (reply.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_INFO, "[handleSetupSourceReply]: error reply received");
        readReplyError(reply, record);
    } else {
        try {
            const Json::Value& result = reply.result();
            record.height = getUIntFromJson(result, cn::HEIGHT);
            record.width = getUIntFromJson(result, cn::WIDTH);
            if (result.isMember(cn::HOR_PADDING))
                record.horPadding = getUIntFromJson(result, cn::HOR_PADDING);
            if (result.isMember(cn::VER_PADDING))
                record.verPadding = getUIntFromJson(result, cn::VER_PADDING);
        } catch (const ParameterNotConfiguredError& e) {
            UP_LOG(_platform, LOG_WARNING, "[handleSetupSourceReply]: Invalid parametrs received = %s",
                   e.getDetailedMessage().c_str());
            record.isError = true;
            record.code = EC_INVALID;
            record.message = e.getDetailedMessage();
        }
    }
    UP_LOG(_platform, LOG_INFO, "[handleSetupSourceReply]: setupSource reply received height = %d\t width : %d",
           static_cast<int>(record.height), static_cast<int>(record.width));
    getEventListener()->setupSourceReplyEvent(record, userData);
}

void CompositorModuleClient::handleShareSourceReply(const JsonRpcMessage& reply, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[handleShareSourceReply]: In function");
    ShareSourceReply record;
    auto pending = _pendingShare.find(reply.id());
    if (reply.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_INFO, "[handleShareSourceReply]: error reply received");
        readReplyError(reply, record);
    } else {
        const Json::Value& result = reply.result();
        if (result.isObject() && result.isMember(cn::SHARED_SOURCE_ID) && result[cn::SHARED_SOURCE_ID].isString()) {
            record.sharedSourceID = result[cn::SHARED_SOURCE_ID].asString();
            if (_features.flag1 && result.isMember(cn::SOURCE_STATE))
                record.sourceState = stringToSourceState(getStringFromJson(result, cn::SOURCE_STATE));
            if (pending != _pendingShare.end())
                _sharedSources[record.sharedSourceID] = pending->second;
        } else {
            UP_LOG(_platform, LOG_ERROR, "[handleShareSourceReply]: Invalid Shared Source ID");
            record.isError = true;
            record.code = EC_INVALID;
            record.message = " :Invalid sharedSourceID received";
        }
    }
    if (pending != _pendingShare.end())
        _pendingShare.erase(pending);
    getEventListener()->shareSourceReplyEvent(record, userData);
}

void CompositorModuleClient::handleUnshareSourceReply(const JsonRpcMessage& reply, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[handleUnshareSourceReply]: In function");
    ReplyError record;
    auto pending = _pendingUnshare.find(reply.id());
    if (reply.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_INFO, "[CompositorModuleClient::handleUnshareSourceReply]: error reply received");
        readReplyError(reply, record);
    } else if (!isOkResult(reply)) {
        record.isError = true;
        record.message = "NotOK";
    } else if (pending != _pendingUnshare.end()) {
        _sharedSources.erase(pending->second);
    }
    if (pending != _pendingUnshare.end())
        _pendingUnshare.erase(pending);
    getEventListener()->unshareSourceReplyEvent(record, userData);
}

void CompositorModuleClient::handleReplaceSourceReply(const JsonRpcMessage& reply, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModule::handleReplaceSourceReply]: In function");
    ReplyError record;
    auto unshare = _pendingUnshare.find(reply.id());
    auto share = _pendingShare.find(reply.id());
    if (reply.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_INFO, "[CompositorModuleClient::handleReplaceSourceReply]: error reply received");
        readReplyError(reply, record);
    } else if (!isOkResult(reply)) {
        record.isError = true;
        record.message = "NotOK";
    } else if (unshare != _pendingUnshare.end() && share != _pendingShare.end()) {
        _sharedSources[unshare->second] = share->second;
    }
    if (unshare != _pendingUnshare.end())
        _pendingUnshare.erase(unshare);
    if (share != _pendingShare.end())
        _pendingShare.erase(share);
    getEventListener()->replaceSourceReplyEvent(record, userData);
}

void CompositorModuleClient::handleShowResourceReply(const JsonRpcMessage& reply, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[handleShowResourceReply]: In function");
    ReplyError record;
    if (reply.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_INFO, "[CompositorModuleClient::handleShowResourceReply]: error reply received");
        readReplyError(reply, record);
    } else if (!isOkResult(reply)) {
        record.isError = true;
        record.message = "NotOK";
    }
    getEventListener()->showResourceReplyEvent(record, userData);
}

void CompositorModuleClient::handleStartContentViewReply(const JsonRpcMessage& reply, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[handleStartContentViewReply]: In function");
    StartContentViewReply record;
    if (reply.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_INFO, "[handleStartContentViewReply]: error reply received");
        readReplyError(reply, record);
    } else {
        try {
            const Json::Value& result = reply.result();
            record.horResolution = getUIntFromJson(result, cn::HOR_RESOLUTION);
            record.verResolution = getUIntFromJson(result, cn::VER_RESOLUTION);
            record.frameRate = getUIntFromJson(result, cn::FRAME_RATE);
        } catch (const ParameterNotConfiguredError& e) {
            UP_LOG(_platform, LOG_WARNING, "[handleStartContentViewReply]: Invalid parametrs received = %s",
                   e.getDetailedMessage().c_str());
            record.isError = true;
            record.code = EC_INVALID;
            record.message = e.getDetailedMessage();
        }
    }
    UP_LOG(_platform, LOG_INFO,
           "[handleStartContentViewReply]: startContentView reply received horResolution : %d\t verResolution : %d\t frameRate :%d",
           static_cast<int>(record.horResolution), static_cast<int>(record.verResolution),
           static_cast<int>(record.frameRate));
    getEventListener()->startContentViewReplyEvent(record, userData);
}

// ---- incoming requests and notifications

void CompositorModuleClient::handleMessage(const JsonRpcMessage& message, const std::vector<char>&)
{
    UP_LOG(_platform, LOG_DEBUG, "[handleMessage]: New Message");
    if (message.getType() == RPC_REQUEST) {
        try {
            handleRequest(message);
        } catch (const Json::LogicError& e) {
            // Params of the wrong JSON shape: answered here, once, instead of ending the process.
            UP_LOG(_platform, LOG_ERROR, "[CompositorModuleClient::handleRequest]: error in request parsing = %s", e.what());
            sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED,
                             errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) + e.what(), message.id());
        }
    } else if (message.getType() == RPC_NOTIFICATION) {
        try {
            handleNotification(message);
        } catch (const Json::LogicError& e) {
            UP_LOG(_platform, LOG_ERROR, "[CompositorModuleClient::handleNotification]: error in notification parsing = %s",
                   e.what());
        }
    } else {
        UP_LOG(_platform, LOG_DEBUG, "[handleMessage]: Invalid Message type Received");
    }
}

void CompositorModuleClient::handleRequest(const JsonRpcMessage& message)
{
    const std::string& method = message.method();
    const Json::Value& params = message.params();
    if (method == cn::METHOD_REQUEST_SETUP_SOURCE) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModuleClient::handleRequestSetupSourceReq]: In function");
        RequestSetupSourceParams record;
        record.sharedSourceID = takeId(getStringFromJson(params, cn::SHARED_SOURCE_ID), _cuts, _platform);
        UP_LOG(_platform, LOG_INFO, "[CompositorModuleClient::handleRequestSetupSourceReq]: RequestSetupSource request received");
        getEventListener()->requestSetupSourceEvent(
            std::make_shared<RequestSetupSourceHandle>(std::move(record), this, message.id()));
    } else if (method == cn::METHOD_REQUEST_SOURCE) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModule::handleRequestSourceRequest]: In function");
        RequestSourceParams record;
        record.sourceID = takeId(getStringFromJson(params, cn::SOURCE_ID), _cuts, _platform);
        UP_LOG(_platform, LOG_INFO, "[CompositorModule::handleRequestSourceRequest]:requestSource request received  sourceId = %s ",
               record.sourceID.c_str());
        getEventListener()->requestSourceEvent(std::make_shared<RequestSourceHandle>(std::move(record), this, message.id()));
    } else if (method == cn::METHOD_REGISTER_SOURCE_FOR_THUMBNAILS && _features.flag1) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModule::handleRegisterSourceForThumbnailsRequest]: In function");
        RegisterSourceForThumbnailParams record;
        try {
            record.sourceID = takeId(getStringFromJson(params, cn::SOURCE_ID), _cuts, _platform);
            record.horResolution = getUIntFromJson(params, cn::HOR_RESOLUTION);
            record.verResolution = getUIntFromJson(params, cn::VER_RESOLUTION);
            record.timeInterval = getUIntFromJson(params, cn::TIME_INTERVAL);
            record.mimeType = stringToMimeType(getStringFromJson(params, cn::MIME_TYPE));
        } catch (const ParameterNotConfiguredError& e) {
            UP_LOG(_platform, LOG_INFO, "[CompositorModule::handleRegisterSourceForThumbnailsRequest]: %s",
                   e.getDetailedMessage().c_str());
        }
        getEventListener()->registerSourceForThumbnailsRequestEvent(
            std::make_shared<RegisterThumbnailsHandle>(std::move(record), this, message.id()));
    } else if (method == cn::METHOD_UNREGISTER_SOURCE_FOR_THUMBNAILS && _features.flag1) {
        UP_LOG(_platform, LOG_DEBUG, "[CompositorModule::handleUnregisterSourceForThumbnailsRequest]: In function");
        UnRegisterSourceForThumbnailParams record;
        record.sourceID = takeId(getStringFromJson(params, cn::SOURCE_ID), _cuts, _platform);
        getEventListener()->unregisterSourceForThumbnailsRequestEvent(
            std::make_shared<UnregisterThumbnailsHandle>(std::move(record), this, message.id()));
    } else {
        throw InvalidOperationError(MODULE, "Unrecognized method",
                                    UP_ORIGIN("unifiedprotocol::CompositorModuleClient::handleRequest"));
    }
}

void CompositorModuleClient::handleNotification(const JsonRpcMessage& message)
{
    const std::string& method = message.method();
    const Json::Value& params = message.params();
    if (method == cn::METHOD_RECEIVER_NOTIFICATION) {
        handleReceiverNotification(params);
    } else if (method == cn::METHOD_SOURCES_UNSHARED_NOTIFICATION) {
        handleSourcesUnsharedNotification(params);
    } else if (method == cn::METHOD_SOURCE_LAYOUT_NOTIFICATION && _features.flag1) {
        SourceLayoutNotificationParams record;
        record.sharedSourceID = takeId(getStringFromJson(params, cn::SHARED_SOURCE_ID), _cuts, _platform);
        record.sharedLayout = stringToLayoutOption(getStringFromJson(params, cn::SHARED_LAYOUT));
        getEventListener()->sourceLayoutNotificationEvent(record);
    } else if (method == cn::METHOD_SOURCE_STATE_NOTIFICATION && _features.flag1) {
        SourceStateNotificationParams record;
        record.sourceID = takeId(getStringFromJson(params, cn::SOURCE_ID), _cuts, _platform);
        record.sourceState = stringToSourceState(getStringFromJson(params, cn::SOURCE_STATE));
        getEventListener()->sourceStateNotificationEvent(record);
    } else if (method == cn::METHOD_CONTENT_VIEW_STOPPED_NOTIFICATION && _features.flag3) {
        std::string reason;
        if (params.isObject() && params.isMember(cn::REASON))
            reason = takePeerText(getStringFromJson(params, cn::REASON), limits::kDisplayNameCharacters, _cuts, _platform, "reason");
        getEventListener()->contentViewStoppedNotificationEvent(reason);
    }
}

void CompositorModuleClient::handleReceiverNotification(const Json::Value& params)
{
    UP_LOG(_platform, LOG_DEBUG, "[handleReceiverNotification]");
    const char* function = "unifiedprotocol::CompositorModuleClient::validateParamsFromReceiverNotification";
    const bool object = params.isObject();
    if (!object || !params.isMember(cn::SOURCE_TYPES))
        throw InvalidOperationError(MODULE, "Invalid Sourcetypes", UP_ORIGIN(function));
    if (!params.isMember(cn::LAYOUT_OPTIONS))
        throw InvalidOperationError(MODULE, "Invalid layoutoptions", UP_ORIGIN(function));
    if (!params.isMember(cn::TRANSITIONS))
        throw InvalidOperationError(MODULE, "Invalid transitions", UP_ORIGIN(function));

    ReceiverNotificationParams record;
    if (_features.flag2 && params.isMember(cn::CAN_PLAY_AUDIO))
        record.canPlayAudio = getBoolFromJson(params, cn::CAN_PLAY_AUDIO);
    if (_features.flag3 && params.isMember(cn::CAN_PROVIDE_CONTENT_VIEW))
        record.canProvideContentView = getBoolFromJson(params, cn::CAN_PROVIDE_CONTENT_VIEW);
    record.canReplaceSource = getBoolFromJson(params, cn::CAN_REPLACE_SOURCE);
    record.canRotateSource = getBoolFromJson(params, cn::CAN_ROTATE_SOURCE);
    record.maximumFPS = getUIntFromJson(params, cn::MAXIMUM_FPS);
    if (params.isMember(cn::MEDIA_PORT)) {
        // A port: refused (with the whole notification) outside 1 .. 65535, never cut to 16 bits.
        const uint32_t port = getUIntFromJson(params, cn::MEDIA_PORT);
        if (port == 0 || port > 65535) {
            UP_LOG(_platform, LOG_ERROR, "[handleReceiverNotification]: mediaPort %u is no port; notification refused",
                   static_cast<unsigned>(port));
            throw InvalidParameterError(MODULE, cn::MEDIA_PORT, std::to_string(port), UP_ORIGIN(function));
        }
        record.mediaPort = static_cast<uint16_t>(port);
    }
    readTextSet(_platform, _cuts, params[cn::SOURCE_TYPES], stringToContentType,
                "[handleReceiverNotification]: sources type should be string type", record.sourceTypes);
    readTextSet(_platform, _cuts, params[cn::LAYOUT_OPTIONS], stringToLayoutOption,
                "[handleReceiverNotification]: layoutoptions should be string type", record.layoutOptions);
    readTextSet(_platform, _cuts, params[cn::TRANSITIONS], stringToTransition,
                "[handleReceiverNotification]: transitions should be string type", record.transitions);
    if (params.isMember(cn::ENCRYPTION_TYPES) && params[cn::ENCRYPTION_TYPES].isArray()) {
        for (const Json::Value& element :
             bounded(params[cn::ENCRYPTION_TYPES], limits::kCapabilityEntries, _cuts, _platform, "capabilityEntries")) {
            EncryptionTypeParams entry;
            entry.type = stringToEncryptionType(getStringFromJson(element, cn::TYPE));
            if (entry.type != ET_NULL) {
                entry.encryptionKey = getStringFromJson(element, cn::ENCRYPTION_KEY);
                entry.authenticationKey = getStringFromJson(element, cn::AUTHENTICATION_KEY);
            }
            record.encryptionTypes.push_back(std::move(entry));
        }
    }
    if (params.isMember(cn::DISPLAYS))
        readDisplays(_platform, _cuts, params[cn::DISPLAYS], record.displays);
    if (_features.flag2 && params.isMember(cn::AUDIO_FORMATS) && params[cn::AUDIO_FORMATS].isArray()) {
        for (const Json::Value& element :
             bounded(params[cn::AUDIO_FORMATS], limits::kCapabilityEntries, _cuts, _platform, "capabilityEntries"))
            record.audioFormats.push_back(element.isString() ? stringToAudioFormat(element.asString()) : AF_UNKNOWN);
    }
    if (_features.flag4 && params.isMember(cn::ACCEPTS_MULTIPLE_STREAMS))
        record.acceptsMultipleStreams = getBoolFromJson(params, cn::ACCEPTS_MULTIPLE_STREAMS);
    _receiver = record;
    getEventListener()->receiverNotificationEvent(_receiver);
    UP_LOG(_platform, LOG_INFO, "[handleReceiverNotification]: receiverNotification event sent to application");
}

void CompositorModuleClient::handleSourcesUnsharedNotification(const Json::Value& params)
{
    UP_LOG(_platform, LOG_DEBUG, "[CompositorModule: handleSourcesUnsharedNotification]: In function");
    if (!params.isObject() || !params.isMember(cn::SHARED_SOURCES_ID) || !params[cn::SHARED_SOURCES_ID].isArray()) {
        UP_LOG(_platform, LOG_ERROR, "[CompositorModule: handleSourcesUnsharedNotification]: Invalid params received.");
        return;
    }
    SourcesUnsharedNotificationParams record;
    for (const Json::Value& element :
         bounded(params[cn::SHARED_SOURCES_ID], limits::kUnsharedSources, _cuts, _platform, "unsharedSources")) {
        if (element.isString())
            record.sharedSourcesID.insert(takeId(element.asString(), _cuts, _platform));
        else
            UP_LOG(_platform, LOG_ERROR,
                   "[CompositorModule: handleSourcesUnsharedNotification]: sharedSourceID should be string type");
    }
    if (params.isMember(cn::REASON))
        record.reason = takePeerText(getStringFromJson(params, cn::REASON), limits::kDisplayNameCharacters, _cuts, _platform, "reason");
    for (const std::string& id : record.sharedSourcesID)
        _sharedSources.erase(id);
    UP_LOG(_platform, LOG_INFO,
           "[CompositorModule: handleSourcesUnsharedNotification]:sources removed notification sent to application");
    getEventListener()->sourcesUnsharedNotificationEvent(record);
}

} // namespace unifiedprotocol
