/*
 * Runs one period of a block: execute chooses the processing operation from the buffer layout and
 * the bypass flag. A derived block must override the operation for each layout it runs with, since
 * the base versions of processInplace and processNonInplace throw. Bypass works without an
 * override.
 */
#include <atb/libaudioprocessing/audio_processing_block_base.h>

#include <atb/libaudioprocessing/audio_processing_block_config_base.h>

#include <zkt/libbase/check.h>

#include <algorithm>

namespace atb::frameworks::audioprocessing {

AudioProcessingBlockBase::AudioProcessingBlockBase(const ProcessData& processData, const std::string& name)
    : zkt::frameworks::concurrency::TaskBase(name), m_processData(processData)
{
}

void AudioProcessingBlockBase::execute()
{
    const bool bypass = m_bypass.load();
    if (!m_processData.isInplace()) {
        if (bypass)
            processNonInplaceBypass();
        else
            processNonInplace();
    } else if (!bypass) {
        processInplace();
    }
}

void AudioProcessingBlockBase::reinitialize(const AudioProcessingBlockConfigBase&) { ZKT_NOT_IMPLEMENTED(); }

void AudioProcessingBlockBase::processInplace() { ZKT_NOT_IMPLEMENTED(); }

void AudioProcessingBlockBase::processNonInplace() { ZKT_NOT_IMPLEMENTED(); }

void AudioProcessingBlockBase::processNonInplaceBypass()
{
    const ProcessData::Matrix& input = m_processData.inputBuffer();
    ProcessData::Matrix& output = m_processData.outputBuffer();
    const uint32_t samples = output.samples();
    const uint32_t copied = std::min(samples, input.samples());
    // With 2 input rows of 256 samples and 4 output rows of 480, rows 0 and 1 get 256 copied
    // samples and 224 zeros, and rows 2 and 3 get 480 zeros.
    for (uint32_t r = 0; r < output.channels(); ++r) {
        float* target = output.row(r);
        // Outlives the copy loop to mark where the zeros start; it stays 0 for a row without
        // input.
        uint32_t k = 0;
        if (r < input.channels())
            for (const float* source = input.row(r); k < copied; ++k)
                target[k] = source[k];
        std::fill(target + k, target + samples, 0.0f);
    }
}

uint32_t AudioProcessingBlockBase::numInputChannels() const
{
    return m_processData.isInplace() ? m_processData.outputBuffer().channels() : m_processData.inputBuffer().channels();
}

uint32_t AudioProcessingBlockBase::numOutputChannels() const { return m_processData.outputBuffer().channels(); }

} // namespace atb::frameworks::audioprocessing
