#include "upserver/audio/DongleGen4AudioCapture.h"

#include "upserver/audio/AudioLoopBackLoggerAdapter.h"
#include "upserver/audio/UPAudioGrabberElement.h"
#include "upserver/pipeline/UPAudioGrabberData.h"

#include "codecs/EDSTimestampProvider.h"
#include "content_source/audio/audioloopback/AudioLoopback.h"

#include <lol/lol.h>

#include <cstring>

namespace upserver {

DongleGen4AudioCapture::DongleGen4AudioCapture(EDSTimestampProvider* timestampProvider, LoopbackFactory factory)
    : UPAudioCapture(timestampProvider, QStringLiteral("DongleGen4AudioCapture")),
      loopbackFactory(factory ? std::move(factory)
                              : LoopbackFactory([](audioloopback::Options options,
                                                   std::shared_ptr<audioloopback::Logger> logger) {
                                    return audioloopback::createAudioLoopback(std::move(options), std::move(logger));
                                }))
{
    channelCount = 2;
    bitsPerSample = 16;
    sampleRate = 48000;
    setPoolLimit(100);
    connect(this, &DongleGen4AudioCapture::signalDataAvailable, this, &DongleGen4AudioCapture::onDataAvailable);
}

DongleGen4AudioCapture::~DongleGen4AudioCapture()
{
    stopCapture();  // callbacks stop at their first check
    loopback.reset(); // no callback runs after this
    std::lock_guard<std::mutex> lock(queueMutex);
    packetQueue.clear();
}

bool DongleGen4AudioCapture::initAudioCapture()
{
    LOL_DEBUG << "[upserver::DongleGen4AudioCapture::initAudioCapture]";
    auto logger = std::make_shared<AudioLoopBackLoggerAdapter>("Audio loopback");
    audioloopback::Options options;
    options.onAudioPacket = [this](uint64_t timestamp, const uint8_t* data, int64_t size, uint8_t tag) {
        onLoopbackPacket(timestamp, data, size, tag);
    };
    loopback = loopbackFactory(std::move(options), logger);
    return loopback != nullptr;
}

bool DongleGen4AudioCapture::startCapture()
{
    if (!loopback)
        return false;
    capturing.store(true);
    return true;
}

bool DongleGen4AudioCapture::pauseCapture()
{
    if (!loopback)
        return false;
    capturing.store(false);
    gatherBuffer.reset(); // the chunk being gathered is dropped
    gathered = 0;
    return true;
}

void DongleGen4AudioCapture::onLoopbackPacket(uint64_t timestamp, const uint8_t* data, int64_t size, uint8_t tag)
{
    if (!data || size < 1 || size > 4294967295LL || !capturing.load())
        return;
    AudioPacket packet;
    packetPool.getAudioData(packet, size);
    std::memcpy(packet.buffer.get(), data, size_t(size));
    packet.timestamp = timestamp;
    packet.tag = tag;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        packetQueue.push_back(std::move(packet));
    }
    emit signalDataAvailable();
}

void DongleGen4AudioCapture::onDataAvailable()
{
    AudioPacket packet;
    {
        std::lock_guard<std::mutex> lock(queueMutex);
        if (packetQueue.empty())
            return;
        packet = std::move(packetQueue.front());
        packetQueue.pop_front();
    }
    if (gathered.load() + packet.size > kChunkBytes) {
        if (gatherBuffer && gathered.load() > 0) {
            gatherBuffer = onAudioDataAvailable(gatherTimestamp, std::move(gatherBuffer), gathered.load(), packet.tag);
            gathered = 0;
        }
        if (packet.size > kChunkBytes) {
            packet.buffer = onAudioDataAvailable(packet.timestamp, std::move(packet.buffer), packet.size, packet.tag);
            // A packet whose buffer went to an item is freed: the pool never holds one without a buffer.
            if (packet.buffer)
                packetPool.returnAudioData(std::move(packet));
            return;
        }
    }
    if (!gatherBuffer)
        gatherBuffer.reset(new uint8_t[size_t(kChunkBytes)]);
    if (gathered.load() == 0)
        gatherTimestamp = packet.timestamp;
    std::memcpy(gatherBuffer.get() + gathered.load(), packet.buffer.get(), size_t(packet.size));
    gathered += int32_t(packet.size);
    packetPool.returnAudioData(std::move(packet));
}

std::unique_ptr<uint8_t[]> DongleGen4AudioCapture::onAudioDataAvailable(uint64_t timestamp,
                                                                         std::unique_ptr<uint8_t[]> buffer,
                                                                         int64_t size, uint8_t tag)
{
    if (!capturing.load())
        return buffer;
    auto* grabber = dynamic_cast<UPAudioGrabberElement*>(element(QStringLiteral("UPAudioGrabberElement")));
    if (!grabber) {
        LOL_ERROR << "[upserver::DongleGen4AudioCapture::onAudioDataAvailable] no UPAudioGrabberElement";
        return buffer;
    }
    auto* item = dynamic_cast<UPAudioGrabberData*>(getFreeData());
    if (!item) {
        LOL_ERROR << "[upserver::DongleGen4AudioCapture::onAudioDataAvailable] no free wave data available";
        return buffer;
    }
    const uint32_t now = item->timestampProvider ? item->timestampProvider->getTimestamp() : 0;
    stampItem(item, now, timestamp, tag);
    std::unique_ptr<uint8_t[]> result;
    if (item->payload && item->ownsPayload) {
        std::unique_ptr<uint8_t[]> old(item->payload);
        if (item->payloadSize == size)
            result = std::move(old);
    }
    item->payload = buffer.release();
    item->ownsPayload = true;
    item->payloadSize = int(size);
    item->payloadCapacity = int(size);
    item->ageTimer.restart();
    grabber->mpPushData(item);
    item->mpUnRef(ownerName());
    return result;
}

} // namespace upserver
