/*
 * Runs ultrasound playback as a small state machine that compares the current state with the
 * requested one. Start and stop requests only record what is wanted and call update, which tears
 * down the old device and pipeline and builds new ones. Errors reported by a running device change
 * the current state but not the request, so a later update tries again. A failed start changes
 * both, and then a new start request is needed.
 */
#include <bunita/src/processing/ultrasound_handler.h>

#include <bunita/src/generic/log.h>
#include <bunita/src/peripheral/audio_device.h>
#include <bunita/src/processing/audio_system_abstraction.h>
#include <bunita/src/processing/ultrasound_pipeline.h>

namespace bunita::processing {

UltrasoundHandler::UltrasoundHandler(std::shared_ptr<AudioSystemAbstraction> audioSystem, MsClock clock)
    : m_audioSystem(std::move(audioSystem)), m_clock(std::move(clock))
{
}

// The device is released before the pipeline because its callback holds a raw pointer to it. Doing
// this explicitly also matters because the mutex and clock are declared later and would otherwise
// be destroyed before the device, whose error callback uses both.
UltrasoundHandler::~UltrasoundHandler()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_audioDevice.reset();
    m_pipeline.reset();
}

const char* UltrasoundHandler::stateName(int32_t state)
{
    switch (state) {
    case Stop:
        return "Stop";
    case Playback:
        return "Playback";
    case Error:
        return "Error";
    default:
        return "Unknown";
    }
}

void UltrasoundHandler::startPlayback(std::vector<std::string> files, int32_t intervalMs, uint8_t volume)
{
    logFormatted("UltrasoundHandler : Start playback with %d files, interval %d ms, volume at %d requested",
                 int(files.size()), int(intervalMs), int(volume));
    // Without a valid device the request is dropped here, before any member changes.
    if (!m_audioSystem->ultrasoundDeviceInfo().isValid()) {
        logMessage("UltrasoundHandler : No device specified for this platform");
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // A restart has to pass through Stop first. Otherwise current and requested state would be
    // equal and update would return without taking up the new files. The nested lock works because
    // the mutex is recursive.
    if (m_state == Playback)
        stopPlayback();
    m_volume = volume;
    m_intervalMs = intervalMs;
    m_files = std::move(files);
    m_requestedState = Playback;
    // Shortly after an error this call may start nothing. The request then stays pending until a
    // periodic update finds the waiting time over.
    update();
}

void UltrasoundHandler::stopPlayback()
{
    logMessage("UltrasoundHandler : Stop playback requested");
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_audioSystem->ultrasoundDeviceInfo().isValid()) {
        logMessage("UltrasoundHandler : No device specified for this platform");
    } else if (m_state == Playback) {
        m_requestedState = Stop;
        update();
    } else {
        logMessage("UltrasoundHandler : Playback not running");
    }
}

void UltrasoundHandler::update()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Runs before the state comparison, so an error reported during this call is already visible
    // below.
    if (m_audioDevice)
        m_audioDevice->watchdog();
    if (m_state == m_requestedState)
        return;
    // Reached on each change of state, so leftovers of a failed or broken run are cleared before a
    // new start. The device goes first, as in the destructor.
    if (m_audioDevice || m_pipeline) {
        logMessage("UltrasoundHandler : Stopping playback");
        m_audioDevice.reset();
        m_pipeline.reset();
    }
    if (m_requestedState == Stop) {
        m_state = Stop;
        return;
    }
    const int64_t now = int64_t(m_clock());
    // A negative error time means that no error has happened yet. After an error at 10000 ms,
    // updates up to 13000 return here and one at 13001 starts again.
    if (m_state == Error && m_errorTimeMs >= 0 && now - m_errorTimeMs <= 3000)
        return;
    logFormatted("UltrasoundHandler : Starting playback with %d files, interval %d ms, volume at %d",
                 int(m_files.size()), int(m_intervalMs), int(m_volume));
    m_audioDevice = std::make_unique<peripheral::AudioDevice>(
        nullptr, [this](const std::string& text) { onDeviceError(text); }, m_audioSystem,
        peripheral::AudioDevice::Output, true, true);
    const DeviceInfo info = m_audioSystem->ultrasoundDeviceInfo();
    bool ok = true;
    runStartStep(true, ok, [&] { return m_audioDevice->init(info); }, "Initialize ultrasound device");
    runStartStep(true, ok, [&] { return m_audioDevice->start(); }, "Start ultrasound device");
    if (!ok) {
        logFormatted("UltrasoundHandler : Failed to initialize audio interface (%s)",
                     "Ultrasound|Ultrasound_Gen1|Ultrasound_Gen2");
        m_errorTimeMs = int64_t(m_clock());
        m_state = Error;
        // Setting the request to Error too makes later updates stop at the state comparison, so a
        // failed start is not repeated until startPlayback asks again.
        m_requestedState = Error;
        return;
    }
    UltrasoundPipelineConfig config;
    config.outputBuffer = m_audioDevice->getDeviceOutputBuffer();
    config.files = m_files;
    config.intervalMs = m_intervalMs;
    config.volume = m_volume;
    // The device runs already but has no processing yet: the pipeline is built before it is
    // registered, so the device thread never sees a half-built one.
    m_pipeline = std::make_unique<UltrasoundPipeline>(config, m_clock);
    // The constructor does not throw for a bad configuration or an empty playlist; the pipeline
    // only stays uninitialised, so this has to be asked.
    if (m_pipeline->initialized()) {
        UltrasoundPipeline* pipeline = m_pipeline.get();
        m_audioDevice->registerInputProcessingCallback([pipeline] { pipeline->process(); });
        logMessage("UltrasoundHandler : Playback successfully started.");
        m_state = Playback;
    } else {
        logMessage("UltrasoundHandler : Failed to initialize pipeline");
        m_errorTimeMs = int64_t(m_clock());
        m_state = Error;
        m_requestedState = Error;
    }
}

UltrasoundHandler::State UltrasoundHandler::getState()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_state;
}

void UltrasoundHandler::logStatus()
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_pipeline)
        m_pipeline->logStatus();
}

void UltrasoundHandler::onDeviceError(const std::string& text)
{
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    logFormatted("UltrasoundHandler : Error %s", text.c_str());
    m_errorTimeMs = int64_t(m_clock());
    // Only the state changes here. The device may be the caller, so destroying it is left to
    // update, and the untouched request lets playback resume later.
    m_state = Error;
}

} // namespace bunita::processing
