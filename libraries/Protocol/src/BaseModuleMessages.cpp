// BaseModule: closed modules ("base.closedModulesNotification") and shown messages ("base.showMessage").

#include "unifiedprotocol/BaseModule.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/BaseLimits.h"
#include "unifiedprotocol/BaseNames.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/Protocol.h"

#include <json/value.h>

namespace unifiedprotocol {

namespace bn = basenames;

// ---- closed modules

// Checks, removes locally, then tells the peer. The local listener hears nothing.
void BaseModule::closeModules(const ClosedModulesParams& modules)
{
    validateCloseModules(modules);
    deleteModules(modules);
    sendClosedNotification(modules);
}

void BaseModule::validateCloseModules(const ClosedModulesParams& modules)
{
    if (modules.optionalModules.empty() && modules.extensionModules.empty()) {
        UP_LOG(_platform, LOG_INFO, "[BaseModule: validateCloseModules]: module list is empty");
        throw ParameterNotConfiguredError(MT_BASE, bn::MODULES, "null",
                                          UP_ORIGIN("unifiedprotocol::BaseModule::validateCloseModules"));
    }
    validateCloseModulesForOptionalModules(modules);
    validateCloseModulesForExtensionModules(modules);
}

void BaseModule::validateCloseModulesForOptionalModules(const ClosedModulesParams& modules)
{
    const char* function = "unifiedprotocol::BaseModule::validateCloseModulesForOptionalModules";
    for (const auto& entry : modules.optionalModules) {
        const std::string name = moduleToString(entry.first);
        if (entry.second.empty()) {
            UP_LOG(_platform, LOG_INFO, "[BaseModule: validateCloseModules]: module <<%s>>role is not set",
                   name.c_str());
            throw ParameterNotConfiguredError(MT_BASE, bn::ROLES, "null", UP_ORIGIN(function));
        }
        for (SupportedRoleTypes role : entry.second) {
            if (_protocol->getOptionalModule(entry.first, role))
                continue;
            UP_LOG(_platform, LOG_INFO,
                   "[BaseModule: validateCloseModules]: optinalmodule <<%s>> with role <<%s>>is not set", name.c_str(),
                   supportedRoleTypesToString(role).c_str());
            throw InvalidParameterError(MT_BASE, name, "null", UP_ORIGIN(function));
        }
    }
}

void BaseModule::validateCloseModulesForExtensionModules(const ClosedModulesParams& modules)
{
    const char* function = "unifiedprotocol::BaseModule::validateCloseModulesForExtensionModules";
    for (const auto& entry : modules.extensionModules) {
        if (entry.second.empty()) {
            UP_LOG(_platform, LOG_INFO, "[BaseModule: validateCloseModules]: extensionModule <<%s>>role is not set",
                   entry.first.c_str());
            throw ParameterNotConfiguredError(MT_BASE, bn::ROLES, "null", UP_ORIGIN(function));
        }
        for (SupportedRoleTypes role : entry.second) {
            if (_protocol->getExtensionModule(entry.first, role))
                continue;
            UP_LOG(_platform, LOG_INFO,
                   "[BaseModule: validateCloseModules]: extensionModule <<%s>> with role <<%s>>is not set",
                   entry.first.c_str(), supportedRoleTypesToString(role).c_str());
            throw InvalidParameterError(MT_BASE, entry.first, "null", UP_ORIGIN(function));
        }
    }
}

// True when every named module and role was found and removed. Optional modules are destroyed with
// their pending requests; extension modules are only forgotten (the application owns them).
bool BaseModule::deleteModules(const ClosedModulesParams& modules)
{
    bool allDeleted = true;
    for (const auto& entry : modules.optionalModules) {
        for (SupportedRoleTypes role : entry.second) {
            UP_LOG(_platform, LOG_INFO, "[BaseModule: deleteModules]: <<%s>> module(optional) deletion",
                   moduleToString(entry.first).c_str());
            if (_protocol->getOptionalModule(entry.first, role)) {
                _protocol->removeOptionalModule(entry.first, role);
            } else {
                UP_LOG(_platform, LOG_DEBUG, "[BaseModule: deleteModules]: module already deleted");
                allDeleted = false;
            }
        }
    }
    for (const auto& entry : modules.extensionModules) {
        for (SupportedRoleTypes role : entry.second) {
            UP_LOG(_platform, LOG_INFO, "[BaseModule: deleteModules]: <<%s>> module(extension) deletion",
                   entry.first.c_str());
            if (_protocol->getExtensionModule(entry.first, role)) {
                _protocol->removeExtensionModule(entry.first, role);
            } else {
                UP_LOG(_platform, LOG_DEBUG, "[BaseModule: deleteModules]: module already deleted");
                allDeleted = false;
            }
        }
    }
    return allDeleted;
}

void BaseModule::sendClosedNotification(const ClosedModulesParams& modules)
{
    JsonRpcMessage notification;
    notification.setType(RPC_NOTIFICATION);
    notification.setMethod(bn::METHOD_CLOSED_MODULES_NOTIFICATION);
    Json::Value params(Json::arrayValue);
    const auto append = [&](const std::string& name, const std::set<SupportedRoleTypes>& roles) {
        Json::Value entry(Json::objectValue);
        entry[bn::NAME] = name;
        Json::Value texts(Json::arrayValue);
        for (SupportedRoleTypes role : roles)
            texts.append(supportedRoleTypesToString(role));
        entry[bn::ROLES] = texts;
        params.append(entry);
    };
    for (const auto& entry : modules.optionalModules)
        append(moduleToString(entry.first), entry.second);
    for (const auto& entry : modules.extensionModules)
        append(entry.first, entry.second);
    notification.setParams(params);
    send(notification, "[BaseModule: closeModules]", "unifiedprotocol::BaseModule::sendClosedNotification");
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule: closeModules]: closeModules notification sent");
}

// The peer's roles are turned into ours (its client is our server). The answer names the same modules
// with our roles; the first side finds them removed already, so it does not answer again.
void BaseModule::handleClosedModulesNotification(const JsonRpcMessage& notification)
{
    UP_LOG(_platform, LOG_DEBUG,
           "[BaseModule: handleClosedModulesNotification]: new closed notification notification  Received");
    const Json::Value& params = notification.params();
    if (!params.isArray()) {
        UP_LOG(_platform, LOG_ERROR, "[BaseModule: handleClosedModulesNotification]: Invalid notification received");
        return;
    }
    ClosedModulesParams modules;
    if (params.size() > baselimits::kClosedModulesEntries)
        _cuts.warnOnce(_platform, "closedModulesEntries", "[BaseModule: handleClosedModulesNotification]",
                       std::to_string(params.size()) + " entries; the first " +
                           std::to_string(baselimits::kClosedModulesEntries) + " read");
    Json::ArrayIndex read = 0;
    for (const auto& entry : params) {
        if (read++ == baselimits::kClosedModulesEntries)
            break;
        std::string name;
        if (entry.isMember(bn::NAME) && entry[bn::NAME].isString())
            name = entry[bn::NAME].asString();
        else
            UP_LOG(_platform, LOG_INFO,
                   "[BaseModule: handleClosedModulesNotification]: Invalid/missing name of module recieved.");
        std::set<SupportedRoleTypes> roles;
        if (entry.isMember(bn::ROLES) && entry[bn::ROLES].isArray()) {
            for (const auto& role : entry[bn::ROLES]) {
                if (role.isString())
                    roles.insert(stringToSupportedRoleTypes(role.asString()) == SRT_CLIENT ? SRT_SERVER : SRT_CLIENT);
                else
                    UP_LOG(_platform, LOG_INFO,
                           "[BaseModule: handleClosedModulesNotification]: role parameter is non-string type");
            }
        } else {
            UP_LOG(_platform, LOG_INFO,
                   "[BaseModule: handleClosedModulesNotification]: Invalid/missing roles recieved ");
        }
        if (name.empty() || roles.empty())
            continue;
        if (isExtensionModule(name)) {
            modules.extensionModules.emplace(name, roles); // a later entry of the same name is ignored
            continue;
        }
        const ModuleType module = stringToModule(name);
        if (module == MT_PROTOCOL || module == MT_BASE || module == MT_AUTHENTICATION) {
            UP_LOG(_platform, LOG_DEBUG, "[BaseModule: handleClosedModulesNotification]: Invalid module name received");
            continue;
        }
        modules.optionalModules.emplace(module, roles);
    }
    const bool allDeleted = deleteModules(modules);
    if (!_eventListener)
        return;
    _eventListener->closedModulesNotificationEvent(modules, !allDeleted);
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule: handleClosedModulesNotification]: notified to application");
    const bool named = !modules.optionalModules.empty() || !modules.extensionModules.empty();
    if (allDeleted && named)
        sendClosedNotification(modules);
}

// ---- shown messages

void BaseModule::showMessage(const ShowMessageParams& params, int context)
{
    const char* function = "unifiedprotocol::BaseModule::showMessage";
    validateEventListener();
    JsonRpcMessage request;
    request.setType(RPC_REQUEST);
    request.setMethod(bn::METHOD_SHOW_MESSAGE);
    if (!_peerCapability.canShowMessages)
        throw InvalidOperationError(MT_BASE, bn::MESSAGE, UP_ORIGIN(function));
    if (params.message.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[BaseModule: ShowMessage]: Invalid message");
        throw ParameterNotConfiguredError(MT_BASE, bn::MESSAGE, UP_ORIGIN(function));
    }
    Json::Value object(Json::objectValue);
    object[bn::MESSAGE] = params.message;
    object[bn::LEVEL] = showLogLevelToString(params.level);
    object[bn::TITLE] = params.title;
    request.setParams(object);
    sendAsRequest(request, context, "[BaseModule: ShowMessage]", function);
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule: ShowMessage]: new Show Message request sent");
}

void BaseModule::handleShowMessageRequest(const JsonRpcMessage& request)
{
    const Json::Value& params = request.params();
    ShowLogLevel level = SLL_INFO;
    std::string title;
    std::string problems;
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule: handleShowMessageRequest]: new Show Message request Received");
    if (!params.isMember(bn::MESSAGE) || !params[bn::MESSAGE].isString()) {
        UP_LOG(_platform, LOG_ERROR,
               "[BaseModule: handleShowMessageRequest]: message field in empty in Show Message request");
        sendErrorMessage(EC_REQUIRED_PARAMETER_NOT_RECEIVED,
                         errorCodeToString(EC_REQUIRED_PARAMETER_NOT_RECEIVED) +
                             ": message parameter is invalid/missing in showMessage Request",
                         request.id());
        return;
    }
    const std::string message = takePeerText(params[bn::MESSAGE].asString(), baselimits::kMessageCharacters, _cuts,
                                             _platform, "showMessage.message", LineBreaks::Keep);
    if (params.isMember(bn::LEVEL)) {
        if (params[bn::LEVEL].isString())
            level = stringToShowLogLevel(params[bn::LEVEL].asString());
        else
            problems += std::string(bn::LEVEL) + ": reqiured type is string,";
    }
    if (params.isMember(bn::TITLE)) {
        if (params[bn::TITLE].isString())
            title = takePeerText(params[bn::TITLE].asString(), baselimits::kTitleCharacters, _cuts, _platform,
                                 "showMessage.title");
        else
            problems += std::string(bn::TITLE) + " :Required type is string,";
    }
    if (!problems.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[BaseModule: handleShowMessageRequest]: Invalid parameter(s) type %s received",
               problems.c_str());
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED,
                         errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) + ":" + problems, request.id());
        return;
    }
    if (!_eventListener) {
        UP_LOG(_platform, LOG_INFO, "[BaseModule: handleShowMessageRequest]: _eventListener not set");
        return;
    }
    UP_LOG(_platform, LOG_INFO,
           "[BaseModule: handleShowMessageRequest]: new Show Message request event sent to application");
    _eventListener->showMessageRequestEvent(
        std::make_shared<IncomingShowMessage>(message, title, level, this, request.id()));
}

void BaseModule::showMessageSuccess(IncomingShowMessage* handle)
{
    validateEventListener();
    if (!handle)
        return;
    JsonRpcMessage reply;
    reply.setType(RPC_REPLY);
    reply.setMethod(bn::METHOD_SHOW_MESSAGE);
    reply.setId(handle->_id);
    reply.setResult("OK");
    send(reply, "[BaseModule: showMessageSuccess]", "unifiedprotocol::BaseModule::showMessageSuccess");
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule: showMessageSuccess]: Show Message Reply sent");
}

void BaseModule::handleShowMessageReply(const JsonRpcMessage& reply, int context)
{
    ProtocolError error;
    if (reply.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_INFO, "[BaseModule: handleShowMessageReply]: error reply received");
        parseErrorReply(reply, error);
    } else {
        UP_LOG(_platform, LOG_DEBUG, "[BaseModule: handleShowMessageReply]: In function");
        const std::string result = reply.result().isString() ? reply.result().asString() : std::string();
        if (result == "OK") {
            UP_LOG(_platform, LOG_DEBUG, "[BaseModule: handleShowMessageReply]: result is OK");
        } else {
            error.set = true;
            UP_LOG(_platform, LOG_ERROR, "[BaseModule: handleShowMessageReply]: result is not OK");
        }
    }
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[BaseModule: handleShowMessageReply]: _eventListener not set");
        return;
    }
    UP_LOG(_platform, LOG_INFO, "[BaseModule: handleShowMessageReply]: ShowMessage reply notified to application");
    _eventListener->showMessageReplyEvent(error, context);
}

BaseModule::IncomingShowMessage::IncomingShowMessage(std::string messageText, std::string titleText,
                                                     ShowLogLevel levelValue, BaseModule* module, JsonRpcID id)
    : message(std::move(messageText)), title(std::move(titleText)), level(levelValue), _module(module),
      _id(std::move(id))
{
}

void BaseModule::IncomingShowMessage::sendReply()
{
    if (_id.isNull())
        throw InvalidOperationError(MT_BASE, "Reply/error already sent for this request",
                                    UP_ORIGIN("unifiedprotocol::BaseModule::IncomingShowMessage::sendReply"));
    _module->showMessageSuccess(this);
    _id = JsonRpcID();
}

void BaseModule::IncomingShowMessage::sendError(const ErrorCodes& code)
{
    const auto mapped = static_cast<ErrorCodes>(_module->getProtocol()->mapErrorCode(code));
    if (_id.isNull())
        throw InvalidOperationError(MT_BASE, "Reply/error already sent for this request",
                                    UP_ORIGIN("unifiedprotocol::BaseModule::IncomingShowMessage::sendError"));
    _module->sendErrorMessage(mapped, errorCodeToString(mapped), _id);
    _id = JsonRpcID();
}

} // namespace unifiedprotocol
