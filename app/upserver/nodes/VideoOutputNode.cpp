#include "upserver/nodes/VideoOutputNode.h"

#include "upserver/nodes/PipelineNodeListener.h"
#include "upserver/nodes/VideoFrameH264.h"

#include "connection/EDSAbstractConnection.h"
#include "connection/EDSAbstractConnectionChannel.h"
#include "connection/EDSConnectionClient.h"

#include <unifiedprotocoldataplane/DataPlaneClient.h>
#include <unifiedprotocoldataplane/DataPlaneFactories.h>
#include <unifiedprotocoldataplane/FrameAck.h>
#include <unifiedprotocoldataplane/FrameHeader.h>

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QThread>

namespace upserver {

VideoOutputNode::VideoOutputNode(std::weak_ptr<OutputListener> listener, unifiedprotocol::Platform* platform,
                                 EDSConnectionClient* connectionClient, const std::string& ip)
    : reconnectTimer(this), platform(platform), connectionClient(connectionClient),
      outputListener(std::move(listener)), ip(ip)
{
    LOL_INFO << "[upserver::VideoOutputNode::VideoOutputNode] createClientDataPlane";
    client = unifiedprotocoldataplane::createDataPlaneClient(platform);
    if (client)
        client->setEventListener(this);
    reconnectTimer.setInterval(kReconnectDelayMs);
    reconnectTimer.setSingleShot(true);
    QObject::connect(&reconnectTimer, &QTimer::timeout, this, &VideoOutputNode::connect);
    QObject::connect(this, &VideoOutputNode::sgConnect, this, &VideoOutputNode::connect, Qt::QueuedConnection);
    QObject::connect(this, &VideoOutputNode::sgWriteData, this, &VideoOutputNode::writeData, Qt::QueuedConnection);
}

VideoOutputNode::~VideoOutputNode()
{
    reconnectTimer.stop();
    {
        std::lock_guard<std::mutex> lock(sendMutex);
        sendQueue.clear();
    }
    {
        std::lock_guard<std::mutex> lock(ackMutex);
        ackQueue.clear();
    }
    client.reset();
}

void VideoOutputNode::startConnect(std::string d, std::string e, std::string a)
{
    LOL_DEBUG << "[upserver::VideoOutputNode::startConnect] sessionID:" << d;
    if (sessionStarted.exchange(true)) {
        LOL_WARNING << "[upserver::VideoOutputNode::startConnect] Avoid to create session again sessionID:" << d;
        return;
    }
    {
        std::lock_guard<std::mutex> lock(keysMutex);
        descriptor = std::move(d);
        encryptionKey = std::move(e);
        authenticationKey = std::move(a);
    }
    emit sgConnect();
}

void VideoOutputNode::connect()
{
    std::string d, e, a;
    {
        std::lock_guard<std::mutex> lock(keysMutex);
        d = descriptor;
        e = encryptionKey;
        a = authenticationKey;
    }
    LOL_DEBUG << "[upserver::VideoOutputNode::connect] Start connect, ip:" << ip << " id:" << d;
    EDSAbstractConnection* connection =
        connectionClient ? connectionClient->mpAddConnection(QString::fromStdString(d),
                                                             QString::fromStdString(ip) +
                                                                 QStringLiteral(":%1").arg(kDataPlanePort))
                         : nullptr;
    if (!client) {
        LOL_ERROR << "[upserver::VideoOutputNode::connect] dataPacketStream is not exist, id:" << d;
        delete connection;
        return;
    }
    if (!connection) {
        // A failed attempt like any other: tried again after the usual delay.
        LOL_WARNING << "[upserver::VideoOutputNode::connect] No connection for id:" << d;
        reconnectTimer.start();
        return;
    }
    connection->moveToThread(QThread::currentThread());
    client->setKeys(e, a);
    // The channel makes the connection its child; the data-plane client owns the channel.
    client->setChannel(std::unique_ptr<unifiedprotocol::Channel>(new EDSAbstractConnectionChannel(connection, true)));
}

void VideoOutputNode::setListener(std::weak_ptr<PipelineNodeListener> listener)
{
    std::lock_guard<std::mutex> lock(listenerMutex);
    pipelineListener = std::move(listener);
}

std::shared_ptr<PipelineNodeListener> VideoOutputNode::lockPipelineListener()
{
    std::lock_guard<std::mutex> lock(listenerMutex);
    return pipelineListener.lock();
}

bool VideoOutputNode::processInput(std::shared_ptr<PipelineData> data)
{
    if (!std::dynamic_pointer_cast<VideoFrameH264>(data)) {
        LOL_ERROR << "[VideoOutputNode::processInput] Incorrect type casting, data is not a VideoFrameH264.";
        return false;
    }
    {
        std::lock_guard<std::mutex> lock(sendMutex);
        sendQueue.push_back(std::move(data));
    }
    emit sgWriteData();
    return true;
}

int VideoOutputNode::queuedCount()
{
    std::lock_guard<std::mutex> lock(sendMutex);
    return int(sendQueue.size());
}

int VideoOutputNode::unacknowledgedCount()
{
    std::lock_guard<std::mutex> lock(ackMutex);
    return int(ackQueue.size());
}

bool VideoOutputNode::isReadyForInput()
{
    const int inNode = queuedCount() + unacknowledgedCount();
    return inNode < kWindow && connected.load();
}

void VideoOutputNode::connectedEvent()
{
    LOL_DEBUG << "[VideoOutputNode::connectedEvent]";
    reconnectTimer.stop();
    connected = true;
    if (std::shared_ptr<OutputListener> listener = outputListener.lock())
        listener->onConnected();
    emit sgWriteData();
}

void VideoOutputNode::disconnectedEvent(std::string)
{
    LOL_DEBUG << "[VideoOutputNode::disconnectedEvent]";
    connected = false;
    waitingForKeyFrame = true;
    std::deque<std::shared_ptr<PipelineData>> dropped;
    {
        std::lock_guard<std::mutex> lock(sendMutex);
        dropped.swap(sendQueue);
    }
    {
        std::lock_guard<std::mutex> lock(ackMutex);
        ackQueue.clear();
    }
    // The event comes from inside the channel's own slot: the channel is closed from the event loop
    // once that slot has returned, and only if no new connection came up meanwhile.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (client && !connected.load())
                client->closeChannel();
        },
        Qt::QueuedConnection);
    reconnectTimer.start();
}

void VideoOutputNode::writeData()
{
    if (!client)
        return;
    for (;;) {
        if (!connected.load())
            return; // what is queued goes after the next connection, a key frame first
        std::shared_ptr<PipelineData> item;
        {
            std::lock_guard<std::mutex> lock(sendMutex);
            if (sendQueue.empty())
                return;
            item = std::move(sendQueue.front());
            sendQueue.pop_front();
        }
        auto frame = std::dynamic_pointer_cast<VideoFrameH264>(item);
        if (!frame) {
            LOL_ERROR << "[upserver::VideoOutputNode::writeData] Incorrect type casting, data is not a EncodedFrame.";
            continue;
        }
        const VideoFrameHeader& h = frame->header();
        if (frame->length() <= 0 || !frame->data()) {
            // Nothing came out of the encoder, or the frame did not fit (the encoder then starts
            // again with a key frame): nothing to send.
            LOL_DEBUG << "[upserver::VideoOutputNode::writeData] Frame " << h.frameNumber << " is empty, not sent.";
            if (auto listener = lockPipelineListener())
                listener->onReadyForInput();
            continue;
        }
        if (waitingForKeyFrame.load()) {
            if (h.frameType != VideoFrameHeader::Key)
                continue;
            LOL_INFO << "[upserver::VideoOutputNode::writeData] Key frme is sending.";
            waitingForKeyFrame = false;
        }
        unifiedprotocoldataplane::FrameHeader wire;
        wire.word1 = h.version;
        wire.word2 = h.frameType;
        wire.word3 = h.width;
        wire.word4 = h.height;
        wire.value1 = h.timestamp;
        wire.value2 = h.frameNumber;
        wire.dataLength = uint32_t(frame->length());
        const bool sent = client->sendFrame(wire, frame->data(), uint32_t(frame->length()));
        if (auto listener = lockPipelineListener())
            listener->onReadyForInput();
        if (sent) {
            {
                std::lock_guard<std::mutex> lock(ackMutex);
                ackQueue.push_back(h.frameNumber);
            }
            if (sendObserver)
                sendObserver(*frame);
        } else {
            // Never acknowledged, so it takes no place in the window.
            LOL_WARNING << "[upserver::VideoOutputNode::writeData] Frame " << h.frameNumber << " not sent.";
        }
    }
}

void VideoOutputNode::videoAckEvent(const unifiedprotocoldataplane::FrameAck& ack)
{
    const uint32_t acknowledged = ack.frameNumber;
    std::lock_guard<std::mutex> lock(ackMutex);
    for (;;) {
        if (ackQueue.empty()) {
            LOL_WARNING << "[VideoOutputNode::videoAckEvent] Received ack but there are no outstanding frames.";
            return;
        }
        const uint32_t oldest = ackQueue.front();
        if (oldest == acknowledged) {
            ackQueue.pop_front();
            return;
        }
        if (oldest > acknowledged) {
            LOL_DEBUG << "[VideoOutputNode::videoAckEvent] We still got an ACK nr " << acknowledged
                      << " while oldest item in header queue is already nr " << oldest;
            return;
        }
        LOL_WARNING << "[VideoOutputNode::videoAckEvent] We got already an ACK nr " << acknowledged
                    << " while oldest item in header queue is still nr " << oldest;
        ackQueue.pop_front();
    }
}

} // namespace upserver
