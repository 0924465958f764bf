#pragma once

namespace client {

// How a transport variant reports to its connection (implemented by the connection). Called in
// the connection thread; variants hold it weakly and skip a call once it has expired.
class BaseUnitConnectionProxy {
public:
    virtual ~BaseUnitConnectionProxy() = default;
    // The variant created or replaced its protocol adapter.
    virtual void onProtocolCreated() = 0;
    // Protocol::protocolType of the adapter.
    virtual void onProtocolTypeChanged(int protocolType) = 0;
    virtual void onUpdateState() = 0;
    // The variant gives the connection up (0 without a better code).
    virtual void onDisconnected(int errorCode) = 0;
};

} // namespace client
