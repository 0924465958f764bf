#pragma once

#include <zkt/libmath/matrix2d_base.h>

#include <cstdint>
#include <memory>

namespace atb::frameworks::dsp::resample {
class ResampleInterface;
} // namespace atb::frameworks::dsp::resample

namespace atb::frameworks::audioprocessing {

// Converts one period of multi-channel audio between two fixed rates (16000 .. 192000 Hz, not
// equal), between two buffers of matched sizes, with a SpeexResampler of quality Medium. Output-
// driven: the input holds ceil(output samples x in / out); otherwise the output holds
// ceil(input samples x out / in), multiplied before dividing in integers. The buffers are not
// owned and must outlive the block with their sizes. process runs on the pipeline's thread.
class ResamplerBlock {
public:
    using Matrix = zkt::frameworks::math::Matrix2dBase<float>;

    // InvalidArgument for differing channel counts, a rate out of range, equal rates or a
    // buffer of the wrong size.
    ResamplerBlock(const Matrix& inputBuffer, uint32_t inputRate, Matrix& outputBuffer, uint32_t outputRate,
                   bool outputDriven);
    ~ResamplerBlock();

    // Resamples one period. A consumed or produced count other than the buffer's is reported on
    // standard output ("WARNING! Resample processed ..."); the period is not repeated or padded.
    void process();
    float latencyInMs();
    uint32_t numProcessedInputSamples() const { return m_numProcessedInput; }
    uint32_t numProcessedOutputSamples() const { return m_numProcessedOutput; }

    // outputPeriod holds the wanted output period on entry; on return both hold sizes of exactly
    // the rate ratio. InvalidArgument for a zero rate, RuntimeError after 100 tries.
    static void calculateInOutPeriodSize(uint32_t inputRate, uint32_t outputRate, uint32_t& inputPeriod,
                                         uint32_t& outputPeriod);
    // ceil(outputSamples x in / out) and ceil(inputSamples x out / in); InvalidArgument
    // "Sample rates must not be 0!".
    static uint32_t calculateNumInputSamples(uint32_t inputRate, uint32_t outputRate, uint32_t& outputSamples);
    static uint32_t calculateNumOutputSamples(uint32_t inputRate, uint32_t outputRate, uint32_t& inputSamples);

private:
    const Matrix* m_inputBuffer;
    Matrix* m_outputBuffer;
    std::unique_ptr<dsp::resample::ResampleInterface> m_resampler;
    uint32_t m_numProcessedInput = 0;
    uint32_t m_numProcessedOutput = 0;
};

} // namespace atb::frameworks::audioprocessing
