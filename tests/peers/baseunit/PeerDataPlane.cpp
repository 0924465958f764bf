/*
 * Accepts data connections and sorts them by the ending of their descriptor into content view,
 * audio, second video and main video, the last taking whatever matches none of the others. Each
 * kind runs on a stream of its own, built with the same keys; listener objects route the audio and
 * second-video events back here, while the main stream reports to this object directly. Arriving
 * payloads are written to the kind's file if one is open, recorded with their header values, and
 * for video acknowledged. The scripted accept answers replace only the main video stream.
 */
#include "PeerDataPlane.h"

#include "PeerContentViewSender.h"

#include "connection/EDSAbstractConnectionChannel.h"
#include "connection/EDSNetworkConnection.h"
#include "connection/MyPlatform.h"

#include <QElapsedTimer>
#include <QTcpSocket>

#include <cstdio>

#include <unifiedprotocoldataplane/DataPlaneFactories.h>
#include <unifiedprotocoldataplane/DataPlaneServer.h>
#include <unifiedprotocoldataplane/FrameAck.h>
#include <unifiedprotocoldataplane/FrameHeader.h>
#include <unifiedprotocoldataplane/MediaHeader.h>


namespace baseunitpeer {

// The audio stream's events, handed to the data plane that owns it.
class PeerDataPlane::AudioListener : public unifiedprotocoldataplane::EventListener {
public:
    explicit AudioListener(PeerDataPlane* owner) : m_owner(owner) {}
    void mediaDataEvent(const unifiedprotocoldataplane::MediaHeader& header, const uint8_t* data,
                        uint32_t length) override
    {
        m_owner->onAudio(header, data, length);
    }

private:
    PeerDataPlane* m_owner;
};

// The second video stream's events.
class PeerDataPlane::SecondVideoListener : public unifiedprotocoldataplane::EventListener {
public:
    explicit SecondVideoListener(PeerDataPlane* owner) : m_owner(owner) {}
    void videoFrameEvent(const unifiedprotocoldataplane::FrameHeader& header, const uint8_t* data,
                         uint32_t length) override
    {
        m_owner->onSecondVideo(header, data, length);
    }
    // Filed under the number of the latest second connection. Because this is a set, two reports
    // for connection 1 still count as one loss.
    void disconnectedEvent(std::string) override { m_owner->m_secondLost.insert(m_owner->m_secondConnections); }

private:
    PeerDataPlane* m_owner;
};

// The content view takes its keys from the members, since the parameters have been moved from by
// then. This relies on both keys being declared before m_contentView. An empty output name leaves
// the file closed, and frames are then recorded but not written.
PeerDataPlane::PeerDataPlane(std::string encryptionKey, std::string authenticationKey, QString outputFile)
    : m_encryptionKey(std::move(encryptionKey)),
      m_authenticationKey(std::move(authenticationKey)),
      m_output(outputFile),
      m_platform(std::make_unique<MyPlatform>()),
      m_audioListener(std::make_unique<AudioListener>(this)),
      m_secondListener(std::make_unique<SecondVideoListener>(this)),
      m_contentView(std::make_unique<PeerContentViewSender>(m_encryptionKey, m_authenticationKey))
{
    if (!outputFile.isEmpty())
        m_output.open(QIODevice::WriteOnly | QIODevice::Truncate);
    connect(&m_server, &QTcpServer::newConnection, this, &PeerDataPlane::accept);
}

PeerDataPlane::~PeerDataPlane()
{
    // The streams go before the members their events touch. m_secondLost, for one, is declared
    // after m_secondStream and would otherwise be destroyed ahead of it, while a disconnect could
    // still want to insert into it.
    m_stream.reset();
    m_secondStream.reset();
    m_contentView.reset();
    m_audioStream.reset();
    // These connections were never handed to a channel, so nothing else deletes them.
    for (EDSNetworkConnection* connection : m_scripted)
        delete connection;
}

void PeerDataPlane::setAudioOutputFile(const QString& file)
{
    // QFile does not take a new name while it is open, so the previous file is closed first.
    m_audioOutput.close();
    m_audioOutput.setFileName(file);
    m_audioOutput.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void PeerDataPlane::onAudio(const unifiedprotocoldataplane::MediaHeader& header, const uint8_t* data, uint32_t length)
{
    if (m_audioOutput.isOpen()) {
        m_audioOutput.write(reinterpret_cast<const char*>(data), qint64(length));
        // Flushed after each message, so the file can be read while the stream is still running.
        m_audioOutput.flush();
    }
    // The header's generic fields are mapped by position to timestamp, sample rate, channels, bits
    // per sample and the last marker; bytes[2] is not kept.
    m_audioRecords.push_back(
        AudioRecord{header.value64, header.value2, header.bytes[0], header.bytes[1], header.bytes[3], length});
    emit audioReceived(int(m_audioRecords.size()));
}

void PeerDataPlane::setSecondVideoOutputFile(const QString& file)
{
    m_secondOutput.close();
    m_secondOutput.setFileName(file);
    m_secondOutput.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void PeerDataPlane::onSecondVideo(const unifiedprotocoldataplane::FrameHeader& header, const uint8_t* data,
                                  uint32_t length)
{
    if (m_secondOutput.isOpen()) {
        m_secondOutput.write(reinterpret_cast<const char*>(data), qint64(length));
        m_secondOutput.flush();
    }
    // The timer is started only to read the clock: its start point, in milliseconds since the
    // clock's reference, is the arrival time. Records of both video streams can therefore be
    // compared with each other.
    QElapsedTimer now;
    now.start();
    m_secondRecords.push_back(FrameRecord{header.word2, header.word3, header.word4, header.value2, m_secondConnections,
                                          length, now.msecsSinceReference()});
    // The second stream is acknowledged with the frame's own number even when random
    // acknowledgements are on.
    if (m_acknowledging && m_secondStream)
        m_secondStream->sendAck(unifiedprotocoldataplane::FrameAck{header.value2, 0, 0, 0, 0});
}

bool PeerDataPlane::listen(const QHostAddress& address, quint16 port)
{
    return m_server.listen(address, port);
}

void PeerDataPlane::accept()
{
    // One newConnection signal may find several sockets waiting, so the queue is emptied each
    // time.
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        auto* connection = new EDSNetworkConnection(socket);
        const int made = ++m_made;
        // Whether a video connection made as `made` is the newest of its kind; a stale one is closed.
        const auto newest = [connection, made](int& current) {
            // Say A is made as 1 and B as 2, and B's descriptor is read first: current becomes 2,
            // and A, arriving later with 1, is turned away instead of replacing B.
            if (made < current) {
                // This runs inside the connection's own signal, so deletion has to wait for the
                // event loop.
                connection->deleteLater();
                return false;
            }
            current = made;
            return true;
        };
        connect(connection, &EDSNetworkConnection::sgDescriptorReceived, this, [this, connection, newest](QString descriptor) {
            // Checked before the descriptor is stored, so localview connections show up in the
            // content view's list and not in this one.
            if (descriptor.endsWith(QLatin1String("/1/1/localview"))) {
                m_contentView->adopt(connection, descriptor);
                return;
            }
            m_descriptors.push_back(descriptor);
            if (descriptor.endsWith(QLatin1String("/audio"))) {
                m_audioStream = unifiedprotocoldataplane::createDataPlaneServer(m_platform.get());
                m_audioStream->setEventListener(m_audioListener.get());
                m_audioStream->setKeys(m_encryptionKey, m_authenticationKey);
                m_audioStream->setNonceRange(1u << 20, 1u << 24);
                ++m_audioConnections;
                m_audioStream->setChannel(
                    std::unique_ptr<unifiedprotocol::Channel>(new EDSAbstractConnectionChannel(connection, false)));
                return;
            }
            if (descriptor.endsWith(QLatin1String("/1/2/video"))) {
                if (!newest(m_secondMade))
                    return;
                // The assignment destroys the previous stream before the counter below moves on,
                // so a disconnect reported during that destruction is still filed under the old
                // connection's number.
                m_secondStream = unifiedprotocoldataplane::createDataPlaneServer(m_platform.get());
                m_secondStream->setEventListener(m_secondListener.get());
                m_secondStream->setKeys(m_encryptionKey, m_authenticationKey);
                m_secondStream->setNonceRange(1u << 20, 1u << 24);
                ++m_secondConnections;
                m_secondStream->setChannel(
                    std::unique_ptr<unifiedprotocol::Channel>(new EDSAbstractConnectionChannel(connection, false)));
                return;
            }
            if (m_accept != Accept::Real) {
                ++m_connections;
                m_scripted.push_back(connection);
                // u32 length of what follows, u16 type 1, the body: flag and four counters.
                QByteArray accept;
                const auto u32 = [&accept](quint32 v) {
                    for (int shift = 24; shift >= 0; shift -= 8)
                        accept.append(char((v >> shift) & 0xff));
                };
                // The length counts the two type bytes as well. A Short answer has a body of 32,
                // giving a length of 34 (00 00 00 22): one flag byte and 31 filler bytes. A Tiny
                // one has a length of 12, with nine filler bytes after the flag.
                const int body = m_accept == Accept::Short ? 32 : m_accept == Accept::Tiny ? 10 : 33;
                u32(quint32(2 + body));
                accept.append('\0').append('\1');
                accept.append(m_accept == Accept::Unencrypted ? '\0' : '\1');
                accept.append(QByteArray(body - 1, '\7'));
                if (m_accept == Accept::Garbled)
                    accept = QByteArray::fromHex("ffffffff00010203deadbeef");
                if (m_accept == Accept::BadLengths) {
                    // An accept that claims almost 4 GB, then records of 64 kB that never come whole.
                    accept = QByteArray::fromHex("fffffff00001");
                    // Each record announces 65535 bytes but carries 100, so the whole answer is 6
                    // + 16 * 103 = 1654 bytes.
                    for (int i = 0; i < 16; ++i)
                        accept.append(QByteArray::fromHex("01ffff")).append(QByteArray(100, char(i)));
                }
                if (m_accept != Accept::Withhold)
                    connection->mpWrite(accept);
                return;
            }
            if (!newest(m_videoMade))
                return;
            // The old stream is torn down before its successor is created, so the two never exist
            // side by side.
            m_stream.reset();
            m_stream = unifiedprotocoldataplane::createDataPlaneServer(m_platform.get());
            m_stream->setEventListener(this);
            m_stream->setKeys(m_encryptionKey, m_authenticationKey);
            m_stream->setNonceRange(1u << 20, 1u << 24);
            ++m_connections;
            m_videoConnection = connection;
            m_stream->setChannel(
                std::unique_ptr<unifiedprotocol::Channel>(new EDSAbstractConnectionChannel(connection, false)));
        });
        // Called only once the handler above is connected, so the descriptor's signal cannot be
        // missed.
        connection->mpWaitForDescriptor();
    }
}

// Counts down the requested drops: with a count of 2, the next two encrypted connections are
// closed and the third stays open.
void PeerDataPlane::connectedEvent()
{
    std::fprintf(stderr, "data connection %d encrypted\n", m_connections);
    if (m_dropsAfterAccept <= 0)
        return;
    --m_dropsAfterAccept;
    // Not inside the stream's own call: from the event loop, once the accept has been flushed out.
    QMetaObject::invokeMethod(
        this,
        [this, stream = m_stream.get()] {
            // Another connection may have taken over, or dropConnection() may have run, before
            // this queued call gets its turn. The captured pointer is only compared, never
            // followed. A match also means that m_videoConnection still belongs to a live channel.
            if (m_stream.get() != stream)
                return;
            // Pushes the accept message out before the stream, and the connection with it, is
            // destroyed.
            m_videoConnection->mpFlush();
            m_stream.reset();
        },
        Qt::QueuedConnection);
}

void PeerDataPlane::videoFrameEvent(const unifiedprotocoldataplane::FrameHeader& header, const uint8_t* data,
                                    uint32_t length)
{
    if (m_output.isOpen()) {
        m_output.write(reinterpret_cast<const char*>(data), qint64(length));
        m_output.flush();
    }
    QElapsedTimer now;
    now.start();
    m_records.push_back(FrameRecord{header.word2, header.word3, header.word4, header.value2, m_connections, length,
                                    now.msecsSinceReference()});
    ++m_frames;
    if (m_acknowledging && m_randomAcks) {
        // One xorshift step. From a non-zero state it never reaches zero, and the fixed start
        // value makes the sequence of acknowledged numbers the same on every run.
        m_random ^= m_random << 13;
        m_random ^= m_random >> 17;
        m_random ^= m_random << 5;
        acknowledge(m_random);
    } else if (m_acknowledging) {
        acknowledge(header.value2);
    }
    emit frameReceived(m_frames);
}

// Independent of the acknowledging switch, so a test that withholds automatic acknowledgements can
// still send single ones. Without a main stream it does nothing.
void PeerDataPlane::acknowledge(uint32_t frameNumber)
{
    if (m_stream)
        m_stream->sendAck(unifiedprotocoldataplane::FrameAck{frameNumber, 0, 0, 0, 0});
}

void PeerDataPlane::dropConnection()
{
    // Destroying the stream also destroys its channel and the connection that channel owns. Frame
    // records and counters stay, so numbering goes on with the next connection.
    m_stream.reset();
}

} // namespace baseunitpeer
