#include "roomdock/MicrophonePipeline.h"

#include <atb/libaudioprocessing/non_sync_source.h>
#include <atb/libaudioprocessing/process_data.h>
#include <atb/libdsp/resample/adaptive_timestretch_resampler.h>
#include <bunita/src/processing/radad_codec.h>
#include <bunita/src/processing/stream_statistics.h>
#include <lol/Logger.h>
#include <zkt/libmath/matrix2d.h>
#include <zkt/libmath/matrix2d_merge_view.h>

#include <cstring>
#include <sstream>

namespace lpconference {

namespace {

using zkt::frameworks::math::Matrix2d;
using zkt::frameworks::math::Matrix2dMergeView;

constexpr uint32_t kMicrophoneRate = 48000;
constexpr uint32_t kMicrophoneDecodeSamples = 480;

} // namespace

struct MicrophonePipeline::State {
    State(unsigned period, float minimumDelayMs)
        : codec(bunita::processing::RadadCodec::VoiceCompressedStereo),
          periodFrames(period),
          channels(codec.getMaxNumberOfChannels()),
          decodeBuffer(channels, codec.getNumberOfSamplesPerChannel(), "Matrix2d"),
          outputBuffer(channels, period, "Matrix2d"),
          readPosition(period),
          statistics(kMicrophoneRate, period, 500, true, uint32_t(minimumDelayMs / 1000.0f * float(kMicrophoneRate))),
          source(atb::frameworks::audioprocessing::ProcessData(outputBuffer, kMicrophoneRate, "ProcessData"), &statistics, 0),
          view(decodeBuffer, 0, channels, "Matrix2dMergeView")
    {
        source.setResampler(
            std::make_shared<atb::frameworks::dsp::resample::AdaptiveTimestretchResampler>(channels, period));
    }

    bunita::processing::RadadCodec codec;
    unsigned periodFrames;
    unsigned channels;
    Matrix2d<float> decodeBuffer;
    Matrix2d<float> outputBuffer;
    unsigned readPosition;
    bunita::processing::StreamStatistics statistics;
    atb::frameworks::audioprocessing::NonSyncSource source;
    Matrix2dMergeView<float, 1> view;
};

MicrophonePipeline::MicrophonePipeline(unsigned periodFrames, float minimumDelayMs)
    : m_state(std::make_unique<State>(periodFrames, minimumDelayMs))
{
    std::ostringstream text;
    text << "MicrophonePipeline is using a min. delay of " << minimumDelayMs << "ms.";
    if (minimumDelayMs == 50.0f)
        text << " (default value)";
    lol::getThreadLogger().log(text.str(), lol::Info);
}

MicrophonePipeline::~MicrophonePipeline() = default;

bool MicrophonePipeline::fitsDecodeBuffer(const std::vector<uint8_t>& packet)
{
    if (packet.size() < 16)
        return true; // the codec refuses it with its own reason
    const uint8_t profile = packet[3];
    const uint32_t payload = uint32_t(packet[14]) | uint32_t(packet[15]) << 8;
    switch (profile) {
    case 0:
    case 1:
        return payload / 4 <= kMicrophoneDecodeSamples; // stereo 16-bit PCM
    case 2:
        return payload / 2 <= kMicrophoneDecodeSamples / 2; // mono 16-bit, each sample written twice
    case 3:
        return payload <= kMicrophoneDecodeSamples / 2 + 3; // mono ADPCM: two samples per byte, 3-byte trailer
    case 4:
        return payload / 2 <= kMicrophoneDecodeSamples; // mono 16-bit PCM
    case 5:
        return payload <= kMicrophoneDecodeSamples + 6; // stereo ADPCM: one byte per frame, two trailers
    default:
        return true; // an unknown profile: the codec refuses it
    }
}

bool MicrophonePipeline::pushPacket(const std::vector<uint8_t>& packet)
{
    State& s = *m_state;
    if (!fitsDecodeBuffer(packet))
        return false;
    float* channels[2] = {s.decodeBuffer.row(0), s.decodeBuffer.row(s.channels > 1 ? 1 : 0)};
    uint32_t frames = 0;
    float gain = 0;
    if (!s.codec.decode(packet.data(), uint32_t(packet.size()), channels, frames, gain) || frames == 0)
        return false;
    s.view.resize(s.channels, frames);
    s.source.pushData(s.view);
    return true;
}

void MicrophonePipeline::pull(int16_t* frames, unsigned count)
{
    State& s = *m_state;
    unsigned written = 0;
    while (written < count) {
        if (s.readPosition == s.periodFrames) {
            s.source.processNonInplace();
            s.readPosition = 0;
        }
        const unsigned n = std::min(s.periodFrames - s.readPosition, count - written);
        for (unsigned i = 0; i < n; ++i)
            for (unsigned c = 0; c < s.channels; ++c)
                frames[(written + i) * s.channels + c] =
                    int16_t(int32_t(s.outputBuffer.row(c)[s.readPosition + i] * 32767.0f));
        s.readPosition += n;
        written += n;
    }
}

MicrophonePipelineInterface::Statistics MicrophonePipeline::statistics()
{
    State& s = *m_state;
    Statistics out;
    out.level = s.statistics.averageLevel();
    out.target = s.statistics.targetLevel();
    out.underruns = s.source.getCount();
    return out;
}

} // namespace lpconference
