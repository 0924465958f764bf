// BaseModule: dispatch, capabilities, converters and the shared send and error helpers.

#include "unifiedprotocol/BaseModule.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/BaseNames.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/JsonUtils.h"
#include "unifiedprotocol/Protocol.h"

#include <json/value.h>

namespace unifiedprotocol {

namespace bn = basenames;

namespace {

// The base module's own module table: the library's texts, except 9 which is empty here.
const std::map<int, std::string>& baseModuleTable()
{
    static const std::map<int, std::string> table = {
        {0, "protocol"},   {1, "base"},       {2, "authentication"}, {3, "compositor"}, {4, "resource"}, {5, "pointer"},
        {6, "moderation"}, {7, "whiteboard"}, {8, "remotecontrol"},  {9, ""},           {10, "roomdock"}};
    return table;
}

const std::map<int, std::string>& roleTable()
{
    static const std::map<int, std::string> table = {{SRT_CLIENT, "client"}, {SRT_SERVER, "server"}};
    return table;
}

const std::map<int, std::string>& showLevelTable()
{
    static const std::map<int, std::string> table = {
        {SLL_INFO, "info"}, {SLL_WARNING, "warning"}, {SLL_ERROR, "error"}};
    return table;
}

bool isNonNullString(const Json::Value& object, const char* key)
{
    return object.isMember(key) && object[key].isString();
}

} // namespace

BaseModule::BaseModule(Platform* platform, Protocol* protocol) : Module(platform, protocol) {}

// Pending set-up requests go without an event.
BaseModule::~BaseModule()
{
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "~BaseModule:: EventListener not configured");
        return;
    }
    try {
        _eventListener->moduleRemoved();
    } catch (const std::exception& e) {
        UP_LOG(_platform, LOG_ERROR, "Error received in BaseModule deletion: %s", e.what());
    } catch (...) {
        UP_LOG(_platform, LOG_ERROR, "Error received in BaseModule deletion");
    }
}

void BaseModule::setEventListener(BaseModuleEventListener* listener)
{
    _eventListener = listener;
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule: setEventListener]: BaseModule EventListener has set");
}

BaseModule::BaseModuleEventListener* BaseModule::validateEventListener() const
{
    if (!_eventListener)
        throw ListenerNotConfiguredError(MT_BASE, UP_ORIGIN("unifiedprotocol::BaseModule::validateEventListener"));
    return _eventListener;
}

// ---- sending

// The engine refuses a send with a JsonRpcException (writer) or a plain Exception (state); both become
// JsonError. Module errors raised by a callback inside the send pass unchanged.
void BaseModule::send(JsonRpcMessage& message, const char* logPrefix, const char* function)
{
    try {
        _protocol->sendMessage(message);
    } catch (const ModuleError&) {
        throw;
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "%s %s", logPrefix, e.getDetailedMessage().c_str());
        throw JsonError(MT_BASE, e.getMessage(), UP_ORIGIN(function));
    }
}

JsonRpcID BaseModule::sendAsRequest(JsonRpcMessage& message, int context, const char* logPrefix, const char* function)
{
    try {
        return _protocol->sendRequest(message, this, context);
    } catch (const ModuleError&) {
        throw;
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "%s %s", logPrefix, e.getDetailedMessage().c_str());
        throw JsonError(MT_BASE, e.getMessage(), UP_ORIGIN(function));
    }
}

void BaseModule::sendErrorMessage(const ErrorCodes& code, const std::string& message, const JsonRpcID& id)
{
    try {
        _protocol->sendErrorPacket(code, message, id);
    } catch (const ModuleError&) {
        throw;
    } catch (const Exception& e) {
        UP_LOG(_platform, LOG_WARNING, "[BaseModule: sendErrorMessage] %s", e.getDetailedMessage().c_str());
        throw JsonError(MT_BASE, e.getMessage(), UP_ORIGIN("unifiedprotocol::BaseModule::sendErrorMessage"));
    }
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule: sendErrorMessage]: sending Error Message");
}

void BaseModule::parseErrorReply(const JsonRpcMessage& reply, ProtocolError& error)
{
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule: parseErrorReply]: In function");
    error.set = true;
    const Json::Value& object = reply.error();
    if (!object.isObject())
        return;
    if (object.isMember("code")) {
        if (object["code"].isUInt())
            error.code = static_cast<int>(object["code"].asUInt());
        else
            UP_LOG(_platform, LOG_INFO, "[BaseModule: parseErrorReply]: invalid error code received");
    }
    if (object.isMember("message")) {
        if (object["message"].isString())
            error.message = peerErrorText(object["message"].asString());
        else
            UP_LOG(_platform, LOG_INFO, "[BaseModule: parseErrorReply]: invalid message received");
    }
}

// ---- dispatch

void BaseModule::handleMessage(const JsonRpcMessage& message) { handleMessage(message, std::vector<char>()); }

void BaseModule::handleMessage(const JsonRpcMessage& message, const std::vector<char>&)
{
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule: handleMessage]: New Message in BaseModule");
    if (message.getType() == RPC_REQUEST)
        handleRequest(message);
    else if (message.getType() == RPC_NOTIFICATION)
        handleNotification(message);
    else
        UP_LOG(_platform, LOG_DEBUG, "[BaseModule: handleMessage]: invalid message type");
}

void BaseModule::handleRequest(const JsonRpcMessage& request)
{
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule: handleRequest]: New Message in BaseModule");
    try {
        if (request.method() == bn::METHOD_SHOW_MESSAGE)
            handleShowMessageRequest(request);
        else if (request.method() == bn::METHOD_SETUP_MODULES)
            handleSetupModulesRequest(request);
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[BaseModule: handleRequest]: error in request parsing = %s", e.what());
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED, errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) + e.what(),
                         request.id());
        if (_protocol)
            _protocol->reportUnusableMessage("a base request of the wrong shape");
    }
}

void BaseModule::handleNotification(const JsonRpcMessage& notification)
{
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule: handleNotification]: New Message in BaseModule");
    try {
        if (notification.method() == bn::METHOD_CAPS_NOTIFICATION) {
            UP_LOG(_platform, LOG_DEBUG, "[BaseModule::handleNotification] is capsNotification");
            handleCapsNotification(notification);
        } else if (notification.method() == bn::METHOD_CLOSED_MODULES_NOTIFICATION) {
            handleClosedModulesNotification(notification);
        }
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[BaseModule: handleNotification]: error in notification parsing = %s", e.what());
        if (_protocol)
            _protocol->reportUnusableMessage("a base notification of the wrong shape");
    }
}

void BaseModule::handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData userData)
{
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule: handleResponse]: Reply received in BaseModule");
    // This module's requests carry the int contexts of its own listener interface.
    const int context = static_cast<int>(userData);
    try {
        if (method == bn::METHOD_SHOW_MESSAGE)
            handleShowMessageReply(reply, context);
        else if (method == bn::METHOD_SETUP_MODULES)
            handleSetupModulesReply(reply, context);
    } catch (const Json::LogicError& e) {
        UP_LOG(_platform, LOG_ERROR, "[BaseModule: handleResponse]: error in response parsing = %s", e.what());
        if (_protocol)
            _protocol->reportUnusableMessage("a base reply of the wrong shape");
    }
}

// ---- capabilities

void BaseModule::setCapability(const Capability& capability)
{
    validateEventListener();
    JsonRpcMessage notification;
    notification.setType(RPC_NOTIFICATION);
    notification.setMethod(bn::METHOD_CAPS_NOTIFICATION);
    Json::Value params(Json::objectValue);
    generateCapsNotificationParams(capability, params);
    notification.setParams(params);
    send(notification, "[BaseModule: setCapabilty]", "unifiedprotocol::BaseModule::setCapability");
    _localCapability = capability;
    UP_LOG(_platform, LOG_INFO, "[BaseModule: setCapabilty]: caps Notification sent");
}

void BaseModule::generateCapsNotificationParams(const Capability& capability, Json::Value& params)
{
    Json::Value modules(Json::arrayValue);
    for (const auto& entry : capability.optionalModules)
        appendCapsNotificationParams(entry, modules);
    for (const auto& entry : capability.extensionModules)
        appendCapsNotificationParams(entry, modules);
    if (!modules.empty())
        params[bn::MODULES] = modules;
    params[bn::CAN_RESUME_SESSION] = capability.canResumeSession;
    params[bn::CAN_SHOW_MESSAGES] = capability.canShowMessages;
    UP_LOG(_platform, LOG_DEBUG,
           "[BaseModule::generateCapsNotificationParams]: canResumeSession = %d canShowMessage = %d",
           capability.canResumeSession ? 1 : 0, capability.canShowMessages ? 1 : 0);
}

void BaseModule::appendCapsNotificationParams(const OptionalModuleCapability& entry, Json::Value& modules)
{
    const std::string name = moduleToString(entry.module);
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule::generateCapsNotificationParams] moduleName <<%s>>", name.c_str());
    const Version version = _protocol->getVersion();
    const bool newerThan10 =
        entry.module == MT_MODERATION || entry.module == MT_WHITEBOARD || entry.module == MT_REMOTECONTROL;
    if ((version == Version(1, 0) && newerThan10) || (version == Version(1, 1) && entry.module == MT_REMOTECONTROL))
        throw InvalidParameterError(MT_BASE, bn::MODULES, name,
                                    UP_ORIGIN("unifiedprotocol::BaseModule::appendCapsNotificationParams"));
    Json::Value object(Json::objectValue);
    object[bn::NAME] = name;
    if (entry.roles.empty())
        throw ParameterNotConfiguredError(MT_BASE, bn::SUPPORTED_ROLE_TYPES, name,
                                          UP_ORIGIN("unifiedprotocol::BaseModule::appendCapsNotificationParams"));
    Json::Value roles(Json::arrayValue);
    for (SupportedRoleTypes role : entry.roles)
        roles.append(supportedRoleTypesToString(role));
    object[bn::SUPPORTED_ROLE_TYPES] = roles;
    modules.append(object);
}

void BaseModule::appendCapsNotificationParams(const ExtensionModuleCapability& entry, Json::Value& modules)
{
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule::generateCapsNotificationParams] moduleName <<%s>>", entry.name.c_str());
    Json::Value object(Json::objectValue);
    object[bn::NAME] = entry.name;
    if (entry.roles.empty())
        throw ParameterNotConfiguredError(MT_BASE, bn::SUPPORTED_ROLE_TYPES, entry.name,
                                          UP_ORIGIN("unifiedprotocol::BaseModule::appendCapsNotificationParams"));
    Json::Value roles(Json::arrayValue);
    for (SupportedRoleTypes role : entry.roles)
        roles.append(supportedRoleTypesToString(role));
    object[bn::SUPPORTED_ROLE_TYPES] = roles;
    if (entry.versions.empty())
        throw ParameterNotConfiguredError(MT_BASE, bn::VERSIONS, "null",
                                          UP_ORIGIN("unifiedprotocol::BaseModule::appendCapsNotificationParams"));
    Json::Value versions(Json::arrayValue);
    for (const Version& version : entry.versions)
        versions.append(versionToString(version));
    object[bn::VERSIONS] = versions;
    modules.append(object);
}

// Each notification replaces the whole peer capability; entries read before a malformed element stay.
void BaseModule::handleCapsNotification(const JsonRpcMessage& notification)
{
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule::handleCapsNotification] :capsNotification received");
    _peerCapability = Capability();
    parseCapsNotificationParams(notification.params(), _peerCapability);
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[BaseModule::handleCapsNotification] :_eventListener not set");
        return;
    }
    UP_LOG(_platform, LOG_INFO, "[BaseModule::handleCapsNotification] :capsNotificationEvent sent to application.");
    _eventListener->capsNotificationEvent(_peerCapability);
}

// A non-object params or element raises Json::LogicError, which handleNotification turns into a log line.
void BaseModule::parseCapsNotificationParams(const Json::Value& params, Capability& capability)
{
    if (params.isMember(bn::MODULES) && params[bn::MODULES].isArray()) {
        for (const auto& entry : params[bn::MODULES]) {
            if (entry.isMember(bn::VERSIONS))
                readExtensionCapability(entry, capability);
            else
                readOptionalCapability(entry, capability);
        }
    } else {
        UP_LOG(_platform, LOG_WARNING, "[BaseModule::parseCapsNotificationParams] invalid modules parameter received.");
        // Still handed on (nothing to set up), but the peer learns of nothing it could use.
        if (_protocol)
            _protocol->reportUnusableMessage("a capabilities notification without modules");
    }
    if (params.isMember(bn::CAN_RESUME_SESSION)) {
        if (params[bn::CAN_RESUME_SESSION].isBool()) {
            capability.canResumeSession = params[bn::CAN_RESUME_SESSION].asBool();
            UP_LOG(_platform, LOG_DEBUG, "[BaseModule::parseCapsNotificationParams] canResumeSession = %d",
                   capability.canResumeSession ? 1 : 0);
        } else {
            UP_LOG(_platform, LOG_WARNING,
                   "[BaseModule::parseCapsNotificationParams] invalid canResumeSession received canResumeSession.");
        }
    }
    if (params.isMember(bn::CAN_SHOW_MESSAGES)) {
        if (params[bn::CAN_SHOW_MESSAGES].isBool()) {
            capability.canShowMessages = params[bn::CAN_SHOW_MESSAGES].asBool();
            UP_LOG(_platform, LOG_DEBUG, "[BaseModule::parseCapsNotificationParams] canShowMessages = %d",
                   capability.canShowMessages ? 1 : 0);
        } else {
            UP_LOG(_platform, LOG_DEBUG, "[BaseModule::parseCapsNotificationParams] invalid canShowMessages received.");
        }
    }
}

void BaseModule::readOptionalCapability(const Json::Value& entry, Capability& capability)
{
    OptionalModuleCapability module;
    std::string problems;
    if (isNonNullString(entry, bn::NAME)) {
        module.module = stringToModule(entry[bn::NAME].asString());
    } else {
        UP_LOG(_platform, LOG_INFO,
               "[BaseModule::parseCapsNotificationParams] invalid module name recieved in optional module");
        problems += " :Invalid module name received in optional module";
    }
    if (entry.isMember(bn::SUPPORTED_ROLE_TYPES) && entry[bn::SUPPORTED_ROLE_TYPES].isArray()) {
        for (const auto& role : entry[bn::SUPPORTED_ROLE_TYPES]) {
            if (role.isString()) {
                module.roles.insert(stringToSupportedRoleTypes(role.asString()));
            } else {
                UP_LOG(_platform, LOG_INFO,
                       "[BaseModule::parseCapsNotificationParams] invalid optional module role recieved.");
                problems += " :Invalid optional module role received.";
            }
        }
    } else {
        UP_LOG(_platform, LOG_INFO,
               "[BaseModule::parseCapsNotificationParams] invalid/missing of role in optional module");
        problems += " :Invalid/missing of role in optional module";
    }
    if (problems.empty())
        capability.optionalModules.push_back(module);
    else
        UP_LOG(_platform, LOG_WARNING, "[BaseModule::parseCapsNotificationParams] Inavlid optional module %s",
               problems.c_str());
}

// A "versions" text that versionFromString cannot read throws a standard exception on purpose: it
// reaches the Protocol, which logs it and drops the notification.
void BaseModule::readExtensionCapability(const Json::Value& entry, Capability& capability)
{
    ExtensionModuleCapability module;
    std::string problems;
    if (isNonNullString(entry, bn::NAME)) {
        module.name = entry[bn::NAME].asString();
    } else {
        UP_LOG(_platform, LOG_INFO,
               "[BaseModule::parseCapsNotificationParams] invalid module name recieved in extension module.");
        problems += " :Invalid module name recieved in extension module.";
    }
    if (entry.isMember(bn::SUPPORTED_ROLE_TYPES) && entry[bn::SUPPORTED_ROLE_TYPES].isArray()) {
        for (const auto& role : entry[bn::SUPPORTED_ROLE_TYPES]) {
            if (role.isString()) {
                module.roles.insert(stringToSupportedRoleTypes(role.asString()));
            } else {
                UP_LOG(_platform, LOG_INFO,
                       "[BaseModule::parseCapsNotificationParams] role is non-string type in extension module");
                problems += " :Role is non-string type in extension module";
            }
        }
    } else {
        UP_LOG(_platform, LOG_WARNING,
               "[BaseModule::parseCapsNotificationParams] invalid/missing of roles in extension module");
        problems += " :Invalid/missing of roles in extension module";
    }
    if (entry[bn::VERSIONS].isArray()) {
        UP_LOG(_platform, LOG_DEBUG, "[BaseModule::parseCapsNotificationParams] in extension module version");
        for (const auto& version : entry[bn::VERSIONS]) {
            if (version.isString()) {
                module.versions.insert(versionFromString(version.asString()));
            } else {
                UP_LOG(_platform, LOG_INFO,
                       "[BaseModule::parseCapsNotificationParams] version is non-string type in extension module");
                problems += " :Version is non-string type in extension module";
            }
        }
    } else {
        UP_LOG(_platform, LOG_INFO,
               "[BaseModule::parseCapsNotificationParams] invalid/missing of version in extension module");
        problems += " :Invalid/missing of version in extension module";
    }
    if (problems.empty())
        capability.extensionModules.push_back(module);
    else
        UP_LOG(_platform, LOG_WARNING, "[BaseModule::parseCapsNotificationParams] Inavlid optional module %s",
               problems.c_str());
}

// ---- converters

std::string BaseModule::moduleToString(int module) const
{
    auto it = baseModuleTable().find(module);
    return it == baseModuleTable().end() ? std::string() : it->second;
}

ModuleType BaseModule::stringToModule(const std::string& text) const
{
    for (const auto& entry : baseModuleTable())
        if (entry.second == text)
            return static_cast<ModuleType>(entry.first);
    UP_LOG(_platform, LOG_INFO, "[BaseModule::stringToModule]: extended module =%s", text.c_str());
    return MT_EXTENDED;
}

bool BaseModule::isExtensionModule(const std::string& text) const { return stringToModule(text) == MT_EXTENDED; }

SupportedRoleTypes BaseModule::stringToSupportedRoleTypes(const std::string& text) const
{
    for (const auto& entry : roleTable())
        if (entry.second == text)
            return static_cast<SupportedRoleTypes>(entry.first);
    UP_LOG(_platform, LOG_ERROR, "[BaseModule::stringToSupportedRoleTypes]: string =%s", text.c_str());
    return SRT_CLIENT;
}

std::string BaseModule::supportedRoleTypesToString(int role) const
{
    auto it = roleTable().find(role);
    return it == roleTable().end() ? std::string() : it->second;
}

std::string BaseModule::showLogLevelToString(int level) const
{
    auto it = showLevelTable().find(level);
    return it == showLevelTable().end() ? std::string() : it->second;
}

ShowLogLevel BaseModule::stringToShowLogLevel(const std::string& text) const
{
    for (const auto& entry : showLevelTable())
        if (entry.second == text)
            return static_cast<ShowLogLevel>(entry.first);
    UP_LOG(_platform, LOG_ERROR, "[BaseModule::stringToShowLogLevel]: string =%s", text.c_str());
    return SLL_INFO;
}

} // namespace unifiedprotocol
