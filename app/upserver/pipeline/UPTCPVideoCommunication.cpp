/*
 * Sends encoded frames and holds each sent item until the receiver acknowledges it, which limits
 * how many pool items can be in flight. After a drop, frames are held back until a key frame
 * comes, since the others build on earlier pictures. Acknowledgements take items off the front of
 * the outstanding list, oldest first. The list and the warning count are guarded by their own
 * mutex, which is taken before the base's queue mutex where both are needed.
 */
#include "upserver/pipeline/UPTCPVideoCommunication.h"

#include "upserver/pipeline/UPScreenGrabberData.h"

#include <unifiedprotocoldataplane/DataPlaneClient.h>
#include <unifiedprotocoldataplane/FrameAck.h>
#include <unifiedprotocoldataplane/FrameHeader.h>

#include <lol/lol.h>

#include <QString>

namespace {
const QString kAckOwner = QStringLiteral("ACK_WAITER");
constexpr int64_t kRateWindowNs = 10000000000LL;
} // namespace

UPTCPVideoCommunication::~UPTCPVideoCommunication()
{
    std::lock_guard<std::mutex> lock(mvAckMutex);
    mvOutstanding.clear();
}

void UPTCPVideoCommunication::clearQueue()
{
    // Declared before the lock and so destroyed after it: the items are let go once the mutex is
    // free.
    std::deque<EDSScreenGrabberDataWrapper> dropped;
    std::lock_guard<std::mutex> lock(mvAckMutex);
    // This nests the queue mutex inside the acknowledgement mutex. The base's drain loop frees the
    // queue mutex before it calls writeData(item), so the two are not taken in the opposite order
    // there.
    UPTCPCommunication::clearQueue();
    dropped.swap(mvOutstanding);
    // A new connection starts with a full allowance of warnings.
    mvWarnings = 0;
}

int UPTCPVideoCommunication::outstandingCount()
{
    std::lock_guard<std::mutex> lock(mvAckMutex);
    return int(mvOutstanding.size());
}

bool UPTCPVideoCommunication::writeData(UPData* item)
{
    auto* data = dynamic_cast<UPScreenGrabberData*>(item);
    if (!data) {
        LOL_WARNING << "[UPTCPVideoCommunication::writeData] Data is empty.";
        return false;
    }
    const auto start = std::chrono::steady_clock::now();
    bool sent = false;
    // An item without an encoded frame has nothing to send and never opens the key-frame gate.
    if (data->payloadSize > 0 && data->encodedSize > 0 && (!mvWaitingForKeyFrame.load() || data->keyFrame)) {
        // The gate stays open until the next disconnect. If frames 7 and 8 are not key frames and
        // 9 is, a gate closed before 7 skips both, then lets 9 and 10 through.
        mvWaitingForKeyFrame.store(false);
        if (mvWindowBytes == 0)
            mvWindowStart = start;
        unifiedprotocoldataplane::FrameHeader header;
        header.word1 = data->header.version;
        header.word2 = data->header.frameType;
        header.word3 = data->header.width;
        header.word4 = data->header.height;
        header.value1 = data->header.timestamp;
        header.value2 = data->header.frameNumber;
        header.dataLength = uint32_t(data->payloadSize);
        data->stages.writeStart = UPFrameStages::now();
        sent = client() && client()->sendFrame(header, data->payload, uint32_t(data->payloadSize));
        if (sent) {
            data->stages.written = UPFrameStages::now();
            UPFrameTimeline::report(data->header.frameNumber, data->stages);
            // Called before the mutex is taken, so a slot run directly by sgFrameSent may call
            // outstandingCount() or clearQueue() without locking it twice.
            frameWritten();
            std::lock_guard<std::mutex> lock(mvAckMutex);
            // This entry keeps the item from being reused by the pool until its acknowledgement, a
            // disconnect or clearQueue() removes it.
            mvOutstanding.emplace_back(kAckOwner, data);
            mvWindowBytes += data->payloadSize;
            const auto now = std::chrono::steady_clock::now();
            const int64_t elapsedNs = std::chrono::duration_cast<std::chrono::nanoseconds>(now - mvWindowStart).count();
            if (elapsedNs > kRateWindowNs) {
                const double seconds = double(elapsedNs) / 1e9;
                lol::logf(lol::Debug, "[UPTCPVideoCommunication] Average video transmit in last %lld second: %.2f MBPS",
                          static_cast<long long>(elapsedNs / 1000000000LL),
                          double(mvWindowBytes) * 8.0 / seconds / 1048576.0);
                mvWindowBytes = 0;
            }
        } else {
            // A refused frame is never acknowledged: it must not hold a slot of the window.
            LOL_DEBUG << "[UPTCPVideoCommunication::writeData] Frame " << data->header.frameNumber << " not sent.";
        }
    }
    // Set for skipped items too, which then show a duration near zero and not that of an earlier
    // send.
    data->sendDuration =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    return sent;
}

void UPTCPVideoCommunication::videoAckEvent(const unifiedprotocoldataplane::FrameAck& ack)
{
    const uint32_t acknowledged = ack.frameNumber;
    std::deque<EDSScreenGrabberDataWrapper> released;
    std::lock_guard<std::mutex> lock(mvAckMutex);
    // An acknowledgement also covers the frames before it: with 5, 6 and 7 outstanding, number 7
    // releases all three. With only 5 and 6 outstanding, number 9 releases both and ends at the
    // empty list.
    for (;;) {
        if (mvOutstanding.empty()) {
            // All the messages here share one allowance, so a receiver out of step can't flood the
            // log.
            if (mvWarnings < kMaxAckWarnings) {
                LOL_WARNING << "[UPTCPVideoCommunication::videoAckEvent] Received ack but there are no outstanding frames.";
                ++mvWarnings;
            }
            return;
        }
        auto* oldest = dynamic_cast<UPScreenGrabberData*>(mvOutstanding.front().data());
        // An entry without a screen item counts as 0, so any higher acknowledgement passes over
        // it.
        const uint32_t oldestNumber = oldest ? oldest->frameNumber : 0;
        released.push_back(std::move(mvOutstanding.front()));
        mvOutstanding.pop_front();
        if (oldestNumber == acknowledged)
            return;
        if (oldestNumber < acknowledged) {
            if (mvWarnings < kMaxAckWarnings) {
                LOL_WARNING << "[UPTCPVideoCommunication::videoAckEvent] We got already an ACK nr " << acknowledged
                            << " while oldest item in header queue is still nr " << oldestNumber;
                ++mvWarnings;
            }
            continue;
        }
        if (mvWarnings < kMaxAckWarnings) {
            LOL_DEBUG << "[UPTCPVideoCommunication::videoAckEvent] We still got an ACK nr " << acknowledged
                      << " while oldest item in header queue is already nr " << oldestNumber;
            ++mvWarnings;
        }
        return;
    }
}

void UPTCPVideoCommunication::disconnectedEvent(std::string reason)
{
    // Closed first, so that whatever is written next must begin with a key frame.
    mvWaitingForKeyFrame.store(true);
    {
        std::deque<EDSScreenGrabberDataWrapper> dropped;
        std::lock_guard<std::mutex> lock(mvAckMutex);
        // Acknowledgements for these frames won't come over the next connection, so their items
        // are freed now, before the base tells its listeners of the drop.
        dropped.swap(mvOutstanding);
    }
    UPTCPCommunication::disconnectedEvent(std::move(reason));
}
