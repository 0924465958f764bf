/*
 * Decodes the packets of one connection and queues the samples in the source block it is given,
 * keeping gain, activity and statistics up to date on the way. tryAssign installs codec, callback
 * and resampler under the exclusive assignment lock, and release ends the assignment under the
 * same lock. transferData and requestData only try that lock shared, so during such a change they
 * give up instead of waiting. Values that other threads poll are atomics or sit in a snapshot with
 * its own lock.
 */
#include <bunita/src/processing/speaker_stream.h>

#include <bunita/src/generic/rotating_wav_dumper.h>
#include <bunita/src/processing/codec_interface.h>
#include <bunita/src/processing/stream_statistics.h>

#include <atb/libaudioio/types.h>
#include <atb/libaudioprocessing/non_sync_source.h>
#include <atb/libdsp/resample/adaptive_timestretch_resampler.h>
#include <atb/libdsp/resample/speex_resampler.h>

#include <zkt/libbase/environment_variable.h>
#include <zkt/libmath/math_functions.h>

#include <mutex>
#include <stdexcept>

namespace bunita::processing {

namespace resample = atb::frameworks::dsp::resample;

SpeakerStream::SpeakerStream(GlobalDataWriteAccess& globalData, uint32_t id, MsClock clock)
    : m_globalData(globalData), m_clock(std::move(clock)), m_id(id)
{
    const uint32_t rate = atb::frameworks::audioio::SampleRate::toSizeType(
        atb::frameworks::audioio::SampleRate::Value(uint32_t(m_globalData.getSampleRate())));
    // Created once and only reconfigured by later assignments, because the pipeline's sources are
    // given a raw pointer to it.
    m_statistics = std::make_unique<StreamStatistics>(rate, m_globalData.getPeriodSize(), 500, true, 0);
}

SpeakerStream::~SpeakerStream() = default;

bool SpeakerStream::tryAssign(std::function<void()> callback, std::shared_ptr<CodecInterface> codec, uint32_t type,
                              uint32_t sampleRate, uint32_t delay)
{
    // Turns away a taken slot without waiting for the lock. The test is repeated under the lock,
    // since another thread may have taken the slot in between.
    if (m_assigned.load())
        return false;
    std::unique_lock<std::shared_timed_mutex> lock(m_assignLock);
    if (m_assigned.load())
        return false;
    m_dataRequestCallback = std::move(callback);
    // Lets requestData see without the lock whether there is a callback; calling an empty
    // std::function would throw.
    m_hasCallback = bool(m_dataRequestCallback);
    m_codec = std::move(codec);
    const uint32_t channels = m_codec->getMaxNumberOfChannels();
    m_decodedView.reset(); // refers to the matrix that is resized next
    m_decodeMatrix.resize(channels, m_codec->getNumberOfSamplesPerChannel(), 0.0f);
    if (type == Voice) {
        m_resampler = std::make_shared<resample::AdaptiveTimestretchResampler>(channels, 128);
        m_statistics->setConfiguration(sampleRate, true, delay);
    } else {
        auto speex = std::make_shared<resample::SpeexResampler>(resample::QualityLevel::Medium, channels, 48000, 48000);
        speex->enableCaching(10);
        m_resampler = speex;
        // For Content2 the statistics run at 22050 whatever sampleRate says.
        m_statistics->setConfiguration(type == Content2 ? 22050 : sampleRate, false, 0);
    }
    // Starts empty, so the first packet with samples differs in size and makes transferData set
    // the view's real size.
    m_decodedView = std::make_unique<zkt::frameworks::math::Matrix2dMergeView<float, 0>>(m_decodeMatrix, 0, 0);

    zkt::frameworks::base::EnvironmentVariable dump("BUNITA_WAVEDUMP");
    std::string value;
    if (dump.get(value)) {
        const std::string name = "SpeakerStream_" + std::to_string(m_id);
        logFormatted("[DIAGNOSTICS] Wavefile dumping enabled for %s", name.c_str());
        m_waveDumper = std::make_shared<RotatingWavDumper>(name, m_globalData.getPeriodSize(), sampleRate);
    }
    m_streamType = type;
    m_assigned = true;
    m_overflow = false;
    // Clears the numbers of the previous assignment. The order, assignment lock before snapshot
    // lock, is the same in transferData; keep it to avoid a deadlock.
    std::lock_guard<std::shared_timed_mutex> snapshotLock(m_snapshotLock);
    m_snapshot = Snapshot();
    return true;
}

void SpeakerStream::release()
{
    // Waits until a running transferData or data request has ended. Codec, callback and resampler
    // stay in place until the next tryAssign replaces them.
    std::unique_lock<std::shared_timed_mutex> lock(m_assignLock);
    if (m_assigned.load())
        m_assigned = false;
    else
        logMessage("SpeakerStream release failed - not assigned!");
    m_waveDumper.reset();
}

bool SpeakerStream::transferData(const uint8_t* bytes, uint32_t length,
                                 const std::shared_ptr<atb::frameworks::audioprocessing::NonSyncSource>& source)
{
    std::shared_lock<std::shared_timed_mutex> lock(m_assignLock, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    if (!m_assigned.load())
        throw std::runtime_error("SpeakerStream : transfer data failed - stream not registered");
    m_registrar.registerCurrentThread();

    uint32_t frames = 0;
    float gainDb = 0.0f;
    // Returns before the transfer time is set, so packets that fail to decode do not make the
    // stream count as receiving.
    if (!m_codec->decode(bytes, length, m_decodeMatrix.data(), frames, gainDb))
        return false;
    if (frames > m_decodeMatrix.samples())
        throw std::runtime_error("Number of decoded frames exceeds maximum size!");

    const uint64_t now = m_clock();
    const uint32_t type = m_streamType.load();
    if (type != Voice) {
        bool sound = false;
        // Looks only at the first frames samples of a row; what follows is not part of this
        // packet.
        for (uint32_t r = 0; r < m_decodeMatrix.channels() && !sound; ++r) {
            const float* row = m_decodeMatrix.row(r);
            for (uint32_t k = 0; k < frames; ++k) {
                if (row[k] != 0.0f) {
                    sound = true;
                    break;
                }
            }
        }
        if (sound)
            m_lastSoundMs = now;
        const uint64_t lastSound = m_lastSoundMs.load();
        // Silent without any sound so far, or after more than 10000 ms of zeros: with the last
        // sound at 5000, 15000 is not yet silent and 15001 is. Voice is exempt, so pauses in
        // speech do not make it inactive.
        m_silent = lastSound == c_never || lastSound > now || now - lastSound > 10000;
    } else {
        m_silent = false;
    }

    if (m_decodedView->samples() != frames) {
        if (type == Voice) {
            logFormatted("SpeakerStream: Voice audio changed num samples per channel from %d to %d",
                         int(m_decodedView->samples()), int(frames));
            // SpeakerPipeline::measure uses this size to turn lost packets into lost samples.
            m_globalData.setSamplesPerChannel(frames);
        }
        m_decodedView->resize(m_decodeMatrix.channels(), frames);
    }
    // The packet's gain replaces the stored one each time, and the pipeline mixes with it; 0 dB
    // gives 1.
    m_gain = zkt::frameworks::math::dBToLinear(gainDb);

    uint32_t dropCount = 0;
    if (source) {
        // When the source is full the whole packet is dropped, yet it still counts as received and
        // the call returns true. Only a change of state is logged, so a long overflow does not
        // write a line per packet.
        const bool overflow = !source->hasFreeSpace(frames);
        if (!overflow)
            source->pushData(*m_decodedView);
        dropCount = source->getCount();
        if (overflow != m_overflow) {
            m_overflow = overflow;
            logFormatted("SpeakerStream: transferData - overflow state changed: %d!", int(overflow));
        }
    }
    if (m_waveDumper) {
        // A dump error must not end the connection that delivers the packets.
        try {
            m_waveDumper->write(*m_decodedView);
        } catch (const std::exception& e) {
            logFormatted("Exception when dumping speaker stream data: %s", e.what());
        }
    }
    m_lastTransferMs = now;

    // This writer takes the lock shared and the reader takes it exclusively, which keeps the two
    // apart. Two transferData calls at once would not exclude each other, so a stream needs a
    // single delivering thread. If a reader holds the lock, the update is skipped and the next
    // packet brings newer numbers.
    std::shared_lock<std::shared_timed_mutex> snapshotLock(m_snapshotLock, std::try_to_lock);
    if (snapshotLock.owns_lock()) {
        m_snapshot.lostPackets = m_codec->getLostPacketCount(false);
        m_snapshot.targetLevel = m_statistics->getTargetLevel();
        m_snapshot.measuredLevel = m_statistics->getMeasuredLevel();
        m_snapshot.dropCount = dropCount;
        m_snapshot.resamplingRate = m_statistics->getResamplingRate();
        m_snapshot.sampleRate = float(m_statistics->getSampleRate());
    }
    return true;
}

void SpeakerStream::requestData()
{
    if (!m_assigned.load() || !m_hasCallback.load())
        return;
    std::shared_lock<std::shared_timed_mutex> lock(m_assignLock, std::try_to_lock);
    // Runs with the assignment lock held shared, so the callback must not call tryAssign or
    // release on this stream: they need the lock exclusively and would deadlock.
    if (lock.owns_lock() && m_assigned.load() && m_hasCallback.load())
        m_dataRequestCallback();
}

void SpeakerStream::setPeriodSize(uint32_t frames)
{
    m_statistics->setPeriodSize(frames);
    std::shared_lock<std::shared_timed_mutex> lock(m_assignLock);
    // Null for content streams, whose resampler is of another type, and before the first
    // assignment.
    if (auto* adaptive = dynamic_cast<resample::AdaptiveTimestretchResampler*>(m_resampler.get()))
        adaptive->setPeriodSize(frames);
}

void SpeakerStream::setStreamStates(uint32_t flags)
{
    // The type alone decides bit 0x1000, whatever the caller passes: 0x21 becomes 0x1021 for
    // ContentLowLatency, and 0x1021 becomes 0x21 for the others.
    if (m_streamType.load() == ContentLowLatency)
        flags |= 0x1000u;
    else
        flags &= ~0x1000u;
    m_statistics->setFlags(flags);
}

SpeakerStream::Snapshot SpeakerStream::getStatisticsSnapshot()
{
    std::lock_guard<std::shared_timed_mutex> lock(m_snapshotLock);
    return m_snapshot;
}

bool SpeakerStream::isReceiving() const
{
    const uint64_t last = m_lastTransferMs.load();
    if (last == c_never || m_silent.load())
        return false;
    const uint64_t now = m_clock();
    // A packet at 5000 keeps the stream receiving up to and including 6000. A clock that reads
    // earlier than the last packet gives false.
    return last <= now && now - last <= 1000;
}

uint32_t SpeakerStream::getPeriodSize() const { return m_statistics->periodSize(); }

std::shared_ptr<resample::ResampleInterface> SpeakerStream::getResampler()
{
    // tryAssign replaces the pointer, so it is copied under the lock; the copy keeps the resampler
    // alive for the caller after a reassignment.
    std::shared_lock<std::shared_timed_mutex> lock(m_assignLock);
    return m_resampler;
}

} // namespace bunita::processing
