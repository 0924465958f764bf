#pragma once

#include "upserver/pipeline/UPTCPCommunication.h"

#include <chrono>
#include <deque>

// The video connection: sends encoded frames as type-50 messages, waits for a key frame after
// every connection loss, and keeps each sent item referenced ("ACK_WAITER") until the Base Unit
// acknowledges its frame number. At most 20 acknowledgement messages are logged per connection.
class UPTCPVideoCommunication : public UPTCPCommunication {
    Q_OBJECT
public:
    static constexpr int kMaxAckWarnings = 20;

    using UPTCPCommunication::UPTCPCommunication;
    ~UPTCPVideoCommunication() override;

    // Also empties the outstanding list and the warning counter.
    void clearQueue() override;
    bool writeData(UPData* data) override;
    using UPTCPCommunication::writeData;

    void videoAckEvent(const unifiedprotocoldataplane::FrameAck& ack) override;
    void disconnectedEvent(std::string reason) override;

    int outstandingCount();
    bool waitingForKeyFrame() const { return mvWaitingForKeyFrame.load(); }

private:
    std::atomic<bool> mvWaitingForKeyFrame{true};
    std::mutex mvAckMutex;
    std::deque<EDSScreenGrabberDataWrapper> mvOutstanding;
    int mvWarnings = 0;
    std::chrono::steady_clock::time_point mvWindowStart;
    int64_t mvWindowBytes = 0;
};
