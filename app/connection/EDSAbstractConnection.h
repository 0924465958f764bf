#pragma once

#include "eds/EDSIODevice.h"

#include <QString>

// An EDSIODevice that connects, disconnects and reports failures. Lives in the thread that made
// it; whoever asked for it (usually through EDSConnectionClient::mpAddConnection) owns it, and
// deleting it closes it. Failures arrive only as sgError; no operation throws.
class EDSAbstractConnection : public EDSIODevice {
    Q_OBJECT
public:
    using EDSIODevice::EDSIODevice;

    virtual bool mpIsConnected() = 0;
    // Starts connecting; the outcome arrives later as sgConnected or sgError.
    virtual void mpConnect() = 0;
    virtual void mpDisconnect() = 0;
    // Empty when not known.
    virtual QString mpGetPeerAddress() = 0;
    // Waits up to `ms` for bytes from the peer, writing what is queued meanwhile; what arrives is
    // handed to the readers inside this call (sgReadyRead). False on time-out, on an error, and on
    // transports that cannot wait this way.
    virtual bool mpWaitForReadyRead(int ms)
    {
        (void)ms;
        return false;
    }
    // Ends a connection on purpose: what is written leaves first, and the peer is given up to `ms`
    // to read it and close its side; then the connection is closed, aborted if the peer had not.
    // Nothing is reported as a loss from here on. A connection that is not up is closed at once.
    // True when the peer closed in time (or the transport has no such wait: flushed and left to
    // the destructor).
    virtual bool mpCloseGracefully(int ms)
    {
        (void)ms;
        mpFlush();
        return true;
    }

signals:
    void sgConnected();
    void sgDisconnected();
    void sgError(QString error);
};
