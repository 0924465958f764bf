/*
 * Sends the scripted pictures over an encrypted data-plane stream and holds requests back while no
 * connection is up. send() only raises a counter and flush() works it off, so one path serves both
 * an immediate send and one released later by connectedEvent(). adopt() swaps in a new stream and
 * clears the connected flag, which keeps flush() idle until that stream reports itself connected.
 */
#include "PeerContentViewSender.h"

#include "BaseUnitPeer.h"
#include "PeerCompositor.h"

#include "connection/EDSAbstractConnectionChannel.h"
#include "connection/EDSNetworkConnection.h"
#include "connection/MyPlatform.h"

#include <unifiedprotocoldataplane/DataPlaneFactories.h>
#include <unifiedprotocoldataplane/DataPlaneServer.h>
#include <unifiedprotocoldataplane/FrameHeader.h>

namespace baseunitpeer {

PeerContentViewSender::PeerContentViewSender(std::string encryptionKey, std::string authenticationKey)
    : m_encryptionKey(std::move(encryptionKey)), m_authenticationKey(std::move(authenticationKey)),
      m_platform(std::make_unique<MyPlatform>())
{
}

PeerContentViewSender::~PeerContentViewSender()
{
    // The stream holds this object as its listener and a raw pointer to m_platform, so it goes
    // first, while both are still whole.
    m_stream.reset();
}

void PeerContentViewSender::adopt(EDSNetworkConnection* connection, const QString& descriptor)
{
    m_descriptors.push_back(descriptor);
    m_connected = false;
    m_stream.reset();
    m_stream = unifiedprotocoldataplane::createDataPlaneServer(m_platform.get());
    m_stream->setEventListener(this);
    m_stream->setKeys(m_encryptionKey, m_authenticationKey);
    m_stream->setNonceRange(1u << 22, 1u << 24);
    // The channel goes in last, so listener, keys and nonce range are in place before the stream
    // has a connection to work on.
    m_stream->setChannel(std::unique_ptr<unifiedprotocol::Channel>(new EDSAbstractConnectionChannel(connection, false)));
}

void PeerContentViewSender::connectedEvent()
{
    m_connected = true;
    flush();
}

void PeerContentViewSender::disconnectedEvent(std::string)
{
    m_connected = false;
}

void PeerContentViewSender::send()
{
    ++m_pending;
    flush();
}

void PeerContentViewSender::flush()
{
    if (!m_connected || !m_stream)
        return;
    // Each pending send writes the whole picture set: two pending sends of three pictures use six
    // frame numbers. The numbers run on across connections, and a frame that fails to go out still
    // uses one up but is not counted in m_sent.
    for (; m_pending > 0; --m_pending) {
        for (const QByteArray& frame : m_frames) {
            unifiedprotocoldataplane::FrameHeader header;
            header.word1 = 1;
            header.word2 = 1;
            header.value2 = ++m_frameNumber;
            header.dataLength = uint32_t(frame.size());
            if (m_stream->sendFrame(header, reinterpret_cast<const uint8_t*>(frame.constData()), uint32_t(frame.size())))
                ++m_sent;
        }
    }
}

void PeerContentViewSender::sendOnStart(BaseUnitPeer* peer)
{
    connect(peer, &BaseUnitPeer::changed, this, [this, peer] {
        for (int i = 0; i < peer->sessionCount(); ++i) {
            const PeerCompositor* compositor = peer->session(i)->compositor();
            if (!compositor)
                continue;
            // A compositor met for the first time starts at 0. With one start seen and three
            // recorded, send() runs twice, so a change that adds no start sends nothing.
            size_t& seen = m_startsSeen[compositor];
            for (; seen < compositor->record().contentViewStarts.size(); ++seen)
                send();
        }
    });
}

} // namespace baseunitpeer
