#pragma once

#include "upserver/pipeline/UPTCPCommunication.h"

namespace upserver {

class UPContentViewHandler;

// The content view's data-plane connection ("<session>/1/1/localview"): receives only. Each type-50
// frame's bytes go to the handler; it sends nothing and ignores acknowledgements. Lives in the
// handler's thread.
class UPTCPContentViewCommunication : public UPTCPCommunication {
    Q_OBJECT
public:
    // `handler` is not owned and outlives the object.
    UPTCPContentViewCommunication(UPContentViewHandler* handler, unifiedprotocol::Platform* platform,
                                  EDSConnectionClient* connectionClient, const QString& host, const QString& address);

    bool writeData(UPData*) override { return false; }
    using UPTCPCommunication::writeData;

    void connectedEvent() override;
    void videoFrameEvent(const unifiedprotocoldataplane::FrameHeader& header, const uint8_t* data,
                         uint32_t length) override;

private:
    UPContentViewHandler* mvHandler;
};

} // namespace upserver
