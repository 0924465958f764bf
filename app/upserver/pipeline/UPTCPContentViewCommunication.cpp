/*
 * Passes events of a receive-only link to its handler: link up, and each video frame's bytes.
 */
#include "upserver/pipeline/UPTCPContentViewCommunication.h"

#include "upserver/pipeline/UPContentViewHandler.h"

namespace upserver {

// The base takes `address` as its descriptor, the name under which it asks for the connection.
UPTCPContentViewCommunication::UPTCPContentViewCommunication(UPContentViewHandler* handler,
                                                             unifiedprotocol::Platform* platform,
                                                             EDSConnectionClient* connectionClient,
                                                             const QString& host, const QString& address)
    : UPTCPCommunication(platform, connectionClient, host, address), mvHandler(handler)
{
}

void UPTCPContentViewCommunication::connectedEvent()
{
    // The base goes first, so the handler finds isConnected() true and the old queue cleared.
    UPTCPCommunication::connectedEvent();
    mvHandler->onConnectionUp();
}

void UPTCPContentViewCommunication::videoFrameEvent(const unifiedprotocoldataplane::FrameHeader&, const uint8_t* data,
                                                    uint32_t length)
{
    mvHandler->decodeContentView(data, length);
}

} // namespace upserver
