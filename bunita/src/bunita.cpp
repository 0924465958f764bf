#include <bunita/src/bunita.h>

#include <bunita/src/bunita_factory.h>
#include <bunita/src/hid/hid_core.h>
#include <bunita/src/model/model_value.h>
#include <bunita/src/peripheral/audio_device.h>
#include <bunita/src/peripheral/audio_mixer.h>
#include <bunita/src/peripheral/peripheral_constants.h>
#include <bunita/src/processing/audio_system_abstraction.h>
#include <bunita/src/processing/microphone_pipeline.h>
#include <bunita/src/processing/speaker_pipeline.h>
#include <bunita/src/processing/ultrasound_handler.h>

#include <zkt/libbase/exception_types.h>
#include <zkt/libconcurrency/signal.h>
#include <zkt/libconcurrency/task_function.h>
#include <zkt/libconcurrency/thread_id.h>
#include <zkt/libconcurrency/timed_task.h>

#include <atomic>
#include <bitset>
#include <stdexcept>

namespace bunita {

namespace audioio = atb::frameworks::audioio;
using zkt::frameworks::concurrency::TaskFunction;
using zkt::frameworks::concurrency::TimedTask;

namespace {

void registerLoopThread()
{
    const uint32_t self = zkt::frameworks::concurrency::currentThreadId();
    generic::Logger& logger = getLogger();
    if (!logger.isThreadRegistered(self))
        logger.registerThread(self);
}

void unregisterThisThread()
{
    try {
        const uint32_t self = zkt::frameworks::concurrency::currentThreadId();
        generic::Logger& logger = getLogger();
        if (logger.isThreadRegistered(self))
            logger.unregisterThread(self);
    } catch (const zkt::frameworks::base::RuntimeError&) {
    }
}

std::string anyText(const std::any& value) { return std::any_cast<std::string>(value); }

} // namespace

Bunita::Bunita(const std::shared_ptr<AudioSystemAbstraction>& audioSystem)
    : m_ownDelegateId(m_delegateRegistry.addDelegate("BUNITA")),
      m_deviceLoop(50, "BunitaDeviceLoop", zkt::frameworks::concurrency::ThreadPriority::NON_RT),
      m_speakerDevice(std::make_unique<peripheral::AudioDevice>(
          [this](audioio::SampleRate::Value rate, uint32_t period) { onSpeakerFormat(rate, period); },
          [this](const std::string& text) { onDeviceError(text); }, audioSystem, peripheral::AudioDevice::Output,
          false, true)),
      m_microphoneDevice(std::make_unique<peripheral::AudioDevice>(
          [this](audioio::SampleRate::Value rate, uint32_t period) { onMicrophoneFormat(rate, period); },
          [this](const std::string& text) { onDeviceError(text); }, audioSystem, peripheral::AudioDevice::Input,
          false, false)),
      m_mixer(std::make_unique<peripheral::AudioMixer>(audioSystem)), m_audioSystem(audioSystem),
      m_hidHolder(std::make_unique<hid::HidHolder>()), m_pipelineBuffer("Matrix2d")
{
    const auto rate = audioio::SampleRate::Value(int32_t(m_globalData.getSampleRate()));
    processing::MicrophonePipelineConfig micConfig(rate, m_globalData.getPeriodSize());
    micConfig.inputBuffer = &m_pipelineBuffer;
    micConfig.codecProfile = 4;
    m_microphonePipeline = std::make_unique<processing::MicrophonePipeline>(micConfig, m_globalData);
    processing::SpeakerPipelineConfig spkConfig(rate, m_globalData.getPeriodSize());
    spkConfig.outputBuffer = &m_pipelineBuffer;
    m_speakerPipeline = std::make_unique<processing::SpeakerPipeline>(spkConfig, m_globalData);
    m_ultrasoundHandler = std::make_unique<processing::UltrasoundHandler>(m_audioSystem);

    m_deviceLoop.addTask([] { registerLoopThread(); }, true, "");

    m_watchdogTask = std::make_shared<TimedTask>(
        200, std::make_shared<TaskFunction>([this] { audioWatchdog(); }, "AudioWatchDogCallback"), "AudioWatchDogTask");
    m_diagnosticsTask = std::make_shared<TimedTask>(
        10000, std::make_shared<TaskFunction>([this] { logDiagnostics(); }, "DiagnosticsTask"), "TimedDiagnosticsTask");
    setMetricsUpdateRate(10000);
    m_streamStatesTask = std::make_shared<TimedTask>(
        100, std::make_shared<TaskFunction>([this] { updateStreamStates(); }, "UpdateStreamStatesTask"),
        "TimedUpdateStreamStatesTask");

    subscribeSignal(m_ownDelegateId, kModelSignalInitAudioDevice, [this](const std::any& v) { onInitAudioDevice(v); });
    subscribeSignal(m_ownDelegateId, kModelSignalInitHidDevice, [this](const std::any& v) { onInitHidDevice(v); });
    subscribeParameter(m_ownDelegateId, kModelParameterAudioState, [this](const std::any& v) { onAudioState(v); },
                       false);
    subscribeParameter(m_ownDelegateId, kModelParameterMicrophoneMute,
                       [this](const std::any& v) { onMicrophoneMute(v); }, false);
    subscribeParameter(m_ownDelegateId, kModelParameterSpeakerMute, [this](const std::any& v) { onSpeakerMute(v); },
                       false);
    subscribeSignal(m_ownDelegateId, kModelSignalSpeakerVolumeDown, [this](const std::any& v) { onVolumeDown(v); });
    subscribeSignal(m_ownDelegateId, kModelSignalSpeakerVolumeUp, [this](const std::any& v) { onVolumeUp(v); });
    subscribeSignal(m_ownDelegateId, kModelSignalSpeakerVolumeMuteToggle,
                    [this](const std::any& v) { onVolumeMuteToggle(v); });

    auto& mainLoop = BunitaFactory::getMainTaskLoop();
    mainLoop.addTask(std::make_shared<TaskFunction>([] { registerLoopThread(); }, "RegisterLogging"), true);
    mainLoop.addTask(m_watchdogTask);
    mainLoop.addTask(m_streamStatesTask);
    mainLoop.addTask(m_diagnosticsTask);
}

Bunita::~Bunita()
{
    m_deviceLoop.stop();
    auto& mainLoop = BunitaFactory::getMainTaskLoop();
    for (const auto& task : {m_watchdogTask, m_streamStatesTask, m_diagnosticsTask, m_metricsTask})
        if (task)
            mainLoop.removeTask(task, true);
    m_delegateRegistry.removeDelegate(m_ownDelegateId);
    unregisterThisThread();

    // The main loop's thread leaves the logger with a last task of ours. A loop whose thread
    // has failed runs no task any more, so that wait is skipped (and cut short if it fails now).
    // The task's own flag tells that it has run, not the wait's result: a notification that
    // meets a timed wait just running out is consumed by that wait, which still reports
    // TIMEOUT, and the next wait would then sleep for ever.
    if (!mainLoop.hasError()) {
        struct LastTask {
            std::atomic<bool> ran{false};
            zkt::frameworks::concurrency::Signal signal;
        };
        auto done = std::make_shared<LastTask>();
        mainLoop.addTask(
            [done] {
                unregisterThisThread();
                done->ran.store(true);
                done->signal.notify();
            },
            true, "");
        while (!done->ran.load() && !mainLoop.hasError())
            done->signal.waitFor(100);
    }

    m_mixer->stop();
    m_speakerDevice->close();
    m_microphoneDevice->close();
}

// ---- model interface ----

uint32_t Bunita::addDelegate(const std::string& name) { return m_delegateRegistry.addDelegate(name); }

void Bunita::removeDelegate(uint32_t delegateId) { m_delegateRegistry.removeDelegate(delegateId); }

void Bunita::subscribeParameter(uint32_t delegateId, uint32_t pathId, ModelCallback callback, bool notifyCurrentValue)
{
    auto delegate = m_delegateRegistry.getDelegate(delegateId);
    delegate->addParameterSubscriber(m_modelPaths.at(pathId), std::move(callback), notifyCurrentValue);
}

void Bunita::setModelValue(uint32_t pathId, const std::any& value) { model::setModelValue(m_modelPaths.at(pathId), value); }

std::any Bunita::getModelValue(uint32_t pathId) { return model::getModelValue(m_modelPaths.at(pathId)); }

void Bunita::emitModelSignal(uint32_t pathId, const std::any& value)
{
    model::emitModelSignal(m_modelPaths.at(pathId), value);
}

void Bunita::subscribeSignal(uint32_t delegateId, uint32_t pathId, ModelCallback callback)
{
    auto delegate = m_delegateRegistry.getDelegate(delegateId);
    delegate->addSignalSubscriber(m_modelPaths.at(pathId), std::move(callback));
}

// ---- stream interface ----

void Bunita::setMicrophoneDataCallback(std::function<void()> callback)
{
    m_microphonePipeline->setTransferCallback(std::move(callback));
}

int32_t Bunita::addSpeakerStream(std::function<void()> wakeUp, int32_t streamType, int32_t sampleRate)
{
    const uint32_t id = m_speakerPipeline->assignStream(std::move(wakeUp), streamType, sampleRate);
    if (id == processing::SpeakerPipeline::c_noStream)
        throw std::runtime_error("Bunita : couldn't register speakerstream.");
    return int32_t(id);
}

bool Bunita::isSpeakerStreamActive(int32_t streamId) { return m_speakerPipeline->isStreamActive(streamId); }

void Bunita::removeSpeakerStream(int32_t streamId) { m_speakerPipeline->removeStream(streamId); }

bool Bunita::pushSpeakerData(int32_t streamId, const uint8_t* bytes, int32_t length)
{
    return m_speakerPipeline->writePacket(streamId, bytes, length);
}

bool Bunita::pullMicrophoneData(uint8_t* buffer, int32_t* length)
{
    *length = 0;
    uint32_t produced = 0;
    const bool ok = m_microphonePipeline->readData(buffer, produced);
    *length = int32_t(produced);
    return ok;
}

// ---- engine operations ----

float Bunita::getMicrophoneLevelMeter()
{
    if (m_microphoneLevel < 1.0f)
        m_microphoneLevel += 0.01f;
    else
        m_microphoneLevel = 0.0f;
    logFormatted("TODO getMicrophoneLevelMeter() Current fake dummy value: %f.", double(m_microphoneLevel));
    return m_microphoneLevel;
}

void Bunita::playAudioFile(const std::string& path) { logFormatted("ToDo play audio file %s", path.c_str()); }

bool Bunita::startUltrasoundPlayback(const std::vector<std::string>& files, int32_t intervalMs, uint8_t volume)
{
    m_ultrasoundHandler->startPlayback(files, intervalMs, volume);
    return m_ultrasoundHandler->getState() == processing::UltrasoundHandler::Playback;
}

bool Bunita::stopUltrasoundPlayback()
{
    m_ultrasoundHandler->stopPlayback();
    return m_ultrasoundHandler->getState() != processing::UltrasoundHandler::Playback;
}

void Bunita::setMetricsUpdateRate(uint32_t periodMs)
{
    auto& mainLoop = BunitaFactory::getMainTaskLoop();
    if (m_metricsTask)
        mainLoop.removeTask(m_metricsTask, true);
    else
        mainLoop.waitForCycle();
    const uint32_t low = peripheral::kMetricsUpdateRateRange.getMinimum();
    const uint32_t high = peripheral::kMetricsUpdateRateRange.getMaximum();
    const uint32_t period = periodMs < low ? low : (periodMs > high ? high : periodMs);
    std::string text = "Setting metrics update rate to " + std::to_string(period) + "ms";
    if (period != periodMs)
        text += " (Clamped " + std::to_string(periodMs) + "ms -> [" + std::to_string(low) + "," +
                std::to_string(high) + "])";
    logFormatted("%s", text.c_str());
    m_metricsTask = std::make_shared<TimedTask>(
        int32_t(period), std::make_shared<TaskFunction>([this] { captureAudioMetrics(); }, "AudioMetricsCaptureTask"),
        "ConfigurableQualityDiagTask");
    mainLoop.addTask(m_metricsTask);
}

// ---- device bring-up, device errors, audio watchdog ----

void Bunita::onInitAudioDevice(const std::any& value)
{
    DeviceInitInfo request;
    request.fromString(anyText(value));
    m_deviceLoop.addTask(
        [this, request] {
            // Whatever goes wrong, the selector gets its answer and the device loop lives on.
            try {
                initAudioDevices(request);
            } catch (const std::exception& e) {
                logFormatted("InitAudioDevice : %s", e.what());
                try {
                    emitModelSignal(kModelSignalInitAudioDeviceResult, false);
                } catch (const std::exception&) {
                }
            }
        },
        true, "InitAudioDevice");
}

void Bunita::initAudioDevices(const DeviceInitInfo& request)
{
    const DeviceInfo& speaker = request.get(0);
    const DeviceInfo& microphone = request.get(1);
    const bool speakerRequested = speaker.isValid();
    const bool microphoneRequested = microphone.isValid();
    bool ok = speakerRequested || microphoneRequested;
    std::string speakerName;
    std::string microphoneName;

    runStartStep(speakerRequested, ok, [&] { return m_speakerDevice->init(speaker); }, "Initialize speaker device");
    runStartStep(microphoneRequested, ok, [&] { return m_microphoneDevice->init(microphone); },
                 "Initialize microphone device");
    runStartStep(
        speakerRequested, ok,
        [&] {
            const bool started = m_speakerDevice->start();
            if (started)
                speakerName = m_speakerDevice->getDeviceInfo().cardId;
            return started;
        },
        "Start speaker device");
    runStartStep(
        microphoneRequested, ok,
        [&] {
            const bool started = m_microphoneDevice->start();
            if (started)
                microphoneName = m_microphoneDevice->getDeviceInfo().cardId;
            return started;
        },
        "Start microphone device");
    bool mixerOk = ok;
    runStartStep(
        ok, mixerOk,
        [&] {
            const peripheral::MixerInitInfo capture = m_microphoneDevice->getMixerInitInfo();
            const peripheral::MixerInitInfo playback = m_speakerDevice->getMixerInitInfo();
            return m_mixer->start(playback, capture);
        },
        "Start audio mixer");

    if (!ok) {
        speakerName.clear();
        m_speakerDevice->close();
        microphoneName.clear();
        m_microphoneDevice->close();
    }
    if (!mixerOk) {
        m_mixer->stop();
    } else if (!speaker.volumeInitialized) {
        m_mixer->setDefaultLevels(AudioSystemAbstraction::displayText(m_speakerDevice->getDeviceInfo()));
        setModelValue(kModelParameterSpeakerMute, false);
    }
    setModelValue(kModelParameterMicrophoneMute, false);
    setModelValue(kModelParameterCardNameSpeaker, speakerName);
    setModelValue(kModelParameterCardNameMicrophone, microphoneName);
    emitModelSignal(kModelSignalInitAudioDeviceResult, ok);
}

void Bunita::onInitHidDevice(const std::any& value)
{
    DeviceInfo entry;
    entry.fromString(anyText(value));
    m_deviceLoop.addTask(
        [this, entry] {
            bool ok = false;
            try {
                ok = initHidDevice(entry);
            } catch (const std::exception& e) {
                logFormatted("InitHidDevice : %s", e.what());
            }
            try {
                emitModelSignal(kModelSignalInitHidDeviceResult, ok);
            } catch (const std::exception& e) {
                logFormatted("InitHidDevice : %s", e.what());
            }
        },
        true, "InitHidDevice");
}

bool Bunita::initHidDevice(const DeviceInfo& entry)
{
    bool ok = true;
    m_hidHolder->resetDevice();
    if (entry.isValid()) {
        bool found = false;
        const audioio::AudioDeviceInfo record = m_speakerDevice->findDevice(entry, found);
        if (found)
            ok = m_hidHolder->initDevice(record.cardId);
    }
    return ok;
}

void Bunita::onMicrophoneFormat(int32_t rate, uint32_t period)
{
    processing::MicrophonePipelineConfig config(audioio::SampleRate::Value(rate), period);
    config.inputBuffer = m_microphoneDevice->getDeviceInputBuffer();
    m_microphonePipeline->reconfigure(config);
    m_microphoneDevice->registerInputProcessingCallback([this] { m_microphonePipeline->process(); });
}

void Bunita::onSpeakerFormat(int32_t rate, uint32_t period)
{
    processing::SpeakerPipelineConfig config(audioio::SampleRate::Value(rate), period);
    config.outputBuffer = m_speakerDevice->getDeviceOutputBuffer();
    m_speakerPipeline->reconfigure(config);
    m_speakerDevice->registerInputProcessingCallback([this] { m_speakerPipeline->process(); });
}

void Bunita::onDeviceError(const std::string& text)
{
    const std::string copy = text;
    m_deviceLoop.addTask(
        [this, copy] {
            try {
                emitModelSignal(kModelSignalRuntimeError, copy);
            } catch (const std::exception& e) {
                logFormatted("ErrorMessage : %s", e.what());
            }
        },
        true, "ErrorMessage");
}

void Bunita::audioWatchdog()
{
    try {
        m_speakerDevice->watchdog();
        m_microphoneDevice->watchdog();
        m_ultrasoundHandler->update();
    } catch (const std::exception& e) {
        logFormatted("Exception in Audio Watchdog : %s", e.what());
    }
}

// ---- model bindings ----

void Bunita::onAudioState(const std::any& value)
{
    const int32_t code = audioStateFromString(anyText(value));
    if (code == 2)
        m_speakerPipeline->setVoiceMuted(true);
    else if (code == 3)
        m_speakerPipeline->setVoiceMuted(false);
}

void Bunita::onMicrophoneMute(const std::any& value) { m_microphonePipeline->setMuted(std::any_cast<bool>(value)); }

void Bunita::onSpeakerMute(const std::any& value) { m_mixer->setPlaybackMute(std::any_cast<bool>(value)); }

void Bunita::onVolumeDown(const std::any&)
{
    logFormatted("%s", "Speaker Volume Down");
    m_mixer->stepVolume(0);
}

void Bunita::onVolumeUp(const std::any&)
{
    logFormatted("%s", "Speaker Volume Up");
    m_mixer->stepVolume(1);
}

void Bunita::onVolumeMuteToggle(const std::any&)
{
    const bool muted = std::any_cast<bool>(getModelValue(kModelParameterSpeakerMute));
    setModelValue(kModelParameterSpeakerMute, !muted);
}

// ---- status tasks ----

void Bunita::updateStreamStates()
{
    try {
        std::bitset<13> flags;
        bool voiceActive = false;
        bool contentActive = false;
        for (int32_t id = 0; id < 3; ++id) {
            if (!m_speakerPipeline->hasStream(id))
                continue;
            if (m_speakerPipeline->streamType(id) == 0) {
                flags.set(0);
                voiceActive = voiceActive || m_speakerPipeline->isStreamActive(id);
            }
            const uint32_t type = m_speakerPipeline->streamType(id);
            if (type >= 1 && type <= 3) {
                flags.set(2);
                contentActive = contentActive || m_speakerPipeline->isStreamActive(id);
            }
        }
        flags.set(1, voiceActive);
        flags.set(3, contentActive);
        flags.set(4);
        const bool microphoneActive = m_microphonePipeline->isActive();
        flags.set(5, microphoneActive);
        setModelValue(kModelParameterVoiceStreamState, voiceActive);
        setModelValue(kModelParameterContentStreamState, contentActive);
        setModelValue(kModelParameterMicrophoneStreamState, microphoneActive);
        if (std::any_cast<bool>(getModelValue(kModelParameterCorporateNetwork)))
            flags.set(9);
        const int32_t code = audioStateFromString(anyText(getModelValue(kModelParameterAudioState)));
        flags.set(10, code == 3);
        flags.set(11, code == 2);
        m_speakerPipeline->setStreamStates(uint32_t(flags.to_ulong()));
    } catch (const std::exception& e) {
        logFormatted("Exception in updateStreamStates() : %s", e.what());
    }
}

void Bunita::logDiagnostics()
{
    try {
        if (std::any_cast<bool>(getModelValue(kModelParameterSuspendState))) {
            logFormatted("%s", "Suspend State - Processing Disabled!");
            return;
        }
        bool speakerRunning = false;
        bool microphoneRunning = false;
        const audioio::AudioDeviceInfo speaker = m_speakerDevice->getDeviceInfo(&speakerRunning);
        const audioio::AudioDeviceInfo microphone = m_microphoneDevice->getDeviceInfo(&microphoneRunning);
        if (speakerRunning)
            logFormatted("Using Speaker: %s", AudioSystemAbstraction::displayText(speaker).c_str());
        if (microphoneRunning)
            logFormatted("Using Microphone: %s", AudioSystemAbstraction::displayText(microphone).c_str());
        m_speakerPipeline->logStatus();
        setModelValue(kModelParameterSpeakerLostAudio, m_speakerPipeline->lostAudioPercent());
        setModelValue(kModelParameterSpeakerDroppedAudio, m_speakerPipeline->droppedAudioPercent());
        m_microphonePipeline->logStatus();
        m_ultrasoundHandler->logStatus();
    } catch (const std::exception& e) {
        logFormatted("Exception in LogDiagnostics: %s", e.what());
    }
}

void Bunita::captureAudioMetrics()
{
    try {
        if (std::any_cast<bool>(getModelValue(kModelParameterSuspendState)))
            return;
        m_speakerPipeline->captureAudioMetrics();
        emitModelSignal(kModelSignalPeriodicSpeakerLostAudio, m_speakerPipeline->periodicLostAudioPercent());
        emitModelSignal(kModelSignalPeriodicSpeakerDroppedAudio, m_speakerPipeline->periodicDroppedAudioPercent());
    } catch (const std::exception& e) {
        logFormatted("Exception in captureAudioMetrics: %s", e.what());
    }
}

} // namespace bunita
