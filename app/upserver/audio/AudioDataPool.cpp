#include "upserver/audio/AudioDataPool.h"

#include <lol/lol.h>

AudioDataPool::AudioDataPool(int maxFreeCount) : maxFree(maxFreeCount) {}

AudioDataPool::~AudioDataPool()
{
    std::lock_guard<std::mutex> lock(mutex);
    freePackets.clear();
}

void AudioDataPool::getAudioData(AudioPacket& packet, int64_t size)
{
    std::lock_guard<std::mutex> lock(mutex);
    packet.timestamp = 0;
    packet.tag = 0;
    if (freePackets.empty()) {
        packet.buffer.reset(new uint8_t[size_t(size)]);
        packet.size = size;
        return;
    }
    packet = std::move(freePackets.front());
    freePackets.pop_front();
    packet.timestamp = 0;
    packet.tag = 0;
    if (packet.size != size) {
        LOL_DEBUG << "[AudioDataPool::getAudioData] Audio package of size " << size << " received, while " << packet.size
                  << " was expected ";
        packet.buffer.reset(new uint8_t[size_t(size)]);
        packet.size = size;
    }
}

void AudioDataPool::returnAudioData(AudioPacket packet)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (int(freePackets.size()) <= maxFree)
        freePackets.push_back(std::move(packet));
}

int AudioDataPool::spareCount() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return int(freePackets.size());
}
