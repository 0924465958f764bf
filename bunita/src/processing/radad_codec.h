#pragma once

#include <bunita/src/processing/codec_interface.h>

#include <memory>
#include <vector>

namespace bunita::processing {

// RaDAd packets from float blocks and back: sending header with running sequence number and
// gain, pre-filtered ADPCM or PCM payloads, receive checks and loss counting.
class RadadCodec : public CodecInterface {
public:
    enum ProfileType : uint32_t {
        Content = 0,
        ContentWave2 = 1,
        Voice = 2,
        VoiceCompressedMono = 3,
        VoiceCompressedStereo = 4,
    };

    // std::invalid_argument "Invalid profile type!" for other values.
    explicit RadadCodec(uint32_t profileType);
    ~RadadCodec() override;
    RadadCodec(const RadadCodec&) = delete;
    RadadCodec& operator=(const RadadCodec&) = delete;

    uint16_t getMaxNumberOfChannels() const override;
    uint16_t getNumberOfSamplesPerChannel() const override;
    uint16_t getMaxPacketSize() const override;
    bool decode(const uint8_t* data, uint32_t length, float* const* channels, uint32_t& frames,
                float& gainDb) override;
    void encode(const float* const* channels, uint32_t frames, float gainDb, uint8_t* out,
                uint32_t& outLength) override;
    int32_t getLostPacketCount(bool reset) override;

    // The next encoded packet carries this number; counting goes on from it.
    void setSequenceNumber(uint16_t sequence);

    uint32_t radadProfile() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// The 16-byte empty VOICE packet sent as keep-alive.
std::vector<uint8_t> makeRadadKeepAlivePacket();

} // namespace bunita::processing
