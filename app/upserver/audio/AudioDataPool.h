#pragma once

#include "upserver/audio/AudioPacket.h"

#include <deque>
#include <mutex>

// Spare packets whose buffers are reused, so that packets of one size allocate nothing. Used from
// two threads (the loopback thread takes, the grabber thread returns): every operation locks.
class AudioDataPool {
public:
    explicit AudioDataPool(int maxFree);
    ~AudioDataPool();

    // `packet` (empty) receives a packet whose buffer holds exactly `size` bytes; its time stamp
    // and tag are 0.
    void getAudioData(AudioPacket& packet, int64_t size);
    // Keeps the packet while no more than maxFree are spare (so maxFree + 1 at most), else frees it.
    void returnAudioData(AudioPacket packet);
    int spareCount() const;

private:
    const int maxFree;
    mutable std::mutex mutex;
    std::deque<AudioPacket> freePackets;
};
