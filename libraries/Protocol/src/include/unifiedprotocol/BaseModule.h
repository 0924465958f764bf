#pragma once

#include "unifiedprotocol/PeerText.h"
#include "unifiedprotocol/BaseModuleTypes.h"
#include "unifiedprotocol/ErrorCodes.h"
#include "unifiedprotocol/JsonRpcID.h"
#include "unifiedprotocol/Module.h"
#include "unifiedprotocol/ProtocolError.h"

#include <json/forwards.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace unifiedprotocol {

// The "base" namespace (module 1), one class for both roles: capabilities ("base.capsNotification"),
// module set-up ("base.setupModules"), closed modules ("base.closedModulesNotification") and shown
// messages ("base.showMessage"). Owned by the Protocol, which creates a fresh one per new connection
// (not per resumed session) and routes every "base." message and every reply to its requests here.
// Everything it sends goes through the Protocol; modules it sets up live in the Protocol's registry.
//
// Threads: the Protocol's thread only; no locks. Errors are the library's exceptions with module 1.
class BaseModule : public Module {
public:
    class IncomingShowMessage;
    class IncomingSetupModules;

    // Not owned; the application sets it on every new base module (baseModuleAddedEvent).
    class BaseModuleEventListener {
    public:
        virtual void showMessageRequestEvent(std::shared_ptr<IncomingShowMessage> request) = 0;
        virtual void showMessageReplyEvent(ProtocolError error, int context) = 0;
        virtual void capsNotificationEvent(const Capability& peer) = 0;
        virtual void setupModulesRequestEvent(std::shared_ptr<IncomingSetupModules> request) = 0;
        virtual void setupModulesReplyEvent(ProtocolError error, int context) = 0;
        // The optional modules created for the role; extension modules are not listed.
        virtual void modulesConfiguredEvent(std::vector<OptionalModulesConfigParam> modules,
                                            const SupportedRoleTypes& role) = 0;
        // The local counterparts of the peer's closed modules; the flag is true when some were missing.
        virtual void closedModulesNotificationEvent(const ClosedModulesParams& modules, bool notAllDeleted) = 0;
        // The module is going away; drop every pointer to it.
        virtual void moduleRemoved() = 0;
        virtual ~BaseModuleEventListener() = default;
    };

    // A received "base.showMessage", answered once. Must not outlive the module that made it.
    class IncomingShowMessage {
    public:
        IncomingShowMessage(std::string message, std::string title, ShowLogLevel level, BaseModule* module,
                            JsonRpcID id);
        virtual ~IncomingShowMessage() = default;
        virtual void sendReply();
        virtual void sendError(const ErrorCodes& code);

        const std::string message;
        const std::string title;
        const ShowLogLevel level;

    private:
        friend class BaseModule;
        BaseModule* _module;
        JsonRpcID _id; // null once answered
    };

    // A received "base.setupModules", answered once. Must not outlive the module that made it.
    class IncomingSetupModules {
    public:
        IncomingSetupModules(SetupModulesParams modules, BaseModule* module, JsonRpcID id);
        virtual ~IncomingSetupModules() = default;
        virtual const SetupModulesParams& getModules() const { return _modules; }
        // Accepts a request without extension modules.
        virtual void sendReply();
        // Accepts a request with extension modules, with the application's object for each.
        virtual void sendReply(const std::vector<ExtensionModulesConfigParam>& provided);
        virtual void sendError(const ErrorCodes& code);

    private:
        friend class BaseModule;
        void handleExtensionModuleForSendReply(ExtensionModulesConfigParam& requested,
                                               const std::vector<ExtensionModulesConfigParam>& provided);
        void checkUnanswered() const;

        SetupModulesParams _modules;
        BaseModule* _module;
        JsonRpcID _id; // null once answered
    };

    BaseModule(Platform* platform, Protocol* protocol);
    ~BaseModule() override;

    void handleResponse(const std::string& method, const JsonRpcMessage& reply, UserData context) override;
    void handleMessage(const JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const JsonRpcMessage& message) override;

    virtual void showMessage(const ShowMessageParams& params, int context);
    void showMessage(const ShowMessageParams& params) { showMessage(params, 0); }
    virtual void setupModules(const SetupModulesParams& modules, int context);
    void setupModules(const SetupModulesParams& modules) { setupModules(modules, 0); }
    // Sends the local capabilities and keeps them; the local capability changes only when the send succeeds.
    virtual void setCapability(const Capability& capability);
    virtual void closeModules(const ClosedModulesParams& modules);
    virtual void setEventListener(BaseModuleEventListener* listener);
    virtual BaseModuleEventListener* getEventListener() const { return _eventListener; }

    const Capability& getLocalCapability() const { return _localCapability; }
    const Capability& getPeerCapability() const { return _peerCapability; }
    // Read by the Protocol's resume decision.
    virtual bool localCanResumeSession() const { return _localCapability.canResumeSession; }
    virtual bool peerCanResumeSession() const { return _peerCapability.canResumeSession; }

    // Converters over the base module's own table (number 9 is the empty text here).
    virtual std::string moduleToString(int module) const;
    virtual ModuleType stringToModule(const std::string& text) const;
    virtual bool isExtensionModule(const std::string& text) const;
    virtual SupportedRoleTypes stringToSupportedRoleTypes(const std::string& text) const;
    virtual std::string supportedRoleTypesToString(int role) const;
    virtual std::string showLogLevelToString(int level) const;
    virtual ShowLogLevel stringToShowLogLevel(const std::string& text) const;

protected:
    virtual void showMessageSuccess(IncomingShowMessage* handle);
    virtual void acceptSetupModules(IncomingSetupModules* handle);
    virtual void sendErrorMessage(const ErrorCodes& code, const std::string& message, const JsonRpcID& id);
    virtual BaseModuleEventListener* validateEventListener() const;
    virtual void handleShowMessageReply(const JsonRpcMessage& reply, int context);
    virtual void handleRequest(const JsonRpcMessage& request);
    virtual void handleNotification(const JsonRpcMessage& notification);
    virtual void handleShowMessageRequest(const JsonRpcMessage& request);
    virtual void handleSetupModulesRequest(const JsonRpcMessage& request);
    virtual void parseErrorReply(const JsonRpcMessage& reply, ProtocolError& error);
    virtual void handleSetupModulesReply(const JsonRpcMessage& reply, int context);
    virtual void createModulesAndNotify(const SetupModulesParams& modules, const SupportedRoleTypes& role);
    virtual void parseCapsNotificationParams(const Json::Value& params, Capability& capability);
    virtual void generateCapsNotificationParams(const Capability& capability, Json::Value& params);
    virtual void validateOptionalModule(ModuleType module);
    virtual void validateExtensionModule(const ExtensionModulesConfigParam& entry);
    virtual void handleCapsNotification(const JsonRpcMessage& notification);
    virtual void handleClosedModulesNotification(const JsonRpcMessage& notification);
    virtual void validateCloseModules(const ClosedModulesParams& modules);
    virtual bool deleteModules(const ClosedModulesParams& modules);
    virtual void sendClosedNotification(const ClosedModulesParams& modules);

private:
    void appendCapsNotificationParams(const OptionalModuleCapability& entry, Json::Value& modules);
    void appendCapsNotificationParams(const ExtensionModuleCapability& entry, Json::Value& modules);
    void readOptionalCapability(const Json::Value& entry, Capability& capability);
    void readExtensionCapability(const Json::Value& entry, Capability& capability);
    void validateOptionalModuleLocalCapability(ModuleType module);
    void validateOptionalModulePeerCapability(ModuleType module);
    void validateExtensionModuleLocalCapability(const ExtensionModulesConfigParam& entry);
    void validateExtensionModulePeerCapability(const ExtensionModulesConfigParam& entry);
    void validateCloseModulesForOptionalModules(const ClosedModulesParams& modules);
    void validateCloseModulesForExtensionModules(const ClosedModulesParams& modules);
    // Sends through the Protocol; a refusal of the engine becomes JsonError after a warning line.
    void send(JsonRpcMessage& message, const char* logPrefix, const char* function);
    JsonRpcID sendAsRequest(JsonRpcMessage& message, int context, const char* logPrefix, const char* function);

    BaseModuleEventListener* _eventListener = nullptr;
    Capability _localCapability;
    Capability _peerCapability;
    std::map<JsonRpcID, SetupModulesParams> _pendingSetupRequests;
    PeerCutLog _cuts; // limits of BaseLimits.h the peer ran into this session
};

} // namespace unifiedprotocol
