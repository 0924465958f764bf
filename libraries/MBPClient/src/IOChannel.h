#pragma once

#include "TLErrorHandler.h"

// A blocking byte channel of the mirroring clients. The owner opens it, exchanges the labels
// (greeting and expected reply) and then reads and writes; reads wait up to the channel's own
// time-out. Results: counts of bytes, 0 for nothing in time, -1 when the channel is not usable.
class IOChannel : public TLErrorHandler {
public:
    virtual ~IOChannel() = default;
    // 0, or -1 when the connection could not be made (a failed handshake still answers 0:
    // isOpen tells).
    virtual int open() = 0;
    virtual int close() = 0;
    // Copies both texts: the greeting sent on open and the reply expected back.
    virtual void setLabels(const char* greeting, const char* expectedReply) = 0;
    virtual bool isOpen() = 0;
    // 1 data ready, 0 none, -1 not connected.
    virtual int waitForData() = 0;
    virtual int write(const char* data, int length) = 0;
    virtual int read(char* buffer, int length) = 0;
    // As read, but the bytes stay readable.
    virtual int peek(char* buffer, int length) = 0;
    virtual int sync() = 0;
};
