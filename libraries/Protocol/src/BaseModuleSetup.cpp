// BaseModule: module set-up ("base.setupModules") on the asking and on the answering side.

#include "unifiedprotocol/BaseModule.h"

#include "Origin.h"
#include "ProtocolLog.h"
#include "unifiedprotocol/BaseLimits.h"
#include "unifiedprotocol/BaseNames.h"
#include "unifiedprotocol/Exceptions.h"
#include "unifiedprotocol/JsonRpcMessage.h"
#include "unifiedprotocol/Protocol.h"

#include <json/value.h>

#include <algorithm>

namespace unifiedprotocol {

namespace bn = basenames;

namespace {

template <typename Entry, typename Match>
const Entry* findFirst(const std::vector<Entry>& entries, Match match)
{
    auto it = std::find_if(entries.begin(), entries.end(), match);
    return it == entries.end() ? nullptr : &*it;
}

} // namespace

// ---- asking side

// Checks every module before anything is sent; a failed check throws and leaves nothing stored.
void BaseModule::setupModules(const SetupModulesParams& modules, int context)
{
    JsonRpcMessage request;
    request.setType(RPC_REQUEST);
    request.setMethod(bn::METHOD_SETUP_MODULES);
    Json::Value params(Json::arrayValue);
    if (modules.optionalModules.empty() && modules.extensionModules.empty()) {
        UP_LOG(_platform, LOG_WARNING, "[BaseModule: setupModules]: module list is empty");
        throw ParameterNotConfiguredError(MT_BASE, bn::MODULES, "null",
                                          UP_ORIGIN("unifiedprotocol::BaseModule::setupModules"));
    }
    for (ModuleType module : modules.optionalModules) {
        validateOptionalModule(module);
        Json::Value entry(Json::objectValue);
        entry[bn::NAME] = moduleToString(module);
        params.append(entry);
    }
    for (const auto& extension : modules.extensionModules) {
        validateExtensionModule(extension);
        Json::Value entry(Json::objectValue);
        entry[bn::NAME] = extension.name;
        entry[bn::VERSION] = versionToString(extension.version);
        params.append(entry);
    }
    request.setParams(params);
    const JsonRpcID id =
        sendAsRequest(request, context, "[BaseModule: setupModules]", "unifiedprotocol::BaseModule::setupModules");
    _pendingSetupRequests[id] = modules;
    UP_LOG(_platform, LOG_INFO, "[BaseModule: setupModules]: setupModules request sent");
}

void BaseModule::validateOptionalModule(ModuleType module)
{
    if (module == MT_PROTOCOL || module == MT_BASE || module == MT_AUTHENTICATION) {
        UP_LOG(_platform, LOG_INFO, "[BaseModule: validateOptionalModule]: trying to set core module");
        throw InvalidParameterError(MT_BASE, bn::NAME, moduleToString(module),
                                    UP_ORIGIN("unifiedprotocol::BaseModule::validateOptionalModule"));
    }
    validateOptionalModuleLocalCapability(module);
    validateOptionalModulePeerCapability(module);
}

void BaseModule::validateOptionalModuleLocalCapability(ModuleType module)
{
    const std::string name = moduleToString(module);
    const auto* local = findFirst(_localCapability.optionalModules,
                                  [module](const OptionalModuleCapability& entry) { return entry.module == module; });
    if (!local)
        throw InvalidParameterError(MT_BASE, name, "module not supported at local end",
                                    UP_ORIGIN("unifiedprotocol::BaseModule::validateOptionalModuleLocalCapability"));
    if (!local->roles.count(SRT_CLIENT)) {
        UP_LOG(_platform, LOG_INFO, "[BaseModule: validateOptionalModule]: <<%s>>Invalid Role at local end",
               name.c_str());
        throw InvalidParameterError(MT_BASE, bn::SUPPORTED_ROLE_TYPES, "Invalid Role at local end",
                                    UP_ORIGIN("unifiedprotocol::BaseModule::validateOptionalModuleLocalCapability"));
    }
    if (_protocol->getOptionalModule(module, MR_CLIENT)) {
        UP_LOG(_platform, LOG_INFO, "[BaseModule: validateOptionalModule]: <<%s>> module is already configured",
               name.c_str());
        throw InvalidOperationError(MT_BASE, name, "already configured",
                                    UP_ORIGIN("unifiedprotocol::BaseModule::validateOptionalModuleLocalCapability"));
    }
}

void BaseModule::validateOptionalModulePeerCapability(ModuleType module)
{
    const std::string name = moduleToString(module);
    const auto* peer = findFirst(_peerCapability.optionalModules,
                                 [module](const OptionalModuleCapability& entry) { return entry.module == module; });
    if (!peer)
        throw InvalidParameterError(MT_BASE, name, "module not supported at remote end",
                                    UP_ORIGIN("unifiedprotocol::BaseModule::validateOptionalModulePeerCapability"));
    if (peer->roles.count(SRT_SERVER))
        return;
    UP_LOG(_platform, LOG_INFO, "[BaseModule: validateOptionalModule]: <<%s>>Invalid Role at remote end", name.c_str());
    throw InvalidParameterError(MT_BASE, bn::SUPPORTED_ROLE_TYPES, "Invalid Role at remote end",
                                UP_ORIGIN("unifiedprotocol::BaseModule::validateOptionalModulePeerCapability"));
}

void BaseModule::validateExtensionModule(const ExtensionModulesConfigParam& entry)
{
    validateExtensionModuleLocalCapability(entry);
    validateExtensionModulePeerCapability(entry);
}

void BaseModule::validateExtensionModuleLocalCapability(const ExtensionModulesConfigParam& entry)
{
    const char* function = "unifiedprotocol::BaseModule::validateExtensionModuleLocalCapability";
    const std::string& name = entry.name;
    if (!entry.moduleObject) {
        UP_LOG(_platform, LOG_INFO, "[BaseModule: validateExtensionModule]: <<%s>> module object is not set",
               name.c_str());
        throw ParameterNotConfiguredError(MT_BASE, "moduleObject", "null", UP_ORIGIN(function));
    }
    const auto* local =
        findFirst(_localCapability.extensionModules,
                  [&name](const ExtensionModuleCapability& candidate) { return candidate.name == name; });
    if (!local)
        throw InvalidParameterError(MT_BASE, name, "module not supported at local end", UP_ORIGIN(function));
    if (!local->roles.count(SRT_CLIENT)) {
        UP_LOG(_platform, LOG_INFO, "[BaseModule: validateExtensionModule]: <<%s>>Invalid Role at local end",
               name.c_str());
        throw InvalidParameterError(MT_BASE, bn::SUPPORTED_ROLE_TYPES, "Invalid Role at local end",
                                    UP_ORIGIN(function));
    }
    if (!local->versions.count(entry.version)) {
        UP_LOG(_platform, LOG_INFO, "[BaseModule: validateExtensionModule]: <<%s>>Invalid version <<%s>>", name.c_str(),
               versionToString(entry.version).c_str());
        throw InvalidParameterError(MT_BASE, bn::VERSION, "Invalid version", UP_ORIGIN(function));
    }
    if (_protocol->getExtensionModule(name, MR_CLIENT)) {
        UP_LOG(_platform, LOG_INFO, "[BaseModule: validateExtensionModule]: <<%s>>module is already configured",
               name.c_str());
        throw InvalidOperationError(MT_BASE, name, "already configured", UP_ORIGIN(function));
    }
}

void BaseModule::validateExtensionModulePeerCapability(const ExtensionModulesConfigParam& entry)
{
    const char* function = "unifiedprotocol::BaseModule::validateExtensionModulePeerCapability";
    const std::string& name = entry.name;
    const auto* peer = findFirst(_peerCapability.extensionModules, [&name](const ExtensionModuleCapability& candidate) {
        return candidate.name == name;
    });
    if (!peer)
        throw InvalidParameterError(MT_BASE, name, "module not supported at remote end", UP_ORIGIN(function));
    if (!peer->roles.count(SRT_SERVER))
        throw InvalidParameterError(MT_BASE, bn::SUPPORTED_ROLE_TYPES, "Invalid Role at remote end",
                                    UP_ORIGIN(function));
    if (!peer->versions.count(entry.version))
        throw InvalidParameterError(MT_BASE, bn::VERSION, "Invalid version", UP_ORIGIN(function));
}

void BaseModule::handleSetupModulesReply(const JsonRpcMessage& reply, int context)
{
    ProtocolError error;
    const JsonRpcID id = reply.id();
    if (reply.getType() == RPC_ERROR) {
        UP_LOG(_platform, LOG_INFO, "[BaseModule: handleSetupModulesReply]: error reply received");
        parseErrorReply(reply, error);
    } else {
        UP_LOG(_platform, LOG_DEBUG, "[BaseModule: handleSetupModulesReply]: In function");
        const std::string result = reply.result().isString() ? reply.result().asString() : std::string();
        if (result == "OK") {
            auto it = _pendingSetupRequests.find(id);
            createModulesAndNotify(it == _pendingSetupRequests.end() ? SetupModulesParams() : it->second, SRT_CLIENT);
            UP_LOG(_platform, LOG_DEBUG, "[BaseModule: handleSetupModulesReply]: result is OK");
        } else {
            UP_LOG(_platform, LOG_ERROR, "[BaseModule: handleSetupModulesReply]: result is not OK");
            error.set = true;
            error.message = "NotOk";
        }
    }
    _pendingSetupRequests.erase(id);
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[BaseModule: handleSetupModulesReply]: _eventListener not set");
        return;
    }
    _eventListener->setupModulesReplyEvent(error, context);
    UP_LOG(_platform, LOG_INFO, "[BaseModule: handleSetupModulesReply]: setupModules reply notified to application");
}

// ---- both sides

void BaseModule::createModulesAndNotify(const SetupModulesParams& modules, const SupportedRoleTypes& role)
{
    std::vector<OptionalModulesConfigParam> created;
    for (ModuleType module : modules.optionalModules) {
        _protocol->createOptionalModule(module, role);
        if (Module* object = _protocol->getOptionalModule(module, role))
            created.push_back(OptionalModulesConfigParam{module, object});
        else
            UP_LOG(_platform, LOG_ERROR,
                   "[BaseModule: createModulesAndNotify]: object of optional module <<%s>> is empty",
                   moduleToString(module).c_str());
    }
    for (const auto& extension : modules.extensionModules) {
        if (extension.moduleObject)
            _protocol->addExtensionModule(extension.name, extension.moduleObject, role);
        else
            UP_LOG(_platform, LOG_ERROR,
                   "[BaseModule: createModulesAndNotify]: object of extended module <<%s>> is empty",
                   extension.name.c_str());
    }
    if (_eventListener)
        _eventListener->modulesConfiguredEvent(created, role);
}

// ---- answering side

void BaseModule::handleSetupModulesRequest(const JsonRpcMessage& request)
{
    const Json::Value& params = request.params();
    std::string problems;
    SetupModulesParams modules;
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule: handleSetupModulesRequest]: new setupModule request Received");
    if (!params.isArray()) {
        problems = " :Params field should be array type,";
    } else if (params.size() > baselimits::kSetupModulesEntries) {
        _cuts.warnOnce(_platform, "setupModulesEntries", "[BaseModule: handleSetupModulesRequest]",
                       std::to_string(params.size()) + " entries refused (at most " +
                           std::to_string(baselimits::kSetupModulesEntries) + ")");
        problems = " :too many entries,";
    } else {
        for (const auto& entry : params) {
            const bool hasName = entry.isMember(bn::NAME);
            const bool nameIsText = hasName && entry[bn::NAME].isString();
            if (entry.isMember(bn::VERSION) && !entry[bn::VERSION].isNull()) {
                ExtensionModulesConfigParam extension;
                if (nameIsText)
                    extension.name = entry[bn::NAME].asString();
                else
                    problems +=
                        std::string(bn::NAME) + (hasName ? " :Required type is string," : " :Parameter is required,");
                if (entry[bn::VERSION].isString())
                    extension.version = versionFromString(entry[bn::VERSION].asString());
                else
                    problems += std::string(bn::VERSION) + " :Required type is string,";
                modules.extensionModules.push_back(extension);
            } else if (!hasName) {
                problems += std::string(bn::NAME) + " :Parameter is required,";
            } else if (!nameIsText) {
                problems += std::string(bn::NAME) + " :Required type is string,";
            } else {
                modules.optionalModules.insert(stringToModule(entry[bn::NAME].asString()));
            }
        }
    }
    if (!problems.empty()) {
        UP_LOG(_platform, LOG_ERROR, "[BaseModule: handleSetupModulesRequest]: Invalid request received : %s",
               problems.c_str());
        sendErrorMessage(EC_INVALID_PARAMETER_RECEIVED,
                         errorCodeToString(EC_INVALID_PARAMETER_RECEIVED) +
                             ": parameter is invalid/missing in setupModule Request," + problems,
                         request.id());
        return;
    }
    if (!_eventListener) {
        UP_LOG(_platform, LOG_ERROR, "[BaseModule: handleSetupModulesRequest]: _eventListener not set");
        return;
    }
    _eventListener->setupModulesRequestEvent(std::make_shared<IncomingSetupModules>(modules, this, request.id()));
    UP_LOG(_platform, LOG_INFO,
           "[BaseModule: handleSetupModulesRequest]: new SetupModule request event sent to application");
}

void BaseModule::acceptSetupModules(IncomingSetupModules* handle)
{
    validateEventListener();
    if (!handle)
        return;
    JsonRpcMessage reply;
    reply.setType(RPC_REPLY);
    reply.setMethod(bn::METHOD_SETUP_MODULES);
    reply.setId(handle->_id);
    reply.setResult("OK");
    send(reply, "[BaseModule: acceptSetupModules]", "unifiedprotocol::BaseModule::acceptSetupModules");
    UP_LOG(_platform, LOG_DEBUG, "[BaseModule: acceptSetupModules]: setupModules Reply sent");
    createModulesAndNotify(handle->_modules, SRT_SERVER);
}

BaseModule::IncomingSetupModules::IncomingSetupModules(SetupModulesParams modules, BaseModule* module, JsonRpcID id)
    : _modules(std::move(modules)), _module(module), _id(std::move(id))
{
}

void BaseModule::IncomingSetupModules::checkUnanswered() const
{
    if (_id.isNull())
        throw InvalidOperationError(MT_BASE, "Reply/error already sent for this request",
                                    UP_ORIGIN("unifiedprotocol::BaseModule::IncomingSetupModules"));
}

void BaseModule::IncomingSetupModules::sendReply()
{
    checkUnanswered();
    if (!_modules.extensionModules.empty())
        throw ParameterNotConfiguredError(MT_BASE, "Extension Module setup required",
                                          UP_ORIGIN("unifiedprotocol::BaseModule::IncomingSetupModules::sendReply"));
    _module->acceptSetupModules(this);
    _id = JsonRpcID();
}

// The objects are stored into a copy first, so a refused answer leaves the handle as it was.
void BaseModule::IncomingSetupModules::sendReply(const std::vector<ExtensionModulesConfigParam>& provided)
{
    const char* function = "unifiedprotocol::BaseModule::IncomingSetupModules::sendReply";
    checkUnanswered();
    if (_modules.extensionModules.size() != provided.size())
        throw InvalidOperationError(MT_BASE, "ExtensionModule",
                                    "no of extension module is not matched with request modules", UP_ORIGIN(function));
    if (_modules.extensionModules.empty())
        throw ParameterNotConfiguredError(MT_BASE, "Extension Module setup required", UP_ORIGIN(function));
    std::vector<ExtensionModulesConfigParam> requested = _modules.extensionModules;
    for (auto& entry : requested)
        handleExtensionModuleForSendReply(entry, provided);
    const std::vector<ExtensionModulesConfigParam> previous = _modules.extensionModules;
    _modules.extensionModules = requested;
    try {
        _module->acceptSetupModules(this);
    } catch (...) {
        _modules.extensionModules = previous;
        throw;
    }
    _id = JsonRpcID();
}

void BaseModule::IncomingSetupModules::handleExtensionModuleForSendReply(
    ExtensionModulesConfigParam& requested, const std::vector<ExtensionModulesConfigParam>& provided)
{
    const char* function = "unifiedprotocol::BaseModule::IncomingSetupModules::handleExtensionModuleForSendReply";
    const auto* match = findFirst(provided, [&requested](const ExtensionModulesConfigParam& candidate) {
        return candidate.name == requested.name;
    });
    if (!match)
        throw ParameterNotConfiguredError(MT_BASE, requested.name, "Extension Module setup required",
                                          UP_ORIGIN(function));
    if (!match->moduleObject)
        throw InvalidParameterError(MT_BASE, requested.name, "null", UP_ORIGIN(function));
    requested.moduleObject = match->moduleObject;
    if (match->moduleObject->getVersion() != requested.version)
        throw InvalidParameterError(MT_BASE, requested.name, "invalid version", UP_ORIGIN(function));
}

// The text is that of the code the peer receives (3006 goes to peers below 1.10 as 3002 "Screen is full").
void BaseModule::IncomingSetupModules::sendError(const ErrorCodes& code)
{
    checkUnanswered();
    const auto mapped = static_cast<ErrorCodes>(_module->getProtocol()->mapErrorCode(code));
    _module->sendErrorMessage(mapped, errorCodeToString(mapped), _id);
    _id = JsonRpcID();
}

} // namespace unifiedprotocol
