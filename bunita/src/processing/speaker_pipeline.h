#pragma once

#include <bunita/src/generic/ms_clock.h>
#include <bunita/src/processing/pipeline_base.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

namespace bunita::processing {

class SpeakerStream;

// Plays up to three received streams on the speaker device: each slot's stream decodes packets
// into a non-synchronous source; once per device period the sources deliver one period each,
// the mix block sums them with per-stream gains onto the device channels, and a resampler
// brings the mix to the device rate when it differs. Also hands out stream slots and measures
// the lost and dropped audio of the voice stream.
//
// Threads: processBlock on the speaker device's thread; applyConfig on the engine's device
// loop; writePacket, assignStream and removeStream on the connection side; logStatus, the
// queries and captureAudioMetrics on the main task loop. A chain is built aside and swapped in
// whole; after a failed build the pipeline does nothing until a configuration succeeds.
class SpeakerPipeline : public PipelineBase {
public:
    static constexpr uint32_t c_streamCount = 3;
    static constexpr uint32_t c_noStream = 4444;

    SpeakerPipeline(const SpeakerPipelineConfig& config, GlobalDataWriteAccess& globalData,
                    MsClock clock = defaultMsClock());
    ~SpeakerPipeline() override;

    void logStatus() override;
    // The slot id, or 4444 when every slot is taken. std::invalid_argument "Unsupported stream
    // type!" for a type outside 0..3.
    uint32_t assignStream(std::function<void()> wakeUp, int32_t type, int32_t sampleRate);
    void removeStream(int32_t id);
    // False during a reconfiguration (the packet is lost) or when the chain is unusable.
    bool writePacket(int32_t id, const uint8_t* bytes, int32_t length);
    bool hasStream(int32_t id);
    bool isStreamActive(int32_t id);
    uint32_t streamType(int32_t id);
    void setStreamStates(uint32_t flags);
    void setVoiceMuted(bool muted) { m_voiceMuted.store(muted); }
    bool voiceMuted() const { return m_voiceMuted.load(); }
    void captureAudioMetrics();

    float lostAudioPercent() const { return m_lostAudioPercent.load(); }
    float droppedAudioPercent() const { return m_droppedAudioPercent.load(); }
    float periodicLostAudioPercent() const { return m_periodicLostAudioPercent.load(); }
    float periodicDroppedAudioPercent() const { return m_periodicDroppedAudioPercent.load(); }
    // Test access to one slot's stream.
    SpeakerStream& stream(uint32_t id) { return *m_streams.at(id); }
    bool isUsable();

protected:
    void processBlock() override;
    void applyConfig(const PipelineConfig& config) override;

private:
    struct Chain;
    struct Window {
        uint64_t startMs = 0;
        uint32_t prevLost = 0;
        uint32_t prevDrops = 0;
    };
    // std::invalid_argument "Invalid stream id: <id>" outside 0..2.
    void checkStreamId(int32_t id) const;
    void measure(uint32_t slot, Window& window, std::atomic<float>& lost, std::atomic<float>& dropped);
    void installStatistics(uint32_t slot);

    std::unique_ptr<Chain> m_chain;
    bool m_failed = false; // the last build failed: nothing runs until one succeeds
    std::array<std::shared_ptr<SpeakerStream>, c_streamCount> m_streams;
    GlobalDataWriteAccess& m_globalData;
    MsClock m_clock;
    std::atomic<bool> m_voiceMuted{false};
    uint32_t m_voiceDelayMs = 0;
    uint32_t m_contentDelayMs = 0;
    Window m_statusWindow;
    Window m_periodicWindow;
    std::atomic<float> m_droppedAudioPercent{0.0f};
    std::atomic<float> m_lostAudioPercent{0.0f};
    std::atomic<float> m_periodicDroppedAudioPercent{0.0f};
    std::atomic<float> m_periodicLostAudioPercent{0.0f};
};

} // namespace bunita::processing
