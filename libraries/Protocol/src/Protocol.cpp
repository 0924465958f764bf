#include "unifiedprotocol/Protocol.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/AuthenticationModule.h"
#include "unifiedprotocol/BaseModule.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcGenerator.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/JsonRpcParser.h"
#include "unifiedprotocol/JsonUtils.h"
#include "unifiedprotocol/MessageRedaction.h"
#include "unifiedprotocol/ModuleFactory.h"
#include "unifiedprotocol/ModuleType.h"
#include "unifiedprotocol/ProtocolNames.h"
#include "unifiedprotocol/States.h"

#include <json/value.h>

namespace unifiedprotocol {

namespace pn = protocolnames;

Protocol::Protocol(Platform* platform, bool isClient) : _platform(platform), _isClient(isClient)
{
    for (Version v(1, 0); v <= HIGHEST_PROTOCOL_VERSION; ++v.minor)
        _supportedVersions.insert(v);
    setState(new Idle(this));
}

Protocol::~Protocol()
{
    clearChannelListener();
    releaseTimer(_keepAliveTimerId);
    releaseTimer(_resumeSessionTimerId);
    releaseTimer(_authenticationTimerId);
    setState(nullptr);
    for (auto& entry : _clientModules)
        delete entry.second;
    for (auto& entry : _serverModules)
        delete entry.second;
    _clientModules.clear();
    _serverModules.clear();
    _clientExtensionModules.clear();
    _serverExtensionModules.clear();
    _pendingRequests.clear();
    delete _authenticationModule;
    _authenticationModule = nullptr;
    delete _baseModule;
    _baseModule = nullptr;
}

void Protocol::setProtocolEventListener(ProtocolEventListener* listener) { _protocolEventListener = listener; }

bool Protocol::setPacketChannel(PacketChannel* channel)
{
    _packetChannel = channel;
    if (_packetChannel)
        _packetChannel->setEventListener(this);
    AuthenticationModule* previous = _authenticationModule;
    _authenticationModule = new AuthenticationModule(_platform, this);
    delete previous;
    return _packetChannel ? _packetChannel->connect() : false;
}

void Protocol::configure(const ProtocolConfig& config)
{
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::configure]");
    _localConfig = config;
    if (config.versions.empty())
        throw ParameterNotConfiguredError(MT_PROTOCOL, pn::SUPPORTED_PROTOCOLS,
                                          UP_ORIGIN("unifiedprotocol::Protocol::configure"));
    validateProtocolVersion(config.versions);
}

void Protocol::configure(const ProtocolConfig& config, const std::string& correlationID)
{
    configure(config);
    if (!_isClient)
        throw InvalidParameterError(MT_PROTOCOL, pn::SUPPORTED_PROTOCOLS,
                                    "correlationID is only for the client to configure",
                                    UP_ORIGIN("unifiedprotocol::Protocol::configure"));
    _correlationID = correlationID;
}

void Protocol::validateProtocolVersion(const std::set<Version>& versions)
{
    for (const auto& version : versions)
        if (!_supportedVersions.count(version))
            throw InvalidParameterError(MT_PROTOCOL, pn::SUPPORTED_PROTOCOLS, versionToString(version),
                                        UP_ORIGIN("unifiedprotocol::Protocol::validateProtocolVersion"));
}

Version Protocol::getVersion() const { return _negotiatedVersion; }
BaseModule* Protocol::getBaseModule() const { return _baseModule; }
AuthenticationModule* Protocol::getAuthenticationModule() const { return _authenticationModule; }

void Protocol::connect(bool useForMedia, int context)
{
    if (!_isClient) {
        UP_LOG(_platform, LOG_ERROR, "[Protocol::connect]: Protocol Server trying to issue connect request.");
        throw InvalidOperationError(MT_PROTOCOL, pn::METHOD_CONNECT, "Protocol is not configured as client.",
                                    UP_ORIGIN("unifiedprotocol::Protocol::connect"));
    }
    if (!_protocolEventListener)
        throw ListenerNotConfiguredError(MT_PROTOCOL, UP_ORIGIN("unifiedprotocol::Protocol::connect"));
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::connect] : Sending Connect request");
    try {
        JsonRpcMessage request;
        request.setType(RPC_REQUEST);
        request.setMethod(pn::METHOD_CONNECT);
        if (_localConfig.versions.empty())
            throw ParameterNotConfiguredError(MT_PROTOCOL, pn::SUPPORTED_PROTOCOLS,
                                              UP_ORIGIN("unifiedprotocol::Protocol::connect"));
        Json::Value params(Json::objectValue);
        Json::Value versions(Json::arrayValue);
        for (const auto& version : _localConfig.versions)
            versions.append(versionToString(version));
        params[pn::SUPPORTED_PROTOCOLS] = versions;
        const auto putText = [&params](const char* key, const std::string& value) {
            if (!value.empty())
                params[key] = value;
        };
        putText(pn::SESSION_ID, _sessionID);
        putText(pn::CORRELATION_ID, _correlationID);
        putText(pn::VENDOR, _localConfig.vendor);
        putText(pn::PRODUCT_RANGE, _localConfig.productRange);
        putText(pn::PRODUCT_NAME, _localConfig.productName);
        putText(pn::PRODUCT_VERSION, _localConfig.productVersion);
        putText(pn::OS, _localConfig.os);
        putText(pn::GUID, _localConfig.guid);
        putText(pn::TIME, _platform ? _platform->currentDateTime() : std::string());
        putText(pn::USER_NAME, _localConfig.userName);
        if (useForMedia)
            params[pn::USE_FOR_MEDIA] = true;
        request.setParams(params);
        sendRequest(request, nullptr, context);
    } catch (const JsonRpcException& e) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::connect] %s", e.getDetailedMessage().c_str());
        throw JsonError(MT_PROTOCOL, e.getMessage(), UP_ORIGIN("unifiedprotocol::Protocol::connect"));
    }
}

void Protocol::connectCreateConfig(const Json::Value& json, ConnectParams& out, std::string& errors)
{
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::connectCreateConfig]");
    const bool isObject = json.isObject();
    const auto has = [&](const char* key) { return isObject && json.isMember(key); };
    if (!has(pn::SUPPORTED_PROTOCOLS) ||
        !(json[pn::SUPPORTED_PROTOCOLS].isString() || json[pn::SUPPORTED_PROTOCOLS].isArray())) {
        UP_LOG(_platform, LOG_ERROR, "[Protocol::connectCreateConfig]: supported version not received");
        errors += " :Supported version invalid/not received";
    } else {
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::connectCreateConfig]: supportedVersions");
        const Json::Value& versions = json[pn::SUPPORTED_PROTOCOLS];
        const auto addVersion = [&](const std::string& text) {
            Version version;
            if (!readPeerVersion(text, version)) {
                UP_LOG(_platform, LOG_ERROR, "[Protocol::connectCreateConfig]: unreadable supportedVersion");
                errors += " :Version unreadable or out of range";
                return;
            }
            out.config.versions.insert(version);
            UP_LOG(_platform, LOG_DEBUG, "[Protocol::connectCreateConfig]: supportedVersion = %s",
                   versionToString(version).c_str());
        };
        if (versions.isString()) {
            addVersion(versions.asString());
        } else {
            for (const auto& element : versions) {
                if (element.isString())
                    addVersion(element.asString());
                else
                    errors += " :Version should be in string format";
            }
        }
    }
    struct TextMember {
        const char* key;
        std::string* target;
        const char* logFormat;
    };
    std::string sessionID;
    const TextMember texts[] = {
        {pn::VENDOR, &out.config.vendor, "[Protocol::connectCreateConfig]: vendor = %s"},
        {pn::PRODUCT_NAME, &out.config.productName, "[Protocol::connectCreateConfig]: productName = %s"},
        {pn::PRODUCT_RANGE, &out.config.productRange, "[Protocol::connectCreateConfig]: productRange = %s"},
        {pn::PRODUCT_VERSION, &out.config.productVersion, "[Protocol::connectCreateConfig]: productVersion = %s"},
        {pn::GUID, &out.config.guid, "[Protocol::connectCreateConfig]: guid = %s"},
        {pn::TIME, &out.time, "[Protocol::connectCreateConfig]: time = %s"},
        {pn::OS, &out.config.os, "[Protocol::connectCreateConfig]: config_os = %s"},
        {pn::SESSION_ID, &out.sessionID, "[Protocol::connectCreateConfig]: sessionId = %s"},
        {pn::USE_FOR_MEDIA, nullptr, nullptr},
        {pn::USER_NAME, &out.config.userName, nullptr},
        {pn::CORRELATION_ID, &out.correlationID, "[Protocol::connectCreateConfig]: correlationID = %s"},
    };
    for (const auto& member : texts) {
        if (!has(member.key))
            continue;
        const Json::Value& value = json[member.key];
        if (!member.target) { // useForMedia
            if (value.isBool())
                out.useForMedia = value.asBool();
            else
                errors += std::string(" :") + member.key + "-required type is bool";
            continue;
        }
        if (!value.isString()) {
            errors += std::string(" :") + member.key + "-required type is string";
            continue;
        }
        *member.target = value.asString();
        if (member.logFormat)
            UP_LOG(_platform, LOG_DEBUG, member.logFormat, member.target->c_str());
        else // the user name is personal: log only whether there is one
            UP_LOG(_platform, LOG_DEBUG, "[Protocol::connectCreateConfig]: userName = %s",
                   member.target->empty() ? "<empty>" : "<not empty>");
    }
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::connectCreateConfig]: useForMedia = %d", out.useForMedia ? 1 : 0);
}

void Protocol::handleConnectReply(const JsonRpcMessage& message, int context)
{
    ConnectReplyParams reply;
    if (message.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleConnectReply] is error connect reply");
        handleErrorPacket(message.error(), reply.error);
        _peerConfig = ProtocolConfig();
        _negotiatedVersion = Version();
        if (_protocolEventListener)
            _protocolEventListener->connectReplyEvent(reply, context);
        else
            UP_LOG(_platform, LOG_ERROR, "[Protocol::handleConnectReply] _protocolEventListener not set");
        return;
    }
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleConnectReply] is success connect reply");
    ConnectParams params;
    std::string errors;
    connectCreateConfig(message.result(), params, errors);
    if (!errors.empty()) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::handleConnectReply] invalid parameters received %s", errors.c_str());
        reply.error.set = true;
        reply.error.message = "invalid parameter received";
    }
    _sessionID = params.sessionID;
    _peerConfig = params.config;
    reply.sessionID = params.sessionID;
    reply.time = params.time;
    reply.config = params.config;
    if (_peerConfig.versions.empty()) {
        _negotiatedVersion = Version();
        UP_LOG(_platform, LOG_WARNING, "[Protocol::handleConnectReply] version is not set");
    } else {
        _negotiatedVersion = *_peerConfig.versions.begin();
    }
    // A client goes on only with a version it speaks: modules of any other cannot be made.
    if (!reply.error.set && _isClient && !_supportedVersions.count(_negotiatedVersion)) {
        UP_LOG(_platform, LOG_WARNING, "[Protocol::handleConnectReply] version %s is not supported",
               versionToString(_negotiatedVersion).c_str());
        reply.error.set = true;
        reply.error.message = "invalid parameter received";
    }
    if (!_protocolEventListener) {
        UP_LOG(_platform, LOG_ERROR, "[Protocol::handleConnectReply] _protocolEventListener not set");
        return;
    }
    if (reply.error.set && _isClient) {
        // An unusable reply ends the connect here: no base module for a session that cannot go on.
        _protocolEventListener->connectReplyEvent(reply, context);
        return;
    }
    if (params.useForMedia) {
        PacketChannel* channel = _packetChannel;
        detachChannel();
        _protocolEventListener->mediaChannelConnectedEvent(params, channel);
        return;
    }
    _protocolEventListener->connectReplyEvent(reply, context);
    if (!_resumed) {
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::handleConnectReply] is connect reply");
        createBaseModuleAndNotify();
    }
}

void Protocol::createBaseModuleAndNotify()
{
    Module* module = createModule(MT_BASE, MR_CLIENT, _negotiatedVersion, _platform, this);
    auto* base = dynamic_cast<BaseModule*>(module);
    if (!base)
        delete module;
    delete _baseModule;
    _baseModule = base;
    if (!_baseModule) {
        UP_LOG(_platform, LOG_ERROR, "[Protocol::createBaseModuleAndNotify] Base not created");
        return;
    }
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::createBaseModuleAndNotify] Base module created");
    if (_protocolEventListener)
        _protocolEventListener->baseModuleAddedEvent(_baseModule);
}

// ---- module registry

void Protocol::createOptionalModule(int moduleType, int role)
{
    Module* module = createModule(moduleType, role, _negotiatedVersion, _platform, this);
    if (!module) {
        UP_LOG(_platform, LOG_ERROR, "[Protocol::createOptionalModule]: module not created");
        return;
    }
    std::map<int, Module*>* modules = role == MR_CLIENT ? &_clientModules : role == MR_SERVER ? &_serverModules : nullptr;
    if (!modules) {
        delete module;
        return;
    }
    auto it = modules->find(moduleType);
    if (it != modules->end()) {
        Module* old = it->second;
        cancelPendingRequests(old);
        it->second = module;
        delete old;
    } else {
        (*modules)[moduleType] = module;
    }
}

Module* Protocol::getOptionalModule(int moduleType, int role)
{
    if (role == MR_CLIENT) {
        auto it = _clientModules.find(moduleType);
        if (it != _clientModules.end())
            return it->second;
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::getOptionalModule]: client module not configured");
    } else if (role == MR_SERVER) {
        auto it = _serverModules.find(moduleType);
        if (it != _serverModules.end())
            return it->second;
        UP_LOG(_platform, LOG_DEBUG, "[Protocol::getOptionalModule]: server module not configured");
    }
    return nullptr;
}

void Protocol::removeOptionalModule(int moduleType, int role)
{
    std::map<int, Module*>* modules = role == MR_CLIENT ? &_clientModules : role == MR_SERVER ? &_serverModules : nullptr;
    if (!modules)
        return;
    auto it = modules->find(moduleType);
    if (it == modules->end())
        return;
    Module* module = it->second;
    modules->erase(it);
    cancelPendingRequests(module);
    delete module;
}

void Protocol::addExtensionModule(const std::string& name, ExtensionModule* module, int role)
{
    if (role == MR_CLIENT)
        _clientExtensionModules[name] = module;
    else if (role == MR_SERVER)
        _serverExtensionModules[name] = module;
}

Module* Protocol::getExtensionModule(const std::string& name, int role)
{
    std::map<std::string, Module*>* modules =
        role == MR_CLIENT ? &_clientExtensionModules : role == MR_SERVER ? &_serverExtensionModules : nullptr;
    if (modules) {
        auto it = modules->find(name);
        if (it != modules->end())
            return it->second;
    }
    UP_LOG(_platform, LOG_DEBUG, "[Protocol::getExtensionModule]: module not configured");
    return nullptr;
}

void Protocol::removeExtensionModule(const std::string& name, int role)
{
    std::map<std::string, Module*>* modules =
        role == MR_CLIENT ? &_clientExtensionModules : role == MR_SERVER ? &_serverExtensionModules : nullptr;
    if (!modules)
        return;
    auto it = modules->find(name);
    if (it == modules->end())
        return;
    Module* module = it->second;
    modules->erase(it);
    cancelPendingRequests(module);
}

} // namespace unifiedprotocol
