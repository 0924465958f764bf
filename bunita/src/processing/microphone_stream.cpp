#include <bunita/src/processing/microphone_stream.h>

#include <bunita/src/generic/log.h>
#include <bunita/src/processing/codec_interface.h>

#include <atb/libaudioprocessing/non_sync_sink.h>

#include <zkt/libbase/environment_variable.h>

#include <algorithm>

namespace bunita::processing {

MicrophoneStream::MicrophoneStream(std::shared_ptr<CodecInterface> codec, GlobalDataReadAccess& globalData)
    : m_globalData(globalData), m_codec(std::move(codec))
{
    m_buffer.resize(m_codec->getMaxNumberOfChannels(), m_codec->getNumberOfSamplesPerChannel(), 0.0f);
    zkt::frameworks::base::EnvironmentVariable siggen("BUNITA_SIGGEN");
    std::string value;
    if (siggen.get(value)) {
        logMessage("[DIAGNOSTICS] Debug SignalGenerator active!");
        const uint32_t rate = sampleRateHz(m_globalData.getSampleRate());
        for (int i = 0; i < 2; ++i) {
            atb::frameworks::dsp::OscillationGenerator generator(rate);
            generator.setWaveform(2);
            generator.setRmsLevelDb(-6.0f, m_codec->getNumberOfSamplesPerChannel());
            generator.setFrequency(1125.0f);
            m_generators.push_back(generator);
        }
    }
    m_view = std::make_unique<zkt::frameworks::math::Matrix2dMergeView<float, 0>>(m_buffer, 0, 0);
}

bool MicrophoneStream::process(atb::frameworks::audioprocessing::NonSyncSink& sink, uint8_t* buffer,
                               uint32_t& length)
{
    // An empty packet would end the connection that sends it: nothing is produced for 0, and
    // never more than the buffer holds.
    const uint32_t n = std::min(m_globalData.getSamplesPerChannel(), m_buffer.samples());
    const bool muted = m_muted.load();
    if (n == 0)
        return false;
    if (n != m_view->samples()) {
        logFormatted("MicrophoneStream: changed num samples per channel from %d to %d", int(m_view->samples()), int(n));
        m_view->resize(m_buffer.channels(), n);
    }
    if (!sink.pullData(*m_view, false))
        return false;
    for (size_t c = 0; c < m_generators.size() && c < m_view->channels(); ++c)
        m_generators[c].write(m_view->row(uint32_t(c)), n);
    if (muted)
        m_view->setAll(0.0f);
    m_codec->encode(m_view->data(), n, 1.0f, buffer, length);
    return true;
}

void MicrophoneStream::setDataCallback(std::function<void()> callback)
{
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    std::swap(m_dataCallback, callback);
}

void MicrophoneStream::transferData()
{
    std::unique_lock<std::mutex> lock(m_callbackMutex, std::try_to_lock);
    if (lock.owns_lock() && m_dataCallback)
        m_dataCallback();
    else
        logMessage("MicrophoneStream: transferData failed.");
}

} // namespace bunita::processing
