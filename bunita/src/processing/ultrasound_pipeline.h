#pragma once

#include <bunita/src/generic/ms_clock.h>
#include <bunita/src/processing/pipeline_base.h>

#include <memory>
#include <string>
#include <vector>

namespace atb::frameworks::audioprocessing {
class FileReaderBlock;
template <int Variant>
class StaticGainMatrixBlock;
} // namespace atb::frameworks::audioprocessing

namespace bunita::processing {

class UltrasoundPipelineConfig : public PipelineConfig {
public:
    UltrasoundPipelineConfig() : PipelineConfig(atb::frameworks::audioio::SampleRate::SR_48000, 1024) {}
    zkt::frameworks::math::Matrix2d<float>* outputBuffer = nullptr; // not owned
    std::vector<std::string> files;
    int32_t intervalMs = 0;
    uint8_t volume = 100;
};

// Plays a list of wave files one after the other at a set level, then pauses for the interval
// (measured from the end of the last file) and starts the list again.
//
// Threads: processBlock on the ultrasound device's thread; built (constructor, reconfigure)
// only while the device is stopped or absent.
class UltrasoundPipeline : public PipelineBase {
public:
    explicit UltrasoundPipeline(const UltrasoundPipelineConfig& config, MsClock clock = defaultMsClock());
    ~UltrasoundPipeline() override;

    void logStatus() override;
    bool initialized() const { return m_initialized; }
    uint32_t currentIndex() const { return m_currentIndex; }
    bool pausing() const { return m_pausing; }
    // The gain of output channel c (diagonal of the gain matrix).
    float gain(uint32_t channel) const;

protected:
    void processBlock() override;
    void applyConfig(const PipelineConfig& config) override;

private:
    std::vector<std::unique_ptr<atb::frameworks::audioprocessing::FileReaderBlock>> m_readers;
    uint32_t m_currentIndex = 0;
    std::unique_ptr<atb::frameworks::audioprocessing::StaticGainMatrixBlock<0>> m_gain;
    std::unique_ptr<zkt::frameworks::math::Matrix2d<float>> m_buffer;
    bool m_initialized = false;
    bool m_pausing = false;
    int64_t m_pauseStartMs = -1;
    int32_t m_intervalMs = 0;
    MsClock m_clock;
};

} // namespace bunita::processing
