/*
 * Gives a streaming test a real TCP endpoint inside its own process. The client class sends
 * outgoing connections to the peer's port, and the peer accepts the socket, waits for a descriptor
 * and only then builds a stream for it. One stream exists at a time, and a running connection
 * number ties each recorded frame to its stream. Accepting and descriptor handling depend on the
 * event loop, so a test has to wait with waitUntil instead of blocking.
 */
#pragma once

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
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace streamtest {

// The bytes step by 7 from the seed, modulo 256, so equal arguments give equal keys: seed 11
// starts 11, 18, 25.
inline std::string base64Key(int bytes, int seed)
{
    std::vector<uint8_t> raw(static_cast<size_t>(bytes));
    for (int i = 0; i < bytes; ++i)
        raw[size_t(i)] = uint8_t(seed + 7 * i);
    std::string text;
    unifiedprotocoldataplane::createBase64()->encode(raw, text);
    return text;
}

// The condition runs many times and once more after the timeout, so it must be cheap and free of
// side effects; a success in the last round still counts.
inline bool waitUntil(const std::function<bool()>& done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return done();
}

// Connections to the peer's port (0-allocated), whatever port the caller names.
class LoopbackConnectionClient : public EDSConnectionClient {
public:
    explicit LoopbackConnectionClient(quint16 port) : port(port) {}
    EDSAbstractConnection* mpAddConnection(QString descriptor, QString address) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Keeps the address that was asked for, since the connection below ignores it.
        requests.emplace_back(descriptor, address);
        return new EDSNetworkConnection(QStringLiteral("127.0.0.1"), port, descriptor);
    }
    quint16 port;
    std::mutex mutex;
    std::vector<std::pair<QString, QString>> requests;
};

// The Base Unit's data-plane half on 127.0.0.1: takes the descriptor, runs the encrypted stream
// and records every video frame; acknowledges each one unless told to withhold. Test thread only.
class DataPlanePeer : public unifiedprotocoldataplane::EventListener {
public:
    struct Frame {
        unifiedprotocoldataplane::FrameHeader header;
        std::vector<uint8_t> data;
        int connection;
        qint64 atMs;
    };

    DataPlanePeer()
    {
        clock.start();
        // Port 0 lets the system pick a free port, which port() then reports.
        server.listen(QHostAddress(QHostAddress::LocalHost), 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] { accept(); });
    }
    // Members die in reverse order, frames before stream, so the stream is ended first while its
    // callbacks still have a live vector to write to.
    ~DataPlanePeer() override { stream.reset(); }

    quint16 port() const { return server.serverPort(); }
    void accept()
    {
        // One signal may stand for several waiting sockets, so the queue is emptied.
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            auto* connection = new EDSNetworkConnection(socket);
            QObject::connect(connection, &EDSNetworkConnection::sgDescriptorReceived, [this, connection](QString d) {
                descriptors.push_back(d);
                // Ends the old stream before the new one is created; assignment alone would
                // destroy it only afterwards.
                stream.reset();
                stream = unifiedprotocoldataplane::createDataPlaneServer(&platform);
                stream->setEventListener(this);
                stream->setKeys(encryptionKey, authenticationKey);
                stream->setNonceRange(1u << 20, 1u << 24);
                // Raised before the channel is attached, so the first stream's frames carry number
                // 1.
                ++connections;
                connectionTimes.push_back(clock.elapsed());
                // Attached last, when listener, keys and nonce range are already in place for the
                // first bytes.
                stream->setChannel(
                    std::unique_ptr<unifiedprotocol::Channel>(new EDSAbstractConnectionChannel(connection, false)));
            });
            connection->mpWaitForDescriptor();
        }
    }
    // Only the stream ends; the server keeps listening, so a client can connect again.
    void drop()
    {
        stream.reset();
        dropTimes.push_back(clock.elapsed());
    }
    void ack(uint32_t frameNumber)
    {
        if (stream)
            stream->sendAck(unifiedprotocoldataplane::FrameAck{frameNumber, 0, 0, 0, 0});
    }
    void videoFrameEvent(const unifiedprotocoldataplane::FrameHeader& header, const uint8_t* data,
                         uint32_t length) override
    {
        frames.push_back(Frame{header, std::vector<uint8_t>(data, data + length), connections, clock.elapsed()});
        // The frame is recorded even when this is off, and a test can then call ack itself with
        // the header's value2.
        if (acknowledge)
            ack(header.value2);
    }
    // Joins the payloads of all connections in order of arrival, without headers.
    std::string h264() const
    {
        std::string all;
        for (const Frame& f : frames)
            all.append(reinterpret_cast<const char*>(f.data.data()), f.data.size());
        return all;
    }

    // Both keys are read when a descriptor arrives, so a change affects only the next stream.
    std::string encryptionKey = base64Key(32, 11);
    std::string authenticationKey = base64Key(16, 12);
    // Declared before stream, which holds a pointer to it, and so destroyed after it.
    MyPlatform platform;
    QTcpServer server;
    std::unique_ptr<unifiedprotocoldataplane::DataPlaneServer> stream;
    std::vector<QString> descriptors;
    std::vector<Frame> frames;
    std::vector<qint64> connectionTimes;
    std::vector<qint64> dropTimes;
    int connections = 0;
    bool acknowledge = true;
    QElapsedTimer clock;
};

} // namespace streamtest
