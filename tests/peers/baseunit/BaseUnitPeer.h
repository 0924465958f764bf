#pragma once

#include "PeerOptions.h"
#include "PeerSession.h"

#include <QObject>

#include <memory>
#include <vector>

class QTcpServer;

namespace baseunitpeer {

// The test Base Unit: listens on loopback (port 0 unless given) and runs one PeerSession per
// accepted control connection. Lives in the thread that made it; tests drive it from their event loop.
class BaseUnitPeer : public QObject {
    Q_OBJECT
public:
    explicit BaseUnitPeer(PeerOptions options, QObject* parent = nullptr);
    ~BaseUnitPeer() override;

    bool listen();
    // Stops accepting connections (a Base Unit gone from the network); open sessions stay.
    void stopListening();
    quint16 port() const;
    QString address() const;

    int sessionCount() const { return int(m_sessions.size()); }
    // The session of the n-th accepted connection (0-based; a connection that resumed another
    // session has one too, never started: number() 0).
    PeerSession* session(int index) const { return m_sessions.at(size_t(index)).get(); }
    PeerSession* lastSession() const { return m_sessions.empty() ? nullptr : m_sessions.back().get(); }

signals:
    void changed();

private:
    void onNewConnection();

    PeerOptions m_options;
    QTcpServer* m_server;
    std::vector<std::unique_ptr<PeerSession>> m_sessions;
    int m_dropsLeft = 0;
    int m_sessionsStarted = 0; // numbers the sessions as they start ("SESSION STARTED <n>")
    quint16 m_lastPort = 0;
};

} // namespace baseunitpeer
