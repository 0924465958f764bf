#pragma once

#include "lumaportalmodule/LumaportalParams.h"

#include <unifiedprotocol/Module.h>
#include <unifiedprotocol/PeerText.h>

class LumaportalClientEventListener;

// Client half of the product extension "lumaportal": reads the Base Unit's notification by agreed
// version and sends the Button's identity. Owned by the sharing session, registered with the engine
// under "lumaportal". Runs on the engine's thread; no locks.
//
// A peer value of a type jsoncpp cannot convert (an object read as text, a string read as a boolean)
// raises Json::LogicError out of handleMessage: the record is dropped, the listener is not called and
// the engine logs the error and carries on. Texts are taken within LumaportalLimits.h.
class LumaportalModuleClient : public unifiedprotocol::ExtensionModule {
public:
    LumaportalModuleClient(unifiedprotocol::Platform* platform, unifiedprotocol::Protocol* protocol,
                           unifiedprotocol::Version version);

    void handleResponse(const std::string& method, const unifiedprotocol::JsonRpcMessage& reply,
                        unifiedprotocol::UserData context) override;
    void handleMessage(const unifiedprotocol::JsonRpcMessage& message, const std::vector<char>& binary) override;
    void handleMessage(const unifiedprotocol::JsonRpcMessage& message) override;

    // Not owned; must outlive the module or be reset first.
    void setEventListener(LumaportalClientEventListener* listener) { _eventListener = listener; }
    // Requires a listener (ListenerNotConfiguredError); a refusal of the engine becomes JsonError.
    void sendClientNotification(const ClientNotificationParams& params);
    void handleBaseUnitNotification(const unifiedprotocol::JsonRpcMessage& message);
    void parseErrorReply(const unifiedprotocol::JsonRpcMessage& reply, ErrorReplyParams& out);

private:
    void takeWithinLimits(BaseUnitNotificationParams& record);

    LumaportalClientEventListener* _eventListener = nullptr;
    unifiedprotocol::PeerCutLog _cuts; // this session's cut texts, each limit logged once
};
