/*
 * Plays a playlist through one reader per file and a gain stage into the device's output buffer.
 * Applying a configuration builds the shared buffer, the readers and the gain, and marks the
 * pipeline initialised only as its last step. Each processed block then runs the current reader
 * followed by the gain, and moves on to the next file, the pause or a new round.
 */
#include <bunita/src/processing/ultrasound_pipeline.h>

#include <atb/libaudioprocessing/file_reader_block.h>
#include <atb/libaudioprocessing/static_gain_matrix_block.h>

#include <zkt/libmath/math_functions.h>

#include <radad/Radad.h>

#include <stdexcept>

namespace bunita::processing {

namespace audioprocessing = atb::frameworks::audioprocessing;

UltrasoundPipeline::UltrasoundPipeline(const UltrasoundPipelineConfig& config, MsClock clock)
    : PipelineBase(SampleRate(int32_t(config.sampleRate))), m_clock(std::move(clock))
{
    applyConfig(config);
}

UltrasoundPipeline::~UltrasoundPipeline()
{
    // Both blocks were built on m_buffer, which is declared after them and so would be destroyed
    // first. Releasing them here keeps them from outliving it.
    m_gain.reset();
    m_readers.clear();
}

void UltrasoundPipeline::applyConfig(const PipelineConfig& base)
{
    // Cleared first, so that whichever way the setup ends early, processBlock does nothing.
    m_initialized = false;
    ScopedThreadRegistrar registrar;
    try {
        // A configuration of another type throws std::bad_cast, which the handler below catches
        // and logs like the other errors.
        const auto& config = dynamic_cast<const UltrasoundPipelineConfig&>(base);
        if (!config.outputBuffer || config.outputBuffer->channels() == 0)
            throw std::runtime_error("Invalid output buffer!");
        const uint32_t rate = atb::frameworks::audioio::SampleRate::toSizeType(config.sampleRate);
        m_intervalMs = config.intervalMs;
        // The old blocks go before the buffer they refer to is replaced.
        m_gain.reset();
        m_readers.clear();
        m_buffer = std::make_unique<zkt::frameworks::math::Matrix2d<float>>(config.outputBuffer->channels(),
                                                                             config.periodSize, "Matrix2d");
        // Returning uninitialised also keeps processBlock from indexing an empty reader list.
        if (config.files.empty()) {
            logMessage("UltrasoundPipeline : empty playlist!");
            return;
        }
        for (const std::string& file : config.files) {
            auto reader = std::make_unique<audioprocessing::FileReaderBlock>(
                audioprocessing::ProcessData(*m_buffer, rate, "ProcessData"));
            reader->init(file, 4);
            m_readers.push_back(std::move(reader));
        }
        m_currentIndex = 0;
        m_pausing = false;
        m_pauseStartMs = -1;
        m_gain = std::make_unique<audioprocessing::StaticGainMatrixBlock<0>>(
            audioprocessing::ProcessData(*m_buffer, *config.outputBuffer, rate, "ProcessData"));
        uint8_t volume = config.volume;
        if (volume > 100) {
            logFormatted("UltrasoundPipeline : Warning - Setting volume(%d) to the maximum(100).", int(volume));
            volume = 100;
        }
        // The level is in 256ths of a decibel, so a value of -1536 would mean -6 dB.
        const float gain = zkt::frameworks::math::dBToLinear(float(radad_levelPercentToQ8(volume)) / 256.0f);
        // Only the diagonal is set, so each channel feeds the output channel of the same number.
        for (uint32_t i = 0; i < m_buffer->channels() && i < config.outputBuffer->channels(); ++i)
            m_gain->gainMatrix().at(i, i) = gain;
        for (auto& reader : m_readers)
            reader->setState(0);
        m_initialized = true;
    } catch (const std::exception& e) {
        logFormatted("UltrasoundPipeline : %s", e.what());
    }
}

float UltrasoundPipeline::gain(uint32_t channel) const
{
    return m_gain ? m_gain->gainMatrix().at(channel, channel) : 0.0f;
}

void UltrasoundPipeline::processBlock()
{
    if (!m_initialized)
        return;
    // The order matters: the reader fills m_buffer and the gain stage carries it to the output.
    // Both run during the pause too.
    m_readers[m_currentIndex]->execute();
    m_gain->execute();
    if (!m_pausing) {
        // State 2 is taken as the end of the file. After the last one the index returns to 0 and
        // the pause begins.
        if (m_readers[m_currentIndex]->getState() == 2) {
            if (++m_currentIndex >= m_readers.size()) {
                m_pausing = true;
                m_pauseStartMs = int64_t(m_clock());
                m_currentIndex = 0;
            }
        }
        return;
    }
    const int64_t now = int64_t(m_clock());
    // With a pause begun at 10000 ms and an interval of 500, blocks up to 10500 return here and
    // the one at 10501 ends the pause.
    if (m_pauseStartMs >= 0 && now - m_pauseStartMs <= m_intervalMs)
        return;
    m_pausing = false;
    // All readers go back to state 0 together, so the next block starts the list from its first
    // file.
    for (auto& reader : m_readers)
        reader->setState(0);
}

void UltrasoundPipeline::logStatus()
{
    uint32_t underruns = 0;
    for (const auto& reader : m_readers)
        underruns += reader->getUnderrunCount();
    logFormatted("%s", ("UltrasoundStream  - Underruns " + std::to_string(underruns)).c_str());
}

} // namespace bunita::processing
