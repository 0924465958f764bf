#pragma once

#include "PeerOptions.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;
class QSemaphore;
class QThread;

namespace baseunitpeer {

class BaseUnitPeer;

// The test Base Unit on a thread of its own, so that the caller may block (a child process, a
// benchmark loop) while the peer serves. The peer is made, used and destroyed on that thread;
// run() is the only way to touch it, and waits for the call (at most 10 s, logged when it expires).
class PeerThread {
public:
    explicit PeerThread(PeerOptions options);
    ~PeerThread();
    PeerThread(const PeerThread&) = delete;
    PeerThread& operator=(const PeerThread&) = delete;

    // Starts the thread and the peer's listening; false when it cannot listen.
    bool start();
    QString address() const { return m_address; }
    quint16 port() const { return m_port; }
    // Runs fn with the peer on the peer's thread and returns when it has run.
    void run(const std::function<void(BaseUnitPeer&)>& fn);
    // The Base Unit stops reading until release() (at most `ms`): its thread is held, so what the
    // client sends waits in the socket, read when it goes on. A room busy elsewhere. Returns once
    // the thread is held. hold and release are called from the thread that made this object.
    void hold(int ms);
    // Ends the hold in effect; without one (never held, released already, or its `ms` over) it does
    // nothing, so that a later hold holds.
    void release();

private:
    PeerOptions m_options;
    std::unique_ptr<QThread> m_thread;
    QObject* m_context = nullptr; // lives in m_thread; the target of the calls
    BaseUnitPeer* m_peer = nullptr;
    // The hold in effect: released by release(), taken by the held thread. One of its own per hold,
    // so that a release meeting none, or one over already, leaves nothing for the next.
    std::shared_ptr<QSemaphore> m_held;
    QString m_address;
    quint16 m_port = 0;
};

} // namespace baseunitpeer
