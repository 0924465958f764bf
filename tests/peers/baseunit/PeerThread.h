#pragma once

#include "PeerOptions.h"

#include <QString>

#include <functional>
#include <memory>

class QObject;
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

private:
    PeerOptions m_options;
    std::unique_ptr<QThread> m_thread;
    QObject* m_context = nullptr; // lives in m_thread; the target of the calls
    BaseUnitPeer* m_peer = nullptr;
    QString m_address;
    quint16 m_port = 0;
};

} // namespace baseunitpeer
