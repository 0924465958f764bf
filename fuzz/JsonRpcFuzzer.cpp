// The JSON-RPC parser and the engine's dispatch reading what a hostile peer sends.
// Input: one mode byte, then packets as lines (see fuzzrig::splitPackets). Modes: 0 a client waiting for the
// authentication reply; 1 a connected client (base module up); 2 a fresh server engine, which accepts
// null authentication and every connect.
#include "support/EngineRig.h"

#include <unifiedprotocol/JsonRpcMessage.h>
#include <unifiedprotocol/JsonRpcParser.h>

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    const int mode = data[0] % 3;
    const auto packets = fuzzrig::splitPackets(data + 1, size - 1);

    // The parser alone: a failure is a typed exception, never a crash.
    for (const auto& packet : packets) {
        try {
            unifiedprotocol::JsonRpcMessage message(packet.json);
            (void)message.toString();
        } catch (const std::exception&) {
        }
    }

    fuzzrig::EngineRig rig(mode != 2);
    using AM = unifiedprotocol::AuthenticationModule;
    if (mode == 0) {
        rig.protocol.getAuthenticationModule()->authenticationNegotiate({unifiedprotocol::AT_NULL, unifiedprotocol::AT_PA});
        rig.platform.runDue();
    } else if (mode == 1) {
        if (!rig.connectAsClient(12))
            return 0;
    } else {
        rig.auth.onNegotiateRequest = [](std::shared_ptr<AM::IncomingAuthNegotiateRequest> request) {
            unifiedprotocol::AuthNegotiateReplyParam reply;
            reply.boxType = unifiedprotocol::AT_NULL;
            request->sendReply(reply);
        };
        rig.auth.onVerifyRequest = [](std::shared_ptr<AM::IncomingAuthVerifyRequest> request) {
            request->sendReply(unifiedprotocol::AuthVerifyReplyParam());
        };
        rig.listener.onConnectRequest = [](RecordingProtocolListener::Request request) { request->accept(); };
    }
    for (const auto& packet : packets)
        rig.inject(packet.json, packet.binary);
    rig.runClock(40000);
    return 0;
}
