/*
 * Mixes the decoded audio of the stream slots into the device's output matrix and manages the
 * slots. Packets enter through writePacket, which has the slot's stream decode them and push the
 * samples into that slot's source. processBlock then runs the sources, the mix and, if one was
 * built, the resampler, in that order. The stream objects live as long as the pipeline while
 * applyConfig replaces the blocks around them, so assignments survive a new device configuration.
 * A slot may be assigned before a chain exists: applyConfig or installStatistics, whichever runs
 * later, connects stream and source.
 */
#include <bunita/src/processing/speaker_pipeline.h>

#include <bunita/src/device_init_info.h>
#include <bunita/src/processing/radad_codec.h>
#include <bunita/src/processing/speaker_stream.h>
#include <bunita/src/processing/stream_statistics.h>

#include <atb/libaudioprocessing/mix_block.h>
#include <atb/libaudioprocessing/non_sync_source.h>
#include <atb/libaudioprocessing/resampler_block.h>

#include <zkt/libmath/matrix2d_view.h>

#include <sstream>
#include <stdexcept>

namespace bunita::processing {

namespace audioprocessing = atb::frameworks::audioprocessing;
namespace audioio = atb::frameworks::audioio;
using zkt::frameworks::math::Matrix2d;

// The blocks are built on the matrices and views declared above them. Members are destroyed in
// reverse order, so the blocks go before the memory they work on.
struct SpeakerPipeline::Chain {
    Matrix2d<float> mixInput{"Matrix2d"};
    std::array<zkt::frameworks::math::Matrix2dView<float>, c_streamCount> views;
    std::array<std::shared_ptr<audioprocessing::NonSyncSource>, c_streamCount> sources;
    std::unique_ptr<Matrix2d<float>> resampledBuffer;
    std::unique_ptr<audioprocessing::ResamplerBlock> resampler;
    std::unique_ptr<audioprocessing::MixBlock> mixBlock;
    Matrix2d<float> gains{"Matrix2d"};
};

SpeakerPipeline::SpeakerPipeline(const SpeakerPipelineConfig& config, GlobalDataWriteAccess& globalData,
                                 MsClock clock)
    : PipelineBase(globalData.getSampleRate()), m_globalData(globalData), m_clock(std::move(clock))
{
    m_statusWindow.startMs = m_clock();
    m_periodicWindow.startMs = m_statusWindow.startMs;
    for (uint32_t i = 0; i < c_streamCount; ++i)
        m_streams[i] = std::make_shared<SpeakerStream>(globalData, i, m_clock);
    readMillisecondsSetting("BUNITA_VOICE_SPEAKER_DELAY", m_voiceDelayMs);
    readMillisecondsSetting("BUNITA_CONTENT_SPEAKER_DELAY", m_contentDelayMs);
    // Without a buffer the chain stays empty and processBlock does nothing until applyConfig
    // succeeds. The streams must exist by now, because applyConfig wires them to the sources.
    if (config.outputBuffer && config.outputBuffer->channels() > 0)
        applyConfig(config);
}

SpeakerPipeline::~SpeakerPipeline()
{
    for (auto& stream : m_streams)
        stream.reset();
    m_chain.reset();
}

void SpeakerPipeline::applyConfig(const PipelineConfig& base)
{
    const auto& config = dynamic_cast<const SpeakerPipelineConfig&>(base);
    Matrix2d<float>* out = config.outputBuffer;
    if (!out || out->channels() == 0 || out->samples() == 0)
        throw std::runtime_error("Invalid input buffer!");
    const uint32_t p = sampleRateHz(processingSampleRate());
    const uint32_t d = audioio::SampleRate::toSizeType(config.sampleRate);
    const uint32_t n = config.periodSize;

    // A throw below leaves the former chain in m_chain; the flag keeps processBlock and
    // writePacket from using it.
    m_failed = true; // until the new chain is in place
    auto chain = std::make_unique<Chain>();
    // Two rows per stream: stream 0 has rows 0 and 1, stream 2 has rows 4 and 5. The matrix gets
    // its size before the views are taken, because they refer to its storage.
    chain->mixInput.resize(2 * c_streamCount, n);
    for (uint32_t i = 0; i < c_streamCount; ++i) {
        chain->views[i].assignSubViewInternal(chain->mixInput, 2 * i, 2);
        m_streams[i]->setPeriodSize(n);
        auto* statistics = static_cast<atb::frameworks::dsp::sync::StreamStatisticsInterface*>(
            &m_streams[i]->getStreamStatistics());
        chain->sources[i] = std::make_shared<audioprocessing::NonSyncSource>(
            audioprocessing::ProcessData(m_workMatrix, chain->views[i], p, "ProcessData"), statistics, i);
        chain->sources[i]->setStreamStatistics(statistics);
        // Null until the slot's first assignment; installStatistics hands the resampler over then.
        if (auto resampler = m_streams[i]->getResampler())
            chain->sources[i]->setResampler(resampler);
        // The source stores this callback, so it holds the stream weakly: it neither keeps the
        // stream alive nor calls one that is gone.
        std::weak_ptr<SpeakerStream> stream = m_streams[i];
        chain->sources[i]->setProcessCallback([stream] {
            if (auto s = stream.lock())
                s->requestData();
        });
    }
    // With equal rates the mix goes straight into the device matrix. Otherwise, say 48000 for
    // processing and 44100 for the device, it goes to resampledBuffer, from which the resampler
    // fills the device matrix.
    Matrix2d<float>* mixTarget = out;
    if (d != p) {
        chain->resampledBuffer = std::make_unique<Matrix2d<float>>(out->channels(), n, "Matrix2d");
        chain->resampler =
            std::make_unique<audioprocessing::ResamplerBlock>(*chain->resampledBuffer, p, *out, d, true);
        logFormatted("Speaker Pipeline - Resampling active: %d -> %d", int(p), int(d));
        mixTarget = chain->resampledBuffer.get();
    }
    chain->mixBlock = std::make_unique<audioprocessing::MixBlock>(
        audioprocessing::ProcessData(chain->mixInput, *mixTarget, p, "ProcessData"));
    chain->gains.resize(2 * c_streamCount, out->channels(), 0.0f);
    m_chain = std::move(chain);
    m_failed = false;
}

void SpeakerPipeline::processBlock()
{
    if (m_failed || !m_chain)
        return;
    Chain& chain = *m_chain;
    for (auto& source : chain.sources)
        source->execute();
    const bool voiceMuted = m_voiceMuted.load();
    const uint32_t columns = chain.gains.samples();
    for (uint32_t i = 0; i < c_streamCount; ++i) {
        float g = m_streams[i]->getGain();
        // Muting only zeroes the gain; the voice source has still run for this period like the
        // others.
        if (voiceMuted && m_streams[i]->getStreamType() == SpeakerStream::Voice)
            g = 0.0f;
        // Rows are stream channels, columns are device channels. On a stereo device, stream 1 with
        // gain 0.5 sets (2,0) and (3,1) to 0.5 and (2,1) and (3,0) to 0. A mono device gets both
        // rows in its one column, and columns from 2 upwards stay silent.
        for (uint32_t c = 0; c < 2; ++c)
            for (uint32_t j = 0; j < columns; ++j)
                chain.gains.at(2 * i + c, j) = (columns < 2 || c == j) ? g : 0.0f;
    }
    chain.mixBlock->setGainMatrix(chain.gains);
    chain.mixBlock->execute();
    if (chain.resampler)
        chain.resampler->process();
}

bool SpeakerPipeline::isUsable()
{
    SharedPipelineHold hold(m_lock);
    return m_chain && !m_failed;
}

void SpeakerPipeline::logStatus()
{
    SharedPipelineHold hold(m_lock);
    for (uint32_t i = 0; i < c_streamCount; ++i) {
        SpeakerStream& stream = *m_streams[i];
        if (!stream.isAssigned())
            continue;
        const SpeakerStream::Snapshot s = stream.getStatisticsSnapshot();
        const bool receiving = stream.isReceiving();
        std::ostringstream line;
        line << "Stream " << i << " - " << streamTypeToString(int32_t(stream.getStreamType())) << " "
             << (receiving ? " <ACTIVE> " : stream.isSilent() ? " >INACTIVE #SILENT#< " : " >INACTIVE< ")
             << "Underruns " << s.dropCount << ", OptBufLvl " << s.targetLevel << ", CurBufLvl " << s.measuredLevel
             << ", SR " << s.resamplingRate << "/" << s.sampleRate << ", LostPackets " << s.lostPackets;
        logFormatted("%s", line.str().c_str());
        if (receiving && stream.getStreamType() == SpeakerStream::Voice) {
            // measure restarts the window it is given, so this log has its own; sharing one with
            // captureAudioMetrics would cut short the interval of both.
            measure(i, m_statusWindow, m_lostAudioPercent, m_droppedAudioPercent);
            std::ostringstream lost;
            lost << "NETPERF LostAudioInPercent " << m_lostAudioPercent.load();
            logFormatted("%s", lost.str().c_str());
            std::ostringstream dropped;
            dropped << "NETPERF DroppedAudioInPercent " << m_droppedAudioPercent.load();
            logFormatted("%s", dropped.str().c_str());
        }
    }
}

// Turns the growth of the counters since the window's last use into percent of the audio expected
// in that time. For example, 10000 ms at 48000 Hz expect 480000 samples; 10 more lost packets of
// 480 samples are 4800, so 1 percent. Drops are weighted with the stream's period size instead of
// the packet size.
void SpeakerPipeline::measure(uint32_t slot, Window& window, std::atomic<float>& lost, std::atomic<float>& dropped)
{
    SpeakerStream& stream = *m_streams[slot];
    const SpeakerStream::Snapshot s = stream.getStatisticsSnapshot();
    const uint32_t l = uint32_t(s.lostPackets);
    const uint32_t u = s.dropCount;
    const uint64_t now = m_clock();
    // A clock that went back counts as no time and ends in the zero branch below, instead of
    // giving a huge unsigned difference.
    const uint64_t elapsed = now >= window.startMs ? now - window.startMs : 0;
    window.startMs = now;
    const float expected = float(double(elapsed) * 0.001 * double(s.sampleRate));
    if (expected == 0.0f) {
        lost = 0.0f;
        dropped = 0.0f;
        return;
    }
    // A count below the previous one has started anew, as after a new assignment, so all of it is
    // growth: 50 before and 3 now gives 3.
    const uint32_t deltaLost = l >= window.prevLost ? l - window.prevLost : l;
    const uint32_t deltaDrops = u >= window.prevDrops ? u - window.prevDrops : u;
    lost = float(m_globalData.getSamplesPerChannel()) * float(deltaLost) / expected * 100.0f;
    dropped = float(stream.getPeriodSize()) * float(deltaDrops) / expected * 100.0f;
    window.prevLost = l;
    window.prevDrops = u;
}

void SpeakerPipeline::captureAudioMetrics()
{
    SharedPipelineHold hold(m_lock);
    // Cleared first, so both read 0 when no voice stream is receiving.
    m_periodicLostAudioPercent = 0.0f;
    m_periodicDroppedAudioPercent = 0.0f;
    for (uint32_t i = 0; i < c_streamCount; ++i) {
        SpeakerStream& stream = *m_streams[i];
        // isReceiving goes by packet times and can stay true for a second after a release, hence
        // the separate test for the assignment.
        if (stream.isAssigned() && stream.isReceiving() && stream.getStreamType() == SpeakerStream::Voice) {
            measure(i, m_periodicWindow, m_periodicLostAudioPercent, m_periodicDroppedAudioPercent);
            break;
        }
    }
}

uint32_t SpeakerPipeline::assignStream(std::function<void()> wakeUp, int32_t type, int32_t sampleRate)
{
    SharedPipelineHold hold(m_lock);
    if (type < 0 || type > 3)
        throw std::invalid_argument("Unsupported stream type!");
    // Indexed by stream type, whose numbering differs from the profiles': type 0 is voice, but the
    // voice profile is 2. The range check above keeps the index inside the table.
    static const uint32_t profiles[] = {RadadCodec::Voice, RadadCodec::Content, RadadCodec::ContentWave2,
                                        RadadCodec::Content};
    const uint32_t delayMs = type == SpeakerStream::Voice                ? m_voiceDelayMs
                             : type == SpeakerStream::ContentLowLatency ? 0
                                                                         : m_contentDelayMs;
    // Milliseconds to samples: 20 ms at 48000 Hz gives 960.
    const uint32_t delay = uint32_t(double(delayMs) / 1000.0 * double(sampleRate));
    auto codec = std::make_shared<RadadCodec>(profiles[type]);
    for (uint32_t i = 0; i < c_streamCount; ++i) {
        // tryAssign refuses a taken slot, so the lowest free one wins. wakeUp and codec are passed
        // as copies, which leaves them intact for the next try.
        if (m_streams[i]->tryAssign(wakeUp, codec, uint32_t(type), uint32_t(sampleRate), delay)) {
            logFormatted("Assigned stream of type %s to id %d, samplerate: %d, delay: %d",
                         streamTypeToString(type).c_str(), int(i), int(sampleRate), int(delay));
            installStatistics(i);
            return i;
        }
    }
    return c_noStream;
}

// An assignment gives the stream a new resampler, while the source in a running chain still has
// the previous one. Without a chain there is nothing to connect yet, and applyConfig does it
// later.
void SpeakerPipeline::installStatistics(uint32_t slot)
{
    if (!m_chain)
        return;
    auto& source = m_chain->sources[slot];
    source->setStreamStatistics(
        static_cast<atb::frameworks::dsp::sync::StreamStatisticsInterface*>(&m_streams[slot]->getStreamStatistics()));
    if (auto resampler = m_streams[slot]->getResampler())
        source->setResampler(resampler);
}

void SpeakerPipeline::removeStream(int32_t id)
{
    SharedPipelineHold hold(m_lock);
    checkStreamId(id);
    m_streams[id]->release();
    logFormatted("Removed stream id %d", int(id));
}

bool SpeakerPipeline::writePacket(int32_t id, const uint8_t* bytes, int32_t length)
{
    // Does not wait for the lock, so a reconfiguration costs the connection a packet but never
    // blocks it. The id is checked only after this, so a bad id also just returns false in that
    // case.
    TrySharedPipelineHold hold(m_lock);
    if (!hold.owns() || m_failed)
        return false;
    checkStreamId(id);
    static const std::shared_ptr<audioprocessing::NonSyncSource> none;
    // Without a chain the stream gets a null source: it still decodes and updates its statistics
    // but queues nothing. The static null pointer lets both branches bind by reference, with no
    // shared_ptr copy per packet.
    return m_streams[id]->transferData(bytes, uint32_t(length < 0 ? 0 : length), m_chain ? m_chain->sources[id] : none);
}

bool SpeakerPipeline::hasStream(int32_t id)
{
    SharedPipelineHold hold(m_lock);
    checkStreamId(id);
    return m_streams[id]->isAssigned();
}

bool SpeakerPipeline::isStreamActive(int32_t id)
{
    SharedPipelineHold hold(m_lock);
    checkStreamId(id);
    return m_streams[id]->isReceiving();
}

// A released slot still reports the type of its last assignment, and a fresh one reports 0, the
// same as Voice; hasStream tells whether the slot is in use.
uint32_t SpeakerPipeline::streamType(int32_t id)
{
    SharedPipelineHold hold(m_lock);
    checkStreamId(id);
    return m_streams[id]->getStreamType();
}

void SpeakerPipeline::checkStreamId(int32_t id) const
{
    if (id < 0 || uint32_t(id) >= c_streamCount)
        throw std::invalid_argument("Invalid stream id: " + std::to_string(id));
}

void SpeakerPipeline::setStreamStates(uint32_t flags)
{
    // Reaches unassigned slots too; each stream sets or clears bit 0x1000 for itself by its type.
    for (auto& stream : m_streams)
        stream->setStreamStates(flags);
}

} // namespace bunita::processing
