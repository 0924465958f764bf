#pragma once

#include <bunita/src/global_data.h>

#include <atb/libdsp/oscillation_generator.h>

#include <zkt/libmath/matrix2d.h>
#include <zkt/libmath/matrix2d_merge_view.h>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace atb::frameworks::audioprocessing {
class NonSyncSink;
} // namespace atb::frameworks::audioprocessing

namespace bunita::processing {

class CodecInterface;

// The last stage of the microphone pipeline: pulls one packet's worth of samples from the sink,
// silences it when muted (or replaces it by two 1125 Hz test tones with BUNITA_SIGGEN) and
// encodes one RaDAd packet.
//
// Threads: process on the pipeline's reading side; setMuted from the control side (atomic, read
// once per packet); transferData never waits for the callback mutex.
class MicrophoneStream {
public:
    MicrophoneStream(std::shared_ptr<CodecInterface> codec, GlobalDataReadAccess& globalData);

    // False when there is nothing to send: the sink holds too little, or the samples per channel
    // are 0. Otherwise one packet is in buffer and its size in length.
    bool process(atb::frameworks::audioprocessing::NonSyncSink& sink, uint8_t* buffer, uint32_t& length);
    bool isMuted() const { return m_muted.load(); }
    bool setMuted(bool muted) { return m_muted.exchange(muted); }
    void setDataCallback(std::function<void()> callback);
    void transferData();
    bool hasSignalGenerator() const { return !m_generators.empty(); }

private:
    GlobalDataReadAccess& m_globalData;
    std::function<void()> m_dataCallback;
    std::mutex m_callbackMutex;
    std::shared_ptr<CodecInterface> m_codec;
    zkt::frameworks::math::Matrix2d<float> m_buffer{"Matrix2d"};
    std::unique_ptr<zkt::frameworks::math::Matrix2dMergeView<float, 0>> m_view;
    std::vector<atb::frameworks::dsp::OscillationGenerator> m_generators;
    std::atomic<bool> m_muted{false};
};

} // namespace bunita::processing
