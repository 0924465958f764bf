#pragma once

#include "upserver/nodes/PipelineNode.h"

#include <QObject>
#include <QTimer>

#include <unifiedprotocoldataplane/EventListener.h>

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

class EDSConnectionClient;
namespace unifiedprotocol {
class Platform;
}
namespace unifiedprotocoldataplane {
class DataPlaneClient;
}

namespace upserver {

class VideoFrameH264;

// The last node of a video pipeline: opens the stream's data-plane connection to the Base Unit's
// port 6545 with the stream keys and sends each encoded frame as one type-50 message, taking new
// frames only while fewer than 10 are queued or unacknowledged. After every (re)connection it holds
// frames back until a key frame; when the connection drops it empties its queues and connects
// again a second later, for as long as it lives.
// Threads: connect, writeData, the reconnection timer and the data-plane events run on the thread
// that made the node (its event loop must run), which alone drives the data-plane client; the
// pipeline worker calls processInput and isReadyForInput; startConnect may come from any thread.
// The queues have one mutex each, never held together nor while sending.
class VideoOutputNode : public QObject, public PipelineNode, public unifiedprotocoldataplane::EventListener {
    Q_OBJECT
public:
    // The stream's ear for the data connection coming up (called on the node's thread).
    class OutputListener {
    public:
        virtual ~OutputListener() = default;
        virtual void onConnected() = 0;
    };

    static constexpr int kDataPlanePort = 6545;
    static constexpr int kReconnectDelayMs = 1000;
    static constexpr int kWindow = 10;

    // `platform` and `connectionClient` are not owned and must outlive the node.
    VideoOutputNode(std::weak_ptr<OutputListener> listener, unifiedprotocol::Platform* platform,
                    EDSConnectionClient* connectionClient, const std::string& ip);
    ~VideoOutputNode() override;

    // The first call in the node's life stores the descriptor and keys and connects; later calls are
    // refused (logged), so the first keys stay in force.
    void startConnect(std::string descriptor, std::string encryptionKey, std::string authenticationKey);

    void setListener(std::weak_ptr<PipelineNodeListener> listener) override;
    bool processInput(std::shared_ptr<PipelineData> data) override;
    std::shared_ptr<PipelineData> processOutput() override { return {}; }
    bool isReadyForInput() override;
    bool hasOutput() override { return false; }

    // Called on the node's thread after each frame that went out (statistics).
    using SendObserver = std::function<void(const VideoFrameH264& frame)>;
    void setSendObserver(SendObserver observer) { sendObserver = std::move(observer); }

    bool isConnected() const { return connected.load(); }
    bool isWaitingForKeyFrame() const { return waitingForKeyFrame.load(); }
    int queuedCount();
    int unacknowledgedCount();

    // unifiedprotocoldataplane::EventListener
    void connectedEvent() override;
    void disconnectedEvent(std::string reason) override;
    void videoAckEvent(const unifiedprotocoldataplane::FrameAck& ack) override;

signals:
    void sgConnect();
    void sgWriteData();

public slots:
    void connect();
    void writeData();

private:
    std::shared_ptr<PipelineNodeListener> lockPipelineListener();

    QTimer reconnectTimer;
    unifiedprotocol::Platform* platform;
    EDSConnectionClient* connectionClient;
    std::weak_ptr<OutputListener> outputListener;
    std::mutex listenerMutex;
    std::weak_ptr<PipelineNodeListener> pipelineListener;
    std::unique_ptr<unifiedprotocoldataplane::DataPlaneClient> client;
    std::atomic<bool> sessionStarted{false};
    std::atomic<bool> connected{false};
    std::atomic<bool> waitingForKeyFrame{true};
    const std::string ip;
    std::mutex keysMutex; // descriptor and keys: written once by startConnect, read by connect
    std::string descriptor;
    std::string encryptionKey;
    std::string authenticationKey;
    std::mutex sendMutex;
    std::deque<std::shared_ptr<PipelineData>> sendQueue;
    std::mutex ackMutex;
    std::deque<uint32_t> ackQueue;
    SendObserver sendObserver; // node's thread only
};

} // namespace upserver
