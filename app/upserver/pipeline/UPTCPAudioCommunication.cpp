/*
 * Sends each audio item as one media message, copying its header fields into the data plane's
 * record and passing the payload along. It also keeps a byte count and start time from which it
 * logs an average rate about every ten seconds.
 */
#include "upserver/pipeline/UPTCPAudioCommunication.h"

#include "upserver/pipeline/UPAudioGrabberData.h"

#include <unifiedprotocoldataplane/DataPlaneClient.h>
#include <unifiedprotocoldataplane/MediaHeader.h>

#include <lol/lol.h>

namespace {
constexpr int64_t kRateWindowNs = 10000000000LL;
}

bool UPTCPAudioCommunication::writeData(UPData* item)
{
    auto* data = dynamic_cast<UPAudioGrabberData*>(item);
    if (!data) {
        LOL_WARNING << "[UPTCPAudioCommunication::writeData] Data is empty.";
        return false;
    }
    const auto now = std::chrono::steady_clock::now();
    // A zero count means a new rate window, which starts with this item.
    if (mvWindowBytes == 0)
        mvWindowStart = now;
    const UPAudioGrabberData::AudioHeader& h = data->audioHeader;
    unifiedprotocoldataplane::MediaHeader header;
    header.value1 = h.headerWord;
    header.byte1 = h.headerByte1;
    header.byte2 = h.headerByte2;
    header.value64 = h.timestamp;
    header.value2 = h.sampleRate;
    header.bytes[0] = h.channelCount;
    header.bytes[1] = h.bitsPerSample;
    header.bytes[2] = h.headerByte3;
    header.bytes[3] = h.lastByte;
    // A missing payload or negative size becomes 0; a plain cast would turn -1 into 4294967295.
    const uint32_t size = data->payload ? uint32_t(std::max(data->payloadSize, 0)) : 0;
    const bool sent = client() && client()->sendMediaData(header, data->payload, size);
    mvWindowBytes += size;
    const int64_t elapsedNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - mvWindowStart).count();
    if (elapsedNs > kRateWindowNs) {
        // The real elapsed time is the divisor, as the item that closes the window may come late:
        // 655360 bytes over 20 s give 0.25.
        const double seconds = double(elapsedNs) / 1e9;
        lol::logf(lol::Debug, "[UPTCPAudioCommunication] Average audio transmit in last %lld second: %.2f MBPS",
                  static_cast<long long>(elapsedNs / 1000000000LL), double(mvWindowBytes) * 8.0 / seconds / 1048576.0);
        mvWindowBytes = 0;
    }
    return sent;
}
