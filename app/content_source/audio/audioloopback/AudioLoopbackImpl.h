#pragma once

#include "content_source/audio/audioloopback/AudioLoopback.h"

#include <rawhid/IHidConnection.h>

namespace audioloopback {

// The loopback over the raw HID connection of the Button's loopback-audio collection (usage page
// 129, usage 141). onHidData runs on the connection's worker; the connection goes first on
// destruction, so no callback runs after it.
class AudioLoopbackImpl : public AudioLoopback {
public:
    static constexpr uint16_t kVendorId = 0x2F4E;  // the Button's, as its control interfaces
    static constexpr uint16_t kProductId = 0x0104; // the Ruz4 Uzeriv
    static constexpr int kUsagePage = 129;
    static constexpr int kUsage = 141;

    AudioLoopbackImpl(Options options, std::shared_ptr<Logger> logger);
    ~AudioLoopbackImpl() override;

    // One received report: a RaDAd packet of more than 16 bytes whose header is valid and whose
    // payload fits goes to the callback with its time stamp, payload and converted level.
    void onHidData(const uint8_t* data, uint64_t size);
    bool isConnected() const { return m_connection != nullptr; }

private:
    std::function<void(uint64_t, const uint8_t*, int64_t, uint8_t)> m_onAudioPacket;
    std::unique_ptr<rawhid::IHidConnection> m_connection;
    std::shared_ptr<Logger> m_logger;
};

} // namespace audioloopback
