#include <bunita/src/processing/radad_codec.h>

#include <bunita/src/generic/log.h>

#include <radad/Radad.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>

namespace bunita::processing {

struct RadadCodec::State {
    bool headerReady = false;
    RadadHeader sendHeader{};
    uint16_t lastSequence = 0;
    uint32_t profile = 0;
    bool gapPending = true;
    int32_t lostPackets = 0;
    uint16_t pendingSequence = 0;
    bool pendingSequenceSet = false;
    RadadAdpcmState adpcm[2]{};
    float coefficients[5]{};
    float filterState[12]{};
    RadadFilter filter{};
    std::vector<float> left;
    std::vector<float> right;
};

namespace {

constexpr int64_t kMaxLostPackets = std::numeric_limits<int32_t>::max();

bool isAdpcm(uint32_t profile)
{
    return profile == 3 || profile == 5;
}

int16_t readInt16(const uint8_t* p)
{
    return int16_t(uint16_t(p[0]) | uint16_t(p[1]) << 8);
}

void writeInt16(uint8_t* p, int16_t value)
{
    p[0] = uint8_t(uint16_t(value) & 0xFF);
    p[1] = uint8_t(uint16_t(value) >> 8);
}

float receivedGain(int16_t field)
{
    const float gain = float(field) / 256.0f;
    return gain > 0.0f ? 0.0f : gain;
}

} // namespace

RadadCodec::RadadCodec(uint32_t profileType)
    : m_state(std::make_unique<State>())
{
    static const uint32_t profiles[] = {0, 4, 1, 3, 5};
    if (profileType > VoiceCompressedStereo)
        throw std::invalid_argument("Invalid profile type!");
    m_state->profile = profiles[profileType];
    if (isAdpcm(m_state->profile)) {
        std::copy(radadPreFilterCoefficients, radadPreFilterCoefficients + 5, m_state->coefficients);
        radad_initFilter(&m_state->filter, RADAD_PRE_FILTER_SECTIONS, m_state->coefficients, m_state->filterState, 1);
        m_state->left.reserve(1024);
        m_state->right.reserve(1024);
    }
}

RadadCodec::~RadadCodec() = default;

uint32_t RadadCodec::radadProfile() const
{
    return m_state->profile;
}

uint16_t RadadCodec::getMaxNumberOfChannels() const
{
    return radad_getMaxChannelCount();
}

uint16_t RadadCodec::getNumberOfSamplesPerChannel() const
{
    uint16_t samples = 0;
    radad_getFrameSamples(uint8_t(m_state->profile), &samples);
    return samples;
}

uint16_t RadadCodec::getMaxPacketSize() const
{
    uint32_t size = 0;
    radad_getMaxPacketSize(uint8_t(m_state->profile), &size);
    return uint16_t(size);
}

void RadadCodec::setSequenceNumber(uint16_t sequence)
{
    m_state->pendingSequence = sequence;
    m_state->pendingSequenceSet = true;
}

int32_t RadadCodec::getLostPacketCount(bool reset)
{
    const int32_t lost = m_state->lostPackets;
    if (reset)
        m_state->lostPackets = 0;
    return lost;
}

void RadadCodec::encode(const float* const* channels, uint32_t frames, float gainDb, uint8_t* out,
                        uint32_t& outLength)
{
    State& s = *m_state;
    if (!channels)
        throw std::invalid_argument("Invalid audio data pointer!");
    if (!out)
        throw std::invalid_argument("Invalid byte data pointer!");
    if (!(gainDb >= -128.0f && gainDb <= 127.99609375f))
        throw std::out_of_range("Float dB value out of range.");
    if (s.profile == 2 || s.profile == 4)
        throw std::runtime_error("Encoding of RaDAd profile: " + std::to_string(s.profile) + " is not supported yet.");

    if (!s.headerReady) {
        radad_initHeader(&s.sendHeader);
        s.sendHeader.profile = uint8_t(s.profile);
        s.headerReady = true;
    }
    if (s.pendingSequenceSet) {
        s.sendHeader.sequence = s.pendingSequence;
        s.pendingSequenceSet = false;
    }
    s.sendHeader.level = int16_t(std::lround(double(gainDb) * 256.0));

    uint32_t payloadLength = 0;
    uint8_t* payload = out + RADAD_HEADER_SIZE;
    if (isAdpcm(s.profile)) {
        if (s.left.size() < frames) {
            s.left.resize(frames);
            s.right.resize(frames);
        }
        radad_filterStereo(&s.filter, channels[0], channels[1], s.left.data(), s.right.data(), frames);
        payloadLength = radad_encodeFrame(s.adpcm, s.left.data(), s.right.data(), frames,
                                          s.profile == 3 ? RADAD_MODE_MONO_AVERAGE : RADAD_MODE_STEREO, payload);
    } else {
        uint16_t count = 0;
        if (radad_getChannelCount(uint8_t(s.profile), &count) != RADAD_OK)
            throw std::runtime_error("Failed to get the number of channels.");
        payloadLength = frames * count * 2;
        for (uint32_t c = 0; c < count; ++c) {
            for (uint32_t k = 0; k < frames; ++k) {
                // Saturated: a sample beyond full scale must not wrap to the other sign.
                const float x = std::max(-1.0f, std::min(1.0f, channels[c][k]));
                writeInt16(payload + 2 * (size_t(k) * count + c), int16_t(std::trunc(x * 32767.0f)));
            }
        }
    }
    s.sendHeader.payloadLength = uint16_t(payloadLength);
    std::memcpy(out, &s.sendHeader, RADAD_HEADER_SIZE);
    outLength = payloadLength + RADAD_HEADER_SIZE;
    ++s.sendHeader.sequence;
}

bool RadadCodec::decode(const uint8_t* data, uint32_t length, float* const* channels, uint32_t& frames,
                        float& gainDb)
{
    State& s = *m_state;
    if (!data) {
        logFormatted("%s", "Radad : Invalid byte data pointer!");
        return false;
    }
    if (!channels) {
        logFormatted("%s", "Radad : Invalid audio data pointer!");
        return false;
    }
    if (length < RADAD_HEADER_SIZE) {
        logFormatted("%s", "Radad : To less data for a RaDAd packet.");
        return false;
    }
    RadadHeader header{};
    const uint8_t* payload = nullptr;
    switch (radad_parseHeader(data, &header, &payload)) {
    case RADAD_WRONG_MARKER:
        logFormatted("%s", "Radad : Failed to decode RaDAd packet (invalid marker)");
        return false;
    case RADAD_WRONG_VERSION:
        logFormatted("Radad : Failed to decode RaDAd packet (invalid version: %d)", int(header.version));
        return false;
    case RADAD_WRONG_PROFILE:
        logFormatted("Radad : Failed to decode RaDAd packet (invalid profile: %d)", int(header.profile));
        return false;
    default:
        break;
    }

    const uint16_t sequence = header.sequence;
    if (sequence != 0 || s.lastSequence != 0) {
        const int32_t gap = int32_t(sequence) - int32_t(s.lastSequence) - 1;
        if (gap > 0 && !s.gapPending) {
            logFormatted("RaDAd packet loss detected: last %d, current %d", int(s.lastSequence), int(sequence));
            // The peer chooses its sequence numbers: jumps of up to 65534 add up past the counter's range
            // within hours of hostile or broken packets, so the count stops at its largest value instead of
            // wrapping to a negative loss that the statistics would report.
            s.lostPackets = int32_t(std::min<int64_t>(int64_t(s.lostPackets) + gap, kMaxLostPackets));
        }
    }
    const uint32_t payloadLength = header.payloadLength;
    if (payloadLength == 0) {
        s.gapPending = true;
        return false;
    }
    s.gapPending = false;
    s.lastSequence = sequence;
    if (length != payloadLength + RADAD_HEADER_SIZE) {
        logFormatted("%s", "Radad : packet size missmatch.");
        return false;
    }
    gainDb = receivedGain(header.level);

    const uint32_t own = getNumberOfSamplesPerChannel();
    auto tooMany = [&](uint32_t n, uint32_t limit) {
        logFormatted("Radad : Too much samples per channel in packet (%d > %d)", int(n), int(limit));
        return false;
    };
    uint32_t n = 0;
    switch (header.profile) {
    case 0:
    case 1:
    case 4: {
        uint16_t count = 0;
        uint16_t maxSamples = 0;
        if (radad_getChannelCount(header.profile, &count) != RADAD_OK || count == 0) {
            logFormatted("%s", "Radad : Failed to get the number of channels.");
            return false;
        }
        if (radad_getFrameSamples(header.profile, &maxSamples) != RADAD_OK) {
            logFormatted("%s", "Radad : Failed to get max number of samples per channel.");
            return false;
        }
        n = (payloadLength / 2) / count;
        if (n > maxSamples)
            return tooMany(n, maxSamples);
        if (n > own)
            return tooMany(n, own);
        if (n == 0)
            break;
        for (uint32_t k = 0; k < n; ++k) {
            if (count == 1) {
                const float v = float(readInt16(payload + 2 * size_t(k))) / 32767.0f;
                channels[0][k] = v;
                channels[1][k] = v;
            } else {
                for (uint32_t i = 0; i < count; ++i)
                    channels[i][k] = float(readInt16(payload + 2 * (size_t(k) * count + i))) / 32767.0f;
            }
        }
        break;
    }
    case 2: {
        const uint32_t samples = payloadLength / 2;
        n = 2 * samples;
        if (n > own)
            return tooMany(n, own);
        for (uint32_t k = 0; k < samples; ++k) {
            const float v = float(readInt16(payload + 2 * size_t(k))) / 32767.0f;
            channels[0][2 * k] = channels[0][2 * k + 1] = v;
            channels[1][2 * k] = channels[1][2 * k + 1] = v;
        }
        break;
    }
    case 3:
    case 5: {
        const bool mono = header.profile == 3;
        const uint32_t trailer = mono ? 3 : 6;
        // A payload shorter than its trailer carries no audio.
        if (payloadLength <= trailer)
            break;
        n = mono ? 2 * (payloadLength - trailer) : payloadLength - trailer;
        if (n > own)
            return tooMany(n, own);
        n = radad_unpackFrame(payload, mono ? RADAD_MODE_MONO_TO_DUAL : RADAD_MODE_STEREO, payloadLength,
                              channels[0], channels[1]);
        break;
    }
    default:
        logFormatted("%s", "Radad : Profile not supported.");
        return false;
    }
    if (n == 0)
        return false; // nothing written: an empty block would stall the consumer
    frames = n;
    return true;
}

std::vector<uint8_t> makeRadadKeepAlivePacket()
{
    RadadHeader header{};
    radad_initHeader(&header);
    header.profile = 1;
    std::vector<uint8_t> packet(RADAD_HEADER_SIZE);
    std::memcpy(packet.data(), &header, RADAD_HEADER_SIZE);
    return packet;
}

} // namespace bunita::processing
