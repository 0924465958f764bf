#include <bunita/src/processing/microphone_pipeline.h>

#include <bunita/src/generic/rotating_wav_dumper.h>
#include <bunita/src/processing/microphone_stream.h>
#include <bunita/src/processing/radad_codec.h>

#include <atb/libaudioprocessing/delay_block.h>
#include <atb/libaudioprocessing/non_sync_sink.h>
#include <atb/libaudioprocessing/resampler_block.h>
#include <atb/libaudioprocessing/static_gain_matrix_block.h>

#include <zkt/libbase/environment_variable.h>

#include <stdexcept>

namespace bunita::processing {

namespace audioprocessing = atb::frameworks::audioprocessing;
namespace audioio = atb::frameworks::audioio;
using zkt::frameworks::math::Matrix2d;

struct MicrophonePipeline::Chain {
    std::unique_ptr<Matrix2d<float>> resampledBuffer;
    std::unique_ptr<audioprocessing::ResamplerBlock> resampler;
    std::unique_ptr<Matrix2d<float>> delayedBuffer;
    std::unique_ptr<audioprocessing::DelayBlock> delayBlock;
    std::unique_ptr<Matrix2d<float>> upmixBuffer;
    std::unique_ptr<audioprocessing::StaticGainMatrixBlock<0>> upmixBlock;
    std::unique_ptr<audioprocessing::NonSyncSink> sink;
};

MicrophonePipeline::MicrophonePipeline(const MicrophonePipelineConfig& config, GlobalDataWriteAccess& globalData,
                                       MsClock clock)
    : PipelineBase(globalData.getSampleRate()), m_codec(std::make_shared<RadadCodec>(uint32_t(config.codecProfile))),
      m_globalData(globalData), m_clock(std::move(clock))
{
    m_stream = std::make_unique<MicrophoneStream>(m_codec, globalData);
    readMillisecondsSetting("BUNITA_VOICE_MIC_DELAY", m_micDelayMs);
    if (config.inputBuffer && config.inputBuffer->channels() > 0)
        applyConfig(config);
}

MicrophonePipeline::~MicrophonePipeline()
{
    m_wavDumper.reset();
    m_chain.reset();
    m_stream.reset();
}

uint32_t MicrophonePipeline::maxPacketSize() const { return m_codec->getMaxPacketSize(); }

void MicrophonePipeline::applyConfig(const PipelineConfig& base)
{
    const auto& config = dynamic_cast<const MicrophonePipelineConfig&>(base);
    Matrix2d<float>* in = config.inputBuffer;
    if (!in || in->channels() == 0 || in->samples() == 0)
        throw std::runtime_error("Invalid input buffer!");
    const uint32_t p = sampleRateHz(processingSampleRate());
    const uint32_t d = audioio::SampleRate::toSizeType(config.sampleRate);
    const uint32_t n = config.periodSize;

    m_failed = true; // until the new chain is in place
    if (m_chain && m_chain->sink)
        m_chain->sink->clearProcessCallback();
    m_inputBuffer = in;
    auto chain = std::make_unique<Chain>();
    Matrix2d<float>* current = in;
    if (d != p) {
        chain->resampledBuffer = std::make_unique<Matrix2d<float>>(in->channels(), n, "Matrix2d");
        chain->resampler = std::make_unique<audioprocessing::ResamplerBlock>(*in, d, *chain->resampledBuffer, p, true);
        logFormatted("Microphone Pipeline - Resampling active: %d -> %d", int(d), int(p));
        current = chain->resampledBuffer.get();
    }
    if (m_micDelayMs != 0) {
        chain->delayedBuffer = std::make_unique<Matrix2d<float>>(current->channels(), n, "Matrix2d");
        const std::vector<uint32_t> delays(current->channels(), uint32_t(uint64_t(m_micDelayMs) * p / 1000));
        chain->delayBlock = std::make_unique<audioprocessing::DelayBlock>(
            audioprocessing::ProcessData(*current, *chain->delayedBuffer, p, "ProcessData"), p, delays);
        current = chain->delayedBuffer.get();
    }
    const uint32_t k = current->channels();
    const uint32_t m = m_codec->getMaxNumberOfChannels();
    if (k > m)
        throw std::invalid_argument("More than 2 input channels are not supported!");
    if (k < m) {
        chain->upmixBuffer = std::make_unique<Matrix2d<float>>(m, n, "Matrix2d");
        chain->upmixBlock = std::make_unique<audioprocessing::StaticGainMatrixBlock<0>>(
            audioprocessing::ProcessData(*current, *chain->upmixBuffer, p, "ProcessData"));
        chain->upmixBlock->gainMatrix().setAll(1.0f);
        current = chain->upmixBuffer.get();
    }
    chain->sink = std::make_unique<audioprocessing::NonSyncSink>(
        audioprocessing::ProcessData(*current, m_workMatrix, p, "ProcessData"), 50);
    MicrophoneStream* stream = m_stream.get();
    chain->sink->setProcessCallback([stream] { stream->transferData(); });

    zkt::frameworks::base::EnvironmentVariable dump("BUNITA_WAVEDUMP");
    std::string value;
    if (dump.get(value)) {
        logFormatted("[DIAGNOSTICS] Microphone input wavefile dumping enabled for %s", "MicInput");
        m_wavDumper = std::make_unique<RotatingWavDumper>("MicInput", in->samples(), d);
    }
    m_chain = std::move(chain);
    m_failed = false;
}

void MicrophonePipeline::processBlock()
{
    if (m_failed || !m_chain)
        return;
    if (m_wavDumper && m_inputBuffer) {
        try {
            m_wavDumper->write(*m_inputBuffer);
        } catch (const std::exception& e) {
            logFormatted("Exception when dumping microphone input data: %s", e.what());
        }
    }
    Chain& chain = *m_chain;
    if (chain.resampler)
        chain.resampler->process();
    if (chain.delayBlock)
        chain.delayBlock->execute();
    if (chain.upmixBlock)
        chain.upmixBlock->execute();
    chain.sink->execute();
}

void MicrophonePipeline::logStatus()
{
    SharedPipelineHold hold(m_lock);
    std::string line = "MicStream -";
    if (m_stream->isMuted())
        line += " # MUTED #";
    if (isActive()) {
        const uint32_t count = m_chain && m_chain->sink ? m_chain->sink->getCount() : 0;
        if (count < m_overflowBaseline.load())
            m_overflowBaseline = count;
        line += " <ACTIVE> Overflows " + std::to_string(count - m_overflowBaseline.load());
    } else {
        line += " >INACTIVE<";
    }
    logFormatted("%s", line.c_str());
}

bool MicrophonePipeline::isActive() const
{
    const int64_t last = m_lastReadMs.load();
    if (last < 0)
        return false;
    const int64_t now = int64_t(m_clock());
    return now >= last && now - last <= 1000;
}

bool MicrophonePipeline::readData(uint8_t* buffer, uint32_t& length)
{
    TrySharedPipelineHold hold(m_lock);
    if (!hold.owns() || m_failed || !m_chain || !m_chain->sink)
        return false;
    const bool active = isActive();
    m_lastReadMs = int64_t(m_clock());
    if (active)
        return m_stream->process(*m_chain->sink, buffer, length);
    // First read after a pause: start from what comes now.
    m_chain->sink->flush();
    m_overflowBaseline = m_chain->sink->getCount();
    return false;
}

void MicrophonePipeline::setTransferCallback(std::function<void()> callback)
{
    m_stream->setDataCallback(std::move(callback));
}

void MicrophonePipeline::setMuted(bool muted) { m_stream->setMuted(muted); }

bool MicrophonePipeline::isUsable()
{
    SharedPipelineHold hold(m_lock);
    return m_chain && !m_failed;
}

} // namespace bunita::processing
