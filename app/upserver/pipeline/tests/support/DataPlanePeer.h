/*
 * Plays the server end of a data plane inside a test's own event loop. A TCP listener wraps each
 * accepted socket in a connection, and the arrival of its descriptor starts a new server stream
 * over a recording channel, replacing the previous stream. The channel logs message types as bytes
 * pass through, while the stream calls back into the peer, which stores frames, media and times,
 * stamped from one shared clock. Nothing advances unless events are processed, so tests wait with
 * the pumping helpers here.
 */
#pragma once

// A scripted Base Unit data plane on loopback (port 0) for the output and stream tests: accepts
// the connection with its descriptor, runs the data-plane server with the test keys, records
// frames and media messages, and acknowledges frames when the test says so (or every frame).
// Runs on the test's thread.
#include "connection/EDSAbstractConnectionChannel.h"
#include "connection/EDSConnectionClient.h"
#include "connection/EDSNetworkConnection.h"
#include "connection/MyPlatform.h"

#include <testsupport/ForwardingChannel.h>

#include <unifiedprotocoldataplane/Base64.h>
#include <unifiedprotocoldataplane/DataPlaneFactories.h>
#include <unifiedprotocoldataplane/DataPlaneServer.h>
#include <unifiedprotocoldataplane/EncryptionFactories.h>
#include <unifiedprotocoldataplane/EventListener.h>
#include <unifiedprotocoldataplane/FrameAck.h>
#include <unifiedprotocoldataplane/FrameHeader.h>
#include <unifiedprotocoldataplane/MediaHeader.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pipelinetest {

// Builds a repeatable key: byte i is seed + 7 * i modulo 256, so seed 12 gives 12, 19, 26 and so
// on, before encoding.
inline std::string base64Key(int bytes, int seed)
{
    std::vector<uint8_t> raw(static_cast<size_t>(bytes));
    for (int i = 0; i < bytes; ++i)
        raw[size_t(i)] = uint8_t(seed + 7 * i);
    std::string text;
    unifiedprotocoldataplane::createBase64()->encode(raw, text);
    return text;
}

// Tests the condition before pumping, so one that already holds returns without processing events.
// The limit is checked only between passes and can be overrun slightly.
inline bool waitUntil(const std::function<bool()>& done, int ms = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    // Asked once more, so a condition met during the last pass still counts; it must therefore
    // bear repeated calls.
    return done();
}

inline void spin(int ms)
{
    waitUntil([] { return false; }, ms);
}

// Connections to the peer's port, whatever port the caller names; records what it was asked for.
class LoopbackConnectionClient : public EDSConnectionClient {
public:
    explicit LoopbackConnectionClient(quint16 port) : port(port) {}
    // The requested address is only recorded; the connection goes to loopback. The lock covers
    // this list and attempts(), but not a test that reads requests directly.
    EDSAbstractConnection* mpAddConnection(QString descriptor, QString address) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        requests.emplace_back(descriptor, address);
        return new EDSNetworkConnection(QStringLiteral("127.0.0.1"), port, descriptor);
    }
    size_t attempts()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return requests.size();
    }
    quint16 port;
    std::mutex mutex;
    std::vector<std::pair<QString, QString>> requests;
};

// Hands the stream the connection's bytes and notes the type and arrival time (on `clock`) of every
// message the client sends; the 6-byte prefix (length, type) travels in the clear.
class RecordingChannel : public testsupport::ForwardingChannel {
public:
    // Clock and message list are held by reference and must outlive the channel.
    RecordingChannel(unifiedprotocol::Channel* inner, const QElapsedTimer& clock,
                     std::vector<std::pair<uint16_t, qint64>>& messages)
        : ForwardingChannel(inner), mClock(clock), mMessages(messages)
    {
    }
    int read(char* data, int size) override
    {
        const int n = m_inner->read(data, size);
        // A zero or negative result notes nothing and is returned unchanged.
        for (int i = 0; i < n; ++i)
            note(uint8_t(data[i]));
        return n;
    }

private:
    // Works byte by byte and keeps its state between reads, because a prefix or body may be split
    // across them. The first byte seen must begin a message, or every later type is misread.
    void note(uint8_t byte)
    {
        if (mSkip > 0) {
            --mSkip;
            return;
        }
        mPrefix[mPrefixBytes++] = byte;
        if (mPrefixBytes < 6)
            return;
        mPrefixBytes = 0;
        const uint32_t length = uint32_t(mPrefix[0]) << 24 | uint32_t(mPrefix[1]) << 16 | uint32_t(mPrefix[2]) << 8 | mPrefix[3];
        mMessages.emplace_back(uint16_t(mPrefix[4] << 8 | mPrefix[5]), mClock.elapsed());
        // The length includes the two type bytes already consumed: 10 leaves 8 to skip. Below 2
        // the unsigned subtraction would wrap to a huge skip.
        mSkip = length >= 2 ? length - 2 : 0;
    }

    const QElapsedTimer& mClock;
    std::vector<std::pair<uint16_t, qint64>>& mMessages;
    uint8_t mPrefix[6] = {};
    int mPrefixBytes = 0;
    uint64_t mSkip = 0;
};

// The Base Unit's side of the data plane, scripted by the test.
class DataPlanePeer : public unifiedprotocoldataplane::EventListener {
public:
    enum class Acks { OnRequest, EveryFrame };

    struct Frame {
        unifiedprotocoldataplane::FrameHeader header;
        std::vector<uint8_t> data;
        // Counts from 1, as start() increments the counter before the channel is attached.
        int connection;
        qint64 atMs; // on `clock`
    };

    explicit DataPlanePeer(Acks acks = Acks::OnRequest) : acknowledge(acks == Acks::EveryFrame)
    {
        clock.start();
        server.listen(QHostAddress(QHostAddress::LocalHost), 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] { accept(); });
    }
    // Ends the stream while the clock and message list its channel refers to still exist; both are
    // declared after it and would otherwise be destroyed first.
    ~DataPlanePeer() override { stream.reset(); }

    quint16 port() const { return server.serverPort(); }
    void accept()
    {
        // Drains every pending socket, since several may be queued by the time this runs.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            auto* connection = new EDSNetworkConnection(socket);
            // Connected before the wait begins, so a descriptor reported at once is not missed.
            QObject::connect(connection, &EDSNetworkConnection::sgDescriptorReceived, [this, connection](QString d) {
                descriptors.push_back(d);
                start(connection);
            });
            connection->mpWaitForDescriptor();
        }
    }
    void start(EDSNetworkConnection* connection)
    {
        // Destroys the old stream before the new one is created; assignment alone would let them
        // overlap.
        stream.reset();
        stream = unifiedprotocoldataplane::createDataPlaneServer(&platform);
        stream->setEventListener(this);
        stream->setKeys(encryptionKey, authenticationKey);
        stream->setNonceRange(1u << 20, 1u << 24);
        ++connections;
        connectionTimes.push_back(clock.elapsed());
        // Attached last, when listener, keys and nonce range are set and the connection is
        // counted.
        stream->setChannel(std::make_unique<RecordingChannel>(new EDSAbstractConnectionChannel(connection, false), clock,
                                                              clientMessages));
    }
    // Drops the current connection (the client reconnects).
    void drop()
    {
        // The listener stays open, so a reconnect passes through accept() again, and earlier
        // records are kept. Not for use inside a stream callback, which would destroy the stream
        // while it is still running.
        stream.reset();
        dropTimes.push_back(clock.elapsed());
    }
    void ack(uint32_t frameNumber)
    {
        // Between a drop and the next start there is no stream, and the acknowledgement is
        // skipped.
        if (stream)
            stream->sendAck(unifiedprotocoldataplane::FrameAck{frameNumber, 0, 0, 0, 0});
    }

    void connectedEvent() override
    {
        // Can lag behind connections, which already counts a stream when it is started.
        ++connected;
        connectedTimes.push_back(clock.elapsed());
    }
    void videoFrameEvent(const unifiedprotocoldataplane::FrameHeader& header, const uint8_t* data,
                         uint32_t length) override
    {
        // Copies the payload, so the record does not depend on the caller's buffer.
        frames.push_back(Frame{header, std::vector<uint8_t>(data, data + length), connections, clock.elapsed()});
        if (acknowledge)
            ack(header.value2);
    }
    void mediaDataEvent(const unifiedprotocoldataplane::MediaHeader& header, const uint8_t* data,
                        uint32_t length) override
    {
        media.emplace_back(header, std::vector<uint8_t>(data, data + length));
    }
    // The received video payloads, one after another (an H.264 elementary stream).
    std::string h264() const
    {
        std::string all;
        // Joins frames from all connections in arrival order, with no mark where a reconnect
        // happened.
        for (const Frame& f : frames)
            all.append(reinterpret_cast<const char*>(f.data.data()), f.data.size());
        return all;
    }

    std::string encryptionKey = base64Key(32, 11);
    std::string authenticationKey = base64Key(16, 12);
    MyPlatform platform;
    QTcpServer server;
    std::unique_ptr<unifiedprotocoldataplane::DataPlaneServer> stream;
    std::vector<QString> descriptors;
    std::vector<Frame> frames;
    std::vector<std::pair<unifiedprotocoldataplane::MediaHeader, std::vector<uint8_t>>> media;
    std::vector<qint64> connectionTimes;
    std::vector<qint64> dropTimes;
    std::vector<qint64> connectedTimes;                        // encryption on
    std::vector<std::pair<uint16_t, qint64>> clientMessages; // type, arrival; every connection
    int connections = 0;
    int connected = 0;
    bool acknowledge;
    QElapsedTimer clock;
};

} // namespace pipelinetest
