#pragma once

#include <zkt/libconcurrency/signal.h>

namespace zkt::frameworks::concurrency::ringbuffer {

// The two signals of a queue: the read event is notified after elements were taken, the
// write event after one was stored. A consumer that finds the queue empty waits on the write
// event, a producer that finds it full on the read event; a notification stays pending, so
// an element stored between the check and the wait still ends the wait.
class RingbufferEventInterface {
public:
    virtual ~RingbufferEventInterface() = default;

    Signal& readEvent() { return m_readEvent; }
    Signal& writeEvent() { return m_writeEvent; }
    // Ends every wait on either signal with RELEASED.
    void releaseEvents()
    {
        m_readEvent.release();
        m_writeEvent.release();
    }

private:
    Signal m_readEvent;
    Signal m_writeEvent;
};

} // namespace zkt::frameworks::concurrency::ringbuffer
