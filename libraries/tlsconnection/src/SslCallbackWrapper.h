#pragma once

#include "OpenSslWrapper.h"

#include <cstdint>
#include <functional>

namespace tlsconnection {

// Drives an OpenSslWrapper: feeds encrypted input, advances the handshake, drains encrypted
// output to the send callback and plaintext to the receive callback.
class SslCallbackWrapper {
public:
    using Sink = std::function<bool(const uint8_t*, uint32_t)>;

    virtual ~SslCallbackWrapper() = default;
    virtual bool encrypt(const uint8_t* plain, uint32_t size, uint32_t* consumed) = 0;
    virtual bool decrypt(const uint8_t* cipher, uint32_t size, uint32_t* consumed) = 0;
    virtual void setSendCallback(Sink callback) = 0;
    virtual void setReceiveCallback(Sink callback) = 0;
    // config.verifyDepth carries this wrapper's I/O chunk size; verifyDepth is the chain depth.
    virtual bool init(OpenSslWrapper::Config config, int32_t verifyDepth, OpenSslWrapper::CertificateData&& data) = 0;
    virtual int getSizeWriteBio() = 0;
    virtual int getSizeReadBio() = 0;
    // Waits at most 5 s; false when the handshake is not done by then or the wait was aborted.
    virtual bool waitForHandshake() = 0;
    virtual bool isHandshakeDone() = 0;
    virtual bool startHandshake() = 0;
    virtual void abortHandshakeWait() = 0;
};

} // namespace tlsconnection
