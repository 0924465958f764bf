#include "roomdock/SpeakerPipeline.h"

#include <atb/libaudioprocessing/non_sync_sink.h>
#include <atb/libaudioprocessing/process_data.h>
#include <bunita/src/processing/radad_codec.h>
#include <zkt/libmath/matrix2d.h>

namespace lpconference {

namespace {
using zkt::frameworks::math::Matrix2d;
constexpr uint32_t kSpeakerRate = 48000;
} // namespace

struct SpeakerPipeline::State {
    explicit State(unsigned period)
        : channels(2),
          inputBuffer(channels, period, "Matrix2d"),
          encodeBuffer(channels, period, "Matrix2d"),
          sink(atb::frameworks::audioprocessing::ProcessData(
                   static_cast<const atb::frameworks::audioprocessing::ProcessData::Matrix&>(inputBuffer), kSpeakerRate,
                   "ProcessData"),
               100),
          codec(bunita::processing::RadadCodec::VoiceCompressedStereo),
          periodFrames(period)
    {
        packet.reserve(codec.getMaxPacketSize());
        packet.resize(codec.getMaxPacketSize());
    }
    unsigned channels;
    Matrix2d<float> inputBuffer;
    Matrix2d<float> encodeBuffer;
    atb::frameworks::audioprocessing::NonSyncSink sink;
    bunita::processing::RadadCodec codec;
    unsigned periodFrames;
    unsigned writePosition = 0;
    std::vector<uint8_t> packet;
};

SpeakerPipeline::SpeakerPipeline(unsigned periodFrames) : m_state(std::make_unique<State>(periodFrames)) {}

SpeakerPipeline::~SpeakerPipeline() = default;

void SpeakerPipeline::push(const int16_t* frames, unsigned count)
{
    if (!frames || count == 0)
        return;
    State& s = *m_state;
    unsigned done = 0;
    while (done < count) {
        const unsigned n = std::min(s.periodFrames - s.writePosition, count - done);
        for (unsigned i = 0; i < n; ++i)
            for (unsigned c = 0; c < s.channels; ++c)
                s.inputBuffer.row(c)[s.writePosition + i] = float(frames[(done + i) * s.channels + c]) / 32767.0f;
        s.writePosition += n;
        done += n;
        if (s.writePosition == s.periodFrames) {
            s.sink.processNonInplace();
            s.writePosition = 0;
        }
    }
}

const std::vector<uint8_t>& SpeakerPipeline::nextPacket(int16_t level)
{
    State& s = *m_state;
    s.packet.resize(s.codec.getMaxPacketSize());
    if (!s.sink.pullData(s.encodeBuffer, false)) {
        s.packet.resize(0);
        return s.packet;
    }
    const float* channels[2] = {s.encodeBuffer.row(0), s.encodeBuffer.row(1)};
    uint32_t size = 0;
    s.codec.encode(channels, s.periodFrames, float(level) / 256.0f, s.packet.data(), size);
    s.packet.resize(size);
    return s.packet;
}

uint32_t SpeakerPipeline::statistics() { return m_state->sink.getCount(); }

} // namespace lpconference
