#pragma once

#include <bunita/src/generic/log.h>
#include <bunita/src/generic/ms_clock.h>
#include <bunita/src/global_data.h>

#include <zkt/libmath/matrix2d.h>
#include <zkt/libmath/matrix2d_merge_view.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <shared_mutex>

namespace atb::frameworks::audioprocessing {
class NonSyncSource;
} // namespace atb::frameworks::audioprocessing

namespace atb::frameworks::dsp::resample {
class ResampleInterface;
} // namespace atb::frameworks::dsp::resample

namespace bunita::processing {

class CodecInterface;
class RotatingWavDumper;
class StreamStatistics;

// One incoming stream of the speaker pipeline: a connection assigned to it hands over packets
// (transferData), which are decoded and pushed into the pipeline's source block for this slot.
// Also keeps the stream's statistics and resampler, its activity and a snapshot of its numbers.
//
// Threads: transferData on the connection's processing thread, requestData and the queries on
// the pipeline's threads, tryAssign and release on the engine's control threads. The audio path
// never waits: it takes assignLock shared only when it is free at once.
class SpeakerStream {
public:
    enum Type : uint32_t { Voice = 0, Content = 1, Content2 = 2, ContentLowLatency = 3 };

    struct Snapshot {
        uint32_t measuredLevel = 0;
        uint32_t targetLevel = 0;
        int32_t lostPackets = 0;
        uint32_t dropCount = 0;
        float sampleRate = 0.0f;
        float resamplingRate = 0.0f;
    };

    SpeakerStream(GlobalDataWriteAccess& globalData, uint32_t id, MsClock clock = defaultMsClock());
    ~SpeakerStream();
    SpeakerStream(const SpeakerStream&) = delete;
    SpeakerStream& operator=(const SpeakerStream&) = delete;

    // delay: the fixed playback target in samples (VOICE only).
    bool tryAssign(std::function<void()> callback, std::shared_ptr<CodecInterface> codec, uint32_t type,
                   uint32_t sampleRate, uint32_t delay);
    void release();
    // False while (re)assigned or released at this instant, or when the packet does not decode.
    // std::runtime_error when not assigned or when the codec reports too many frames.
    bool transferData(const uint8_t* bytes, uint32_t length,
                      const std::shared_ptr<atb::frameworks::audioprocessing::NonSyncSource>& source);
    void requestData();
    void setPeriodSize(uint32_t frames);
    void setStreamStates(uint32_t flags);
    Snapshot getStatisticsSnapshot();
    bool isReceiving() const;
    bool isAssigned() const { return m_assigned.load(); }
    bool isSilent() const { return m_silent.load(); }
    uint32_t getStreamType() const { return m_streamType.load(); }
    float getGain() const { return m_gain.load(); }
    void setGain(float gain) { m_gain.store(gain); }
    uint32_t getPeriodSize() const;
    StreamStatistics& getStreamStatistics() { return *m_statistics; }
    std::shared_ptr<atb::frameworks::dsp::resample::ResampleInterface> getResampler();
    uint32_t id() const { return m_id; }

private:
    static constexpr uint64_t c_never = ~uint64_t(0);

    GlobalDataWriteAccess& m_globalData;
    MsClock m_clock;
    std::shared_ptr<CodecInterface> m_codec;
    std::shared_ptr<atb::frameworks::dsp::resample::ResampleInterface> m_resampler;
    zkt::frameworks::math::Matrix2d<float> m_decodeMatrix{"Matrix2d"};
    std::unique_ptr<zkt::frameworks::math::Matrix2dMergeView<float, 0>> m_decodedView;
    std::function<void()> m_dataRequestCallback;
    std::atomic<bool> m_hasCallback{false};
    std::atomic<bool> m_assigned{false};
    std::shared_timed_mutex m_assignLock;
    std::shared_ptr<RotatingWavDumper> m_waveDumper;
    std::atomic<float> m_gain{1.0f};
    std::atomic<uint32_t> m_streamType{0};
    std::unique_ptr<StreamStatistics> m_statistics;
    uint32_t m_id;
    ThreadRegistrar m_registrar;
    bool m_overflow = false;
    std::atomic<uint64_t> m_lastTransferMs{c_never};
    std::atomic<uint64_t> m_lastSoundMs{c_never};
    std::atomic<bool> m_silent{false};
    Snapshot m_snapshot;
    std::shared_timed_mutex m_snapshotLock;
};

} // namespace bunita::processing
