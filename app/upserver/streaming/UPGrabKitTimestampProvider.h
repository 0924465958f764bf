#pragma once

#include "content_source/grabkit/CFrameBufferBase.h"

class EDSTimestampProvider;

// The engine's frame stamps from the session's clock (the proxy's 32-bit stamp).
class UPGrabKitTimestampProvider : public grabkit::GrabKitTimestampProvider {
public:
    explicit UPGrabKitTimestampProvider(EDSTimestampProvider* provider) : mvProvider(provider) {}
    uint32_t getTimestamp() override;

private:
    EDSTimestampProvider* mvProvider; // not owned, may be null
};
