#include <atb/libaudioprocessing/resampler_block.h>

#include <atb/libdsp/resample/speex_resampler.h>

#include <zkt/libbase/check.h>

#include <iostream>
#include <numeric>

namespace atb::frameworks::audioprocessing {

namespace {

using zkt::frameworks::base::InvalidArgument;

constexpr uint32_t c_minimumRate = 16000;
constexpr uint32_t c_maximumRate = 192000;

// ceil(n x numerator / denominator) in 64-bit integers (denominator > 0).
uint32_t ceilingOfProduct(uint32_t n, uint32_t numerator, uint32_t denominator)
{
    const uint64_t result = (uint64_t(n) * numerator + denominator - 1) / denominator;
    return result > UINT32_MAX ? UINT32_MAX : uint32_t(result);
}

void requireRates(uint32_t inputRate, uint32_t outputRate)
{
    if (inputRate == 0 || outputRate == 0)
        ZKT_THROW(InvalidArgument, "Sample rates must not be 0!");
}

} // namespace

ResamplerBlock::ResamplerBlock(const Matrix& inputBuffer, uint32_t inputRate, Matrix& outputBuffer,
                               uint32_t outputRate, bool outputDriven)
    : m_inputBuffer(&inputBuffer), m_outputBuffer(&outputBuffer)
{
    if (inputBuffer.channels() != outputBuffer.channels()) {
        ZKT_THROW(InvalidArgument, "Input and output buffer need to have the same channel count! ("
                                       << inputBuffer.channels() << " != " << outputBuffer.channels());
    }
    if (inputRate < c_minimumRate || inputRate > c_maximumRate)
        ZKT_THROW(InvalidArgument, "Input sample rate needs to be between 22050 and 192000 Hz!");
    if (outputRate < c_minimumRate || outputRate > c_maximumRate)
        ZKT_THROW(InvalidArgument, "Output sample rate needs to be between 22050 and 192000 Hz!");
    if (inputRate == outputRate)
        ZKT_THROW(InvalidArgument, "Input sample rate equals output sample rate, therefore no resampler is needed!");
    uint32_t expectedInput = inputBuffer.samples();
    uint32_t expectedOutput = outputBuffer.samples();
    if (outputDriven)
        expectedInput = ceilingOfProduct(outputBuffer.samples(), inputRate, outputRate);
    else
        expectedOutput = ceilingOfProduct(inputBuffer.samples(), outputRate, inputRate);
    if (outputBuffer.samples() != expectedOutput) {
        ZKT_THROW(InvalidArgument, "Expected output buffer to have " << expectedOutput << " samples, got "
                                                                     << outputBuffer.samples());
    }
    if (inputBuffer.samples() != expectedInput) {
        ZKT_THROW(InvalidArgument, "Expected input buffer to have " << expectedInput << " samples, got "
                                                                    << inputBuffer.samples());
    }
    m_resampler = std::make_unique<dsp::resample::SpeexResampler>(dsp::resample::QualityLevel::Medium,
                                                                   inputBuffer.channels(), inputRate, outputRate);
}

ResamplerBlock::~ResamplerBlock() = default;

void ResamplerBlock::process()
{
    m_resampler->process(m_inputBuffer->data(), m_inputBuffer->samples(), m_outputBuffer->data(),
                         m_outputBuffer->samples());
    m_numProcessedInput = m_resampler->numProcessedInputSamples();
    m_numProcessedOutput = m_resampler->numProcessedOutputSamples();
    if (m_numProcessedInput != m_inputBuffer->samples())
        std::cout << "WARNING! Resample processed " << m_numProcessedInput << " instead of "
                  << m_inputBuffer->samples() << std::endl;
    if (m_numProcessedOutput != m_outputBuffer->samples())
        std::cout << "WARNING! Resample processed " << m_numProcessedOutput << " instead of "
                  << m_outputBuffer->samples() << std::endl;
}

float ResamplerBlock::latencyInMs() { return m_resampler->latencyInMs(); }

void ResamplerBlock::calculateInOutPeriodSize(uint32_t inputRate, uint32_t outputRate, uint32_t& inputPeriod,
                                              uint32_t& outputPeriod)
{
    requireRates(inputRate, outputRate);
    const uint32_t g = std::gcd(inputRate, outputRate);
    const uint64_t inStep = inputRate / g;
    const uint64_t outStep = outputRate / g;
    uint64_t candidate = outputPeriod;
    for (int attempt = 0; attempt < 100; ++attempt, candidate += 8) {
        const uint64_t k = candidate / outStep;
        if (k > 0 && k * inStep <= UINT32_MAX && k * outStep <= UINT32_MAX) {
            inputPeriod = uint32_t(k * inStep);
            outputPeriod = uint32_t(k * outStep);
            return;
        }
    }
    ZKT_THROW(zkt::frameworks::base::RuntimeError, "ResamplerBlock - couldn't find proper period sizes.");
}

uint32_t ResamplerBlock::calculateNumInputSamples(uint32_t inputRate, uint32_t outputRate, uint32_t& outputSamples)
{
    requireRates(inputRate, outputRate);
    return ceilingOfProduct(outputSamples, inputRate, outputRate);
}

uint32_t ResamplerBlock::calculateNumOutputSamples(uint32_t inputRate, uint32_t outputRate, uint32_t& inputSamples)
{
    requireRates(inputRate, outputRate);
    return ceilingOfProduct(inputSamples, outputRate, inputRate);
}

} // namespace atb::frameworks::audioprocessing
