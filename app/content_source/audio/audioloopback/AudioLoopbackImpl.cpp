#include "content_source/audio/audioloopback/AudioLoopbackImpl.h"

#include "content_source/audio/audioloopback/NullLogger.h"
#include "content_source/audio/audioloopback/RawHIDLoggerAdapter.h"

#include "radad/Radad.h"

#include <rawhid/HidConnectionFactory.h>

#include <cstring>

namespace audioloopback {

AudioLoopbackImpl::AudioLoopbackImpl(Options options, std::shared_ptr<Logger> logger)
    : m_onAudioPacket(options.onAudioPacket ? std::move(options.onAudioPacket)
                                            : [](uint64_t, const uint8_t*, int64_t, uint8_t) {}),
      m_logger(std::move(logger))
{
    auto adapter = std::make_shared<RawHIDLoggerAdapter>("raw-hid", m_logger);
    m_connection = rawhid::createHidConnection(
        kVendorId, kProductId, kUsagePage, kUsage,
        [this](const uint8_t* data, int length) { onHidData(data, uint64_t(length > 0 ? length : 0)); }, nullptr,
        adapter);
}

AudioLoopbackImpl::~AudioLoopbackImpl()
{
    m_connection.reset(); // ends the reading before the callback goes
}

void AudioLoopbackImpl::onHidData(const uint8_t* data, uint64_t size)
{
    if (!data || size <= sizeof(RadadHeader))
        return;
    RadadHeader header;
    std::memcpy(&header, data, sizeof(header));
    if (radad_validateHeader(&header) != RADAD_OK)
        return;
    if (size < uint64_t(header.payloadLength) + sizeof(RadadHeader))
        return;
    m_onAudioPacket(uint64_t(header.timestamp), data + sizeof(RadadHeader), int64_t(header.payloadLength),
                    radad_levelQ8ToPercent(header.level));
}

std::unique_ptr<AudioLoopback> createAudioLoopback(Options options, std::shared_ptr<Logger> logger)
{
    return std::make_unique<AudioLoopbackImpl>(std::move(options),
                                               logger ? std::move(logger) : std::make_shared<NullLogger>());
}

std::unique_ptr<AudioLoopback> createAudioLoopback(Options options)
{
    return createAudioLoopback(std::move(options), nullptr);
}

} // namespace audioloopback
