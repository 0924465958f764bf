#pragma once

// The Base Unit's data plane for the share benches, in a child process so that its decryption is not
// counted as ours: listens on 127.0.0.1 (port 0 unless given; a fixed port only inside a network
// namespace of the bench's own), acknowledges each video frame at once (or `ackDelayMs` later) and
// keeps one `Record` per frame, made by `makeRecord(header)` on arrival; hands them to the bench when
// stopped.
#include "connection/EDSAbstractConnectionChannel.h"
#include "connection/EDSConnectionClient.h"
#include "connection/EDSNetworkConnection.h"
#include "connection/MyPlatform.h"

#include <unifiedprotocoldataplane/Base64.h>
#include <unifiedprotocoldataplane/DataPlaneFactories.h>
#include <unifiedprotocoldataplane/DataPlaneServer.h>
#include <unifiedprotocoldataplane/EncryptionFactories.h>
#include <unifiedprotocoldataplane/EventListener.h>
#include <unifiedprotocoldataplane/FrameAck.h>
#include <unifiedprotocoldataplane/FrameHeader.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace benchsupport {

// A base64 key of `bytes` bytes, the same for the same seed.
inline std::string benchKey(int bytes, int seed)
{
    std::vector<uint8_t> raw(static_cast<size_t>(bytes));
    for (int i = 0; i < bytes; ++i)
        raw[static_cast<size_t>(i)] = uint8_t(seed * 31 + i);
    std::string text;
    unifiedprotocoldataplane::createBase64()->encode(raw, text);
    return text;
}

// Our connections go to the peer's port on loopback, whatever port the element names.
struct PeerConnectionClient : EDSConnectionClient {
    explicit PeerConnectionClient(quint16 port) : port(port) {}
    EDSAbstractConnection* mpAddConnection(QString descriptor, QString) override
    {
        return new EDSNetworkConnection(QStringLiteral("127.0.0.1"), port, descriptor);
    }
    quint16 port;
};

template <typename Record>
class AckingPeerProcess {
    static_assert(std::is_trivially_copyable<Record>::value, "records travel through a pipe");

public:
    using MakeRecord = Record (*)(const unifiedprotocoldataplane::FrameHeader&);

    // Forks the peer (call it after the other children: its pipes are closed on exec) and waits for
    // its port; false if it did not start.
    bool start(const std::string& encryptionKey, const std::string& authenticationKey, MakeRecord makeRecord,
               int argc, char** argv, quint16 port = 0, int ackDelayMs = 0)
    {
        int toPeer[2], fromPeer[2];
        if (pipe2(toPeer, O_CLOEXEC) != 0 || pipe2(fromPeer, O_CLOEXEC) != 0)
            return false;
        m_pid = fork();
        if (m_pid == 0) {
            close(toPeer[1]);
            close(fromPeer[0]);
            run(toPeer[0], fromPeer[1], encryptionKey, authenticationKey, makeRecord, argc, argv, port, ackDelayMs);
        }
        close(toPeer[0]);
        close(fromPeer[1]);
        m_toPeer = toPeer[1];
        m_fromPeer = fromPeer[0];
        return read(m_fromPeer, &m_port, sizeof m_port) == sizeof m_port && m_port != 0;
    }

    quint16 port() const { return m_port; }

    // Ends the peer and returns what it received.
    std::vector<Record> stop()
    {
        close(m_toPeer);
        uint64_t count = 0;
        std::vector<Record> received;
        if (read(m_fromPeer, &count, sizeof count) == sizeof count) {
            received.resize(count);
            for (auto& r : received)
                if (read(m_fromPeer, &r, sizeof r) != sizeof r)
                    break;
        }
        close(m_fromPeer);
        waitpid(m_pid, nullptr, 0);
        return received;
    }

private:
    struct Peer : unifiedprotocoldataplane::EventListener {
        void videoFrameEvent(const unifiedprotocoldataplane::FrameHeader& h, const uint8_t*, uint32_t) override
        {
            received.push_back(makeRecord(h));
            const unifiedprotocoldataplane::FrameAck ack{h.value2, 0, 0, 0, 0};
            if (ackDelayMs <= 0) {
                stream->sendAck(ack);
                return;
            }
            QTimer::singleShot(ackDelayMs, [this, ack] {
                if (stream)
                    stream->sendAck(ack);
            });
        }
        int ackDelayMs = 0;
        MakeRecord makeRecord = nullptr;
        MyPlatform platform;
        std::unique_ptr<unifiedprotocoldataplane::DataPlaneServer> stream;
        std::vector<Record> received;
    };

    // The child: serves until `in` closes, then reports the records through `out`.
    [[noreturn]] static void run(int in, int out, const std::string& encryptionKey,
                                 const std::string& authenticationKey, MakeRecord makeRecord, int argc, char** argv,
                                 quint16 listenPort, int ackDelayMs)
    {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        QCoreApplication app(argc, argv);
        QTcpServer server;
        server.listen(QHostAddress(QHostAddress::LocalHost), listenPort);
        const quint16 port = server.serverPort();
        if (write(out, &port, sizeof port) != sizeof port)
            _exit(1);
        Peer peer;
        peer.makeRecord = makeRecord;
        peer.ackDelayMs = ackDelayMs;
        QObject::connect(&server, &QTcpServer::newConnection, [&] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                auto* connection = new EDSNetworkConnection(socket);
                QObject::connect(connection, &EDSNetworkConnection::sgDescriptorReceived,
                                 [&peer, connection, &encryptionKey, &authenticationKey](QString) {
                                     peer.stream = unifiedprotocoldataplane::createDataPlaneServer(&peer.platform);
                                     peer.stream->setEventListener(&peer);
                                     peer.stream->setKeys(encryptionKey, authenticationKey);
                                     peer.stream->setNonceRange(1u << 20, 1u << 24);
                                     peer.stream->setChannel(std::unique_ptr<unifiedprotocol::Channel>(
                                         new EDSAbstractConnectionChannel(connection, false)));
                                 });
                connection->mpWaitForDescriptor();
            }
        });
        QSocketNotifier closed(in, QSocketNotifier::Read);
        QObject::connect(&closed, &QSocketNotifier::activated, &app, &QCoreApplication::quit);
        app.exec();
        const uint64_t n = peer.received.size();
        if (write(out, &n, sizeof n) != sizeof n)
            _exit(1);
        for (const auto& r : peer.received)
            if (write(out, &r, sizeof r) != sizeof r)
                _exit(1);
        _exit(0);
    }

    pid_t m_pid = -1;
    int m_toPeer = -1;
    int m_fromPeer = -1;
    quint16 m_port = 0;
};

} // namespace benchsupport
