#pragma once

#include <bunita/src/generic/ms_clock.h>
#include <bunita/src/processing/pipeline_base.h>

#include <atomic>
#include <functional>
#include <memory>

namespace bunita::processing {

class MicrophoneStream;
class RadadCodec;
class RotatingWavDumper;

// Takes the microphone device's periods to the processing rate (resampler), an optional delay,
// the codec's two channels (upmix) and a 50 ms ring buffer, from which readData encodes one
// packet at a time for the connection.
//
// Threads: processBlock on the microphone device's thread; applyConfig on the engine's device
// loop; readData on the connection's processing thread (never waits for the pipeline lock);
// logStatus on the main task loop. A chain is built aside and swapped in whole; after a failed
// build processBlock and readData do nothing until a configuration succeeds.
class MicrophonePipeline : public PipelineBase {
public:
    MicrophonePipeline(const MicrophonePipelineConfig& config, GlobalDataWriteAccess& globalData,
                       MsClock clock = defaultMsClock());
    ~MicrophonePipeline() override;

    void logStatus() override;
    bool isActive() const;
    // buffer: room for the codec's largest packet. False when nothing was produced: during a
    // reconfiguration, without a usable chain, on the first read after a pause (which only
    // resynchronises), or when the ring holds too little.
    bool readData(uint8_t* buffer, uint32_t& length);
    void setTransferCallback(std::function<void()> callback);
    void setMuted(bool muted);
    uint32_t maxPacketSize() const;
    bool isUsable();

protected:
    void processBlock() override;
    void applyConfig(const PipelineConfig& config) override;

private:
    struct Chain;

    std::shared_ptr<RadadCodec> m_codec;
    std::unique_ptr<Chain> m_chain;
    bool m_failed = false;
    zkt::frameworks::math::Matrix2d<float>* m_inputBuffer = nullptr;
    std::unique_ptr<MicrophoneStream> m_stream;
    GlobalDataWriteAccess& m_globalData;
    MsClock m_clock;
    uint32_t m_micDelayMs = 0;
    std::unique_ptr<RotatingWavDumper> m_wavDumper;
    std::atomic<int64_t> m_lastReadMs{-1};
    std::atomic<uint32_t> m_overflowBaseline{0};
};

} // namespace bunita::processing
