/*
 * Controls the switches and volume of the mixers that belong to the running devices. start takes
 * index pairs as AudioDevice::getMixerInitInfo delivers them and creates the mixers,
 * setDefaultLevels then sets the initial levels, and mute and volume steps act on the playback
 * mixer. Before start has created a mixer, or after stop, these calls do nothing.
 */
#include <bunita/src/peripheral/audio_mixer.h>

#include <bunita/src/generic/log.h>

#include <atb/libaudioio/mixer_interface.h>
#include <atb/libaudioio/system_interface.h>

namespace bunita::peripheral {

namespace audioio = atb::frameworks::audioio;

namespace {

audioio::AudioDeviceIndex toIndex(const MixerInitInfo& info)
{
    audioio::AudioDeviceIndex index;
    index.index = uint32_t(info.cardIndex);
    index.subIndex = info.deviceIndex;
    return index;
}

} // namespace

AudioMixer::AudioMixer(std::shared_ptr<audioio::SystemInterface> system) : m_system(std::move(system)) {}

AudioMixer::~AudioMixer() { stop(); }

// Can be called repeatedly: a side whose indices equal the stored ones keeps its mixer, and an
// invalid side is skipped. Indices are stored after createMixer succeeds, so a failed side is
// tried again on the next call. The result also counts a mixer from an earlier call.
bool AudioMixer::start(const MixerInitInfo& playback, const MixerInitInfo& capture)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (playback.isValid() && playback != m_playbackIds) {
        try {
            m_playbackMixer = m_system->createMixer(toIndex(playback));
            m_playbackIds = playback;
        } catch (const std::exception& e) {
            logFormatted("AudioMixer: Failed to initialize playback[/capture] mixer: %s", e.what());
        }
    }
    if (capture.isValid() && capture != m_captureIds) {
        if (capture == playback) {
            m_captureMixer = m_playbackMixer;
        } else {
            try {
                m_captureMixer = m_system->createMixer(toIndex(capture));
                m_captureIds = capture;
            } catch (const std::exception& e) {
                logFormatted("AudioMixer: Failed to initialize dedicated capture mixer: %s", e.what());
            }
        }
    }
    return m_playbackMixer || m_captureMixer;
}

void AudioMixer::stop()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    stopLocked();
}

// The caller must hold m_mutex, which isn't recursive. Without the reset of the indices, the next
// start with the same devices would take them for already opened and create nothing.
void AudioMixer::stopLocked()
{
    m_playbackMixer.reset();
    m_captureMixer.reset();
    m_playbackIds = MixerInitInfo();
    m_captureIds = MixerInitInfo();
}

void AudioMixer::setPlaybackMute(bool mute)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_playbackMixer || !m_playbackMixer->hasPlaybackSwitch())
        return;
    // The switch means sound on, hence the inversion: mute true sets it to false.
    m_playbackMixer->setPlaybackSwitch(!mute);
    logFormatted("AudioMixer : Turning playback switch %s", mute ? "off" : "on");
}

void AudioMixer::stepVolume(int direction)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_playbackMixer)
        return;
    // A volume step also lifts a mute.
    m_playbackMixer->setPlaybackSwitch(true);
    m_playbackMixer->stepPlaybackVolume(direction == 1);
}

// Failures on the playback side are logged and don't keep the capture switch from being turned on.
void AudioMixer::setDefaultLevels(const std::string& deviceText)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_playbackMixer) {
        try {
            if (m_playbackMixer->hasPlaybackSwitch()) {
                m_playbackMixer->setPlaybackSwitch(true);
                logMessage("AudioMixer : Turning playback switch on");
            }
            float min = 0.0f;
            float max = 0.0f;
            m_playbackMixer->getPlaybackVolumeRangeDb(min, max);
            // 0 dB is used when the range reaches from below it to it or above: -50 to 6 dB leads
            // to 0 dB, while -60 to -10 dB and 0 to 30 dB lead to their maximum, -10 and 30. A
            // device text with the literal below goes to the maximum in the first case too.
            if (min < 0.0f && max >= 0.0f) {
                if (deviceText.find("STEM TABLE-USB Audio") != std::string::npos) {
                    m_playbackMixer->setPlaybackVolumeDb(max);
                    logFormatted("AudioMixer : !!! SPECIAL CASE !!! Adjust speaker volume to max, range is min: %f "
                                 "dB; max: %f dB",
                                 double(min), double(max));
                } else {
                    m_playbackMixer->setPlaybackVolumeTo0dB();
                    logFormatted("AudioMixer : Adjustment of speaker volume to 0 dB, range is min: %f dB; max: %f dB",
                                 double(min), double(max));
                }
            } else {
                logFormatted("AudioMixer : Adjustment of speaker volume to maximum, range is min: %f dB; max: %f dB",
                             double(min), double(max));
                m_playbackMixer->setPlaybackVolumeDb(max);
            }
        } catch (const std::exception& e) {
            logFormatted("AudioMixer : Adjustment of speaker volume failed: %s", e.what());
        }
    }
    if (m_captureMixer && m_captureMixer->hasCaptureSwitch()) {
        m_captureMixer->setCaptureSwitch(true);
        logMessage("AudioMixer : Turning capture switch on");
    }
}

MixerInitInfo AudioMixer::playbackIds() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_playbackIds;
}

MixerInitInfo AudioMixer::captureIds() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_captureIds;
}

// Returns a shared owner, so the mixer stays alive for the caller even if stop runs meanwhile.
std::shared_ptr<audioio::MixerInterface> AudioMixer::playbackMixer() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_playbackMixer;
}

std::shared_ptr<audioio::MixerInterface> AudioMixer::captureMixer() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_captureMixer;
}

} // namespace bunita::peripheral
