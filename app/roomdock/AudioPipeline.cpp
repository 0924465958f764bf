#include "roomdock/AudioPipeline.h"

#include "roomdock/Connection.h"
#include "roomdock/ConnectionSettings.h"
#include "roomdock/ControlProtocolConnectionInterface.h"
#include "roomdock/MicrophonePipeline.h"
#include "roomdock/SpeakerPipeline.h"

#include <bunita/src/generic/log.h>
#include <bunita/src/processing/radad_codec.h>
#include <lol/Logger.h>

#include <chrono>
#include <sstream>

namespace lpconference {

namespace {

constexpr size_t kDatagramCapacity = 1472;
constexpr int64_t kStepMs = 200;
constexpr int64_t kRetryMs = 1000;
constexpr int64_t kReceiveTimeoutMs = 3000;
constexpr int64_t kStatisticsMs = 10000;
// A drain reads at most this many datagrams, so a socket that stays readable cannot hold the step.
constexpr int kMaxDrain = 256;

void pipelineLog(const std::string& text, int level) { lol::getThreadLogger().log(text, level); }

int64_t pipelineSteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

AudioPipeline::Environment completedEnvironment(AudioPipeline::Environment e)
{
    if (!e.makeControl)
        e.makeControl = [] { return createControlProtocolConnection(); };
    if (!e.makeSpeaker)
        e.makeSpeaker = [](unsigned p) { return std::make_unique<SpeakerPipeline>(p); };
    if (!e.makeMicrophone)
        e.makeMicrophone = [](unsigned p, float d) { return std::make_unique<MicrophonePipeline>(p, d); };
    if (!e.nowNs)
        e.nowNs = pipelineSteadyNs;
    return e;
}

// One forwarder for every live pipeline: bunita keeps one process-wide logger, and a forwarder
// that goes removes it, so a pipeline must not lose it to another pipeline's end.
std::shared_ptr<bunita::LogDrainThread> sharedLogForwarder()
{
    static std::mutex mutex;
    static std::weak_ptr<bunita::LogDrainThread> current;
    std::lock_guard<std::mutex> lock(mutex);
    std::shared_ptr<bunita::LogDrainThread> forwarder = current.lock();
    if (!forwarder) {
        forwarder = std::make_shared<bunita::LogDrainThread>(
            [](const std::string& line) { pipelineLog(line, lol::Debug); });
        current = forwarder;
    }
    return forwarder;
}

// Registers the calling thread with bunita's logger for its lifetime; a missing logger only
// costs the thread's tag.
std::unique_ptr<bunita::ScopedThreadRegistrar> registerWithBunita()
{
    try {
        return std::make_unique<bunita::ScopedThreadRegistrar>();
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

AudioPipeline::AudioPipeline(std::unique_ptr<Connection> connection)
    : AudioPipeline(std::move(connection), Environment())
{
}

AudioPipeline::AudioPipeline(std::unique_ptr<Connection> connection, Environment environment)
    : m_logForwarder(sharedLogForwarder()),
      m_connection(std::move(connection)),
      m_environment(completedEnvironment(std::move(environment))),
      m_receiveBuffer(kDatagramCapacity),
      m_keepAlive(bunita::processing::makeRadadKeepAlivePacket())
{
    m_control = m_environment.makeControl();
}

AudioPipeline::~AudioPipeline()
{
    stopThreads();
    m_control.reset();
    m_microphone.reset();
    m_speaker.reset();
    m_stopSignal.reset();
    m_connection.reset();
    m_logForwarder.reset();
}

int64_t AudioPipeline::now() const { return m_environment.nowNs(); }

void AudioPipeline::stopThreads()
{
    {
        std::lock_guard<std::mutex> lock(m_sleepMutex);
        m_pipelineState = 0;
    }
    m_sleepWake.notify_all();
    if (m_sendReceiveThread.joinable())
        m_sendReceiveThread.join();
    if (m_stopSignal) {
        {
            std::lock_guard<std::mutex> lock(m_stopSignal->mutex);
            m_stopSignal->stop = true;
        }
        m_stopSignal->condition.notify_all();
    }
    if (m_diagnosticsThread.joinable())
        m_diagnosticsThread.join();
    if (m_connection)
        m_connection->close();
    if (m_control)
        m_control->disconnect();
}

void AudioPipeline::configure(const Configuration& configuration, AudioHooks* hooks)
{
    pipelineLog("AudioPipeline::configure", lol::Info);
    stopThreads();
    m_pipelineState = 2;
    m_configuration = configuration;
    const std::chrono::milliseconds period = m_configuration.period(); // empty: std::bad_function_call
    m_framesPerPeriod = unsigned(period.count()) * 48000u / 1000u;
    m_speaker = m_environment.makeSpeaker(m_framesPerPeriod);
    m_microphone = m_environment.makeMicrophone(m_framesPerPeriod, m_configuration.minimumDelayMs);
    m_control = m_environment.makeControl();
    m_connectionState = 0;
    {
        std::lock_guard<std::mutex> lock(m_stepMutex);
        m_threadRunning = true;
    }
    m_sendReceiveThread = std::thread([this] { sendReceiveThread(); });
    m_stopSignal = std::make_unique<StopSignal>();
    m_diagnosticsThread = std::thread([this] { printDiagnostics(); });
    if (hooks) {
        hooks->speaker = [this](int16_t* frames, unsigned count) { return speakerHook(frames, count); };
        hooks->microphone = [this](int16_t* frames, unsigned count) { return microphoneHook(frames, count); };
    }
}

bool AudioPipeline::start()
{
    m_pipelineState = 1;
    pipelineLog("AudioPipeline start request", lol::Info);
    return true;
}

void AudioPipeline::stop()
{
    m_pipelineState = 2;
    pipelineLog("AudioPipeline pause request", lol::Info);
    {
        std::unique_lock<std::mutex> lock(m_stepMutex);
        m_stepCompleted = false;
        m_stepDone.wait(lock, [this] { return m_stepCompleted || !m_threadRunning; });
    }
    pipelineLog("AudioPipeline pause request finished", lol::Info);
}

void AudioPipeline::requestOwnership()
{
    pipelineLog("AudioPipeline request ownership", lol::Info);
    m_takeoverRequest = true;
}

void AudioPipeline::sendReceiveThread()
{
    const auto registrar = registerWithBunita();
    try {
        m_nextWakeNs = now();
        m_clockMs = m_nextWakeNs / 1000000;
        m_lastStatisticsMs = m_clockMs.load();
        m_lastReceiveMs = m_clockMs.load();
        m_lastSendMs = m_clockMs.load();
        int64_t delayMs = 0;
        while (m_pipelineState != 0) {
            if (m_takeoverRequest)
                forwardTakeover();
            m_nextWakeNs += delayMs * 1000000;
            m_clockMs = m_nextWakeNs / 1000000;
            if (m_environment.sleepUntil) {
                m_environment.sleepUntil(m_nextWakeNs, [this] { return m_pipelineState == 0; });
            } else {
                const auto wake = std::chrono::steady_clock::time_point(std::chrono::nanoseconds(m_nextWakeNs));
                std::unique_lock<std::mutex> lock(m_sleepMutex);
                m_sleepWake.wait_until(lock, wake, [this] { return m_pipelineState == 0; });
            }
            if (m_pipelineState == 0)
                break;
            std::lock_guard<std::mutex> lock(m_stepMutex);
            delayMs = step();
            m_stepCompleted = true;
            m_stepDone.notify_all();
        }
    } catch (const std::exception& e) {
        pipelineLog(std::string("AudioPipeline: exception in send/receive thread : ") + e.what(), lol::Error);
    }
    pipelineLog("AudioPipeline: Stopping send / receive thread", lol::Debug);
    std::lock_guard<std::mutex> lock(m_stepMutex);
    m_threadRunning = false;
    m_stepDone.notify_all();
}

void AudioPipeline::forwardTakeover()
{
    if (m_control && m_control->isConnected()) {
        m_control->requestTakeover();
        m_takeoverRequest = false;
    } else {
        pipelineLog("[AudioPipeline::sendRequestTakeover] is not connected.", lol::Debug);
    }
}

ConnectionSettings AudioPipeline::settings() const
{
    ConnectionSettings s;
    s.host = m_configuration.host;
    s.port = m_configuration.port;
    s.certificateFile = m_configuration.certificateFile;
    s.keyFile = m_configuration.keyFile;
    s.caFile = m_configuration.caCertificate;
    s.certificatePem = m_configuration.certificatePem;
    s.keyPem = m_configuration.keyPem;
    s.useFiles = m_configuration.useFiles;
    return s;
}

bool AudioPipeline::openLink()
{
    m_connection->close();
    if (m_connection->connect(settings())) {
        m_lastReceiveMs = m_clockMs.load();
        m_lastSendMs = m_clockMs.load();
        return true;
    }
    pipelineLog("[AudioPipeline] Connecting failed.", lol::Debug);
    return false;
}

int64_t AudioPipeline::step()
{
    const int pipelineState = m_pipelineState;
    const int previousConnectionState = m_connectionState;
    bool raised = true;
    if (m_error.compare_exchange_strong(raised, false))
        m_connectionState = 0;

    if (m_connectionState == 0) {
        std::unique_lock<std::shared_mutex> lock(m_linkLock);
        m_attempts = 0;
        m_connection->close();
        m_control->disconnect();
        m_lastAppliedState = 0;
        if (!openLink())
            return kRetryMs;
        m_connectionState = 1;
        pipelineLog("AudioPipeline: DTLS connected successfully", lol::Debug);
    }

    checkReceiveTimeout();

    if (m_connectionState != 0 &&
        (m_connectionState == 1 || (!m_control->isConnected() && m_attempts < 2))) {
        ++m_attempts;
        pipelineLog("AudioPipeline: ControlProtocol connection " + std::to_string(m_attempts) + " attempt", lol::Debug);
        if (m_control->connect(settings())) {
            pipelineLog("AudioPipeline: ControlProtocol connected successfully", lol::Debug);
            m_connectionState = 2;
        }
    }
    if (m_attempts == 2) {
        pipelineLog("AudioPipeline: Switching ControlProtocol off! Fallback mode!", lol::Info);
        m_attempts = 3;
    }

    if (m_connectionState == 0) {
        pipelineLog("AudioPipeline: Disconnected", lol::Info);
        return kRetryMs;
    }
    if (m_connectionState != previousConnectionState)
        pipelineLog("AudioPipeline: Successfully connected", lol::Info);

    if (pipelineState != m_lastAppliedState) {
        if (pipelineState == 1) {
            pipelineLog("AudioPipeline start request finished", lol::Info);
            if (m_control->isConnected())
                m_control->setMicActive(true);
        } else if (pipelineState == 2) {
            if (m_control->isConnected())
                m_control->setMicActive(false);
        }
        m_lastAppliedState = pipelineState;
    }
    if (pipelineState == 1)
        collectStatistics();
    sendKeepAlive();
    return kStepMs;
}

void AudioPipeline::checkReceiveTimeout()
{
    if (m_clockMs - m_lastReceiveMs <= kReceiveTimeoutMs)
        return;
    std::unique_lock<std::shared_mutex> lock(m_linkLock);
    bool received = false;
    for (int n = 0; n < kMaxDrain && m_connection->hasData(); ++n) {
        m_receiveBuffer.resize(kDatagramCapacity);
        size_t length = kDatagramCapacity;
        const bool ok = m_connection->receive(m_receiveBuffer.data(), length);
        m_receiveBuffer.resize(ok ? length : 0);
        if (ok) {
            m_lastReceiveMs = m_clockMs.load();
            received = true;
        }
    }
    if (!received) {
        m_connectionState = 0;
        pipelineLog("AudioPipeline: DTLS connection timed out", lol::Error);
    }
}

void AudioPipeline::collectStatistics()
{
    if (m_clockMs - m_lastStatisticsMs <= kStatisticsMs)
        return;
    std::unique_lock<std::mutex> lock(m_diagnosticsMutex, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    m_driverCounters = m_configuration.diagnostics(); // empty: std::bad_function_call
    const auto microphone = m_microphone->statistics();
    m_microphoneLevel = microphone.level;
    m_microphoneTarget = microphone.target;
    m_microphoneUnderruns = microphone.underruns;
    m_speakerOverflows = m_speaker->statistics();
    m_lastStatisticsMs = m_clockMs.load();
}

void AudioPipeline::sendKeepAlive()
{
    if (m_clockMs - m_lastSendMs <= kStepMs)
        return;
    std::unique_lock<std::shared_mutex> lock(m_linkLock);
    if (m_connection->canSend() && m_connection->send(m_keepAlive.data(), m_keepAlive.size()))
        m_lastSendMs = m_clockMs.load();
    else
        pipelineLog("AudioPipeline: sending failed", lol::Error);
}

bool AudioPipeline::microphoneHook(int16_t* frames, unsigned count)
{
    std::shared_lock<std::shared_mutex> lock(m_linkLock, std::try_to_lock);
    if (lock.owns_lock() && m_connectionState != 0) {
        while (m_connection->hasData()) {
            m_receiveBuffer.resize(kDatagramCapacity);
            size_t length = kDatagramCapacity;
            if (!m_connection->receive(m_receiveBuffer.data(), length)) {
                pipelineLog("AudioPipeline: receiving failed", lol::Error);
                m_error = true;
                return false;
            }
            m_receiveBuffer.resize(length);
            m_lastReceiveMs = m_clockMs.load();
            m_microphone->pushPacket(m_receiveBuffer);
        }
    }
    if (m_connectionState == 0)
        return false;
    m_microphone->pull(frames, count);
    return true;
}

bool AudioPipeline::speakerHook(int16_t* frames, unsigned count)
{
    std::shared_lock<std::shared_mutex> lock(m_linkLock, std::try_to_lock);
    if (!lock.owns_lock() || m_connectionState == 0)
        return false;
    m_speaker->push(frames, count);
    const int16_t level = m_configuration.level(); // empty: std::bad_function_call
    while (m_connection->canSend()) {
        const std::vector<uint8_t>& packet = m_speaker->nextPacket(level);
        if (packet.empty())
            break;
        if (!m_connection->send(packet.data(), packet.size())) {
            pipelineLog("AudioPipeline: sending failed", lol::Info);
            m_error = true;
            return false;
        }
        m_lastSendMs = m_clockMs.load();
    }
    return true;
}

void AudioPipeline::printDiagnostics()
{
    const auto registrar = registerWithBunita();
    StopSignal* signal = m_stopSignal.get();
    try {
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(signal->mutex);
                if (signal->condition.wait_for(lock, std::chrono::seconds(10), [signal] { return signal->stop; }))
                    break;
            }
            if (m_pipelineState == 1) {
                AudioDeviceDiagnostics driver;
                uint32_t level, target, underruns, overflows;
                {
                    std::lock_guard<std::mutex> lock(m_diagnosticsMutex);
                    driver = m_driverCounters;
                    level = m_microphoneLevel;
                    target = m_microphoneTarget;
                    underruns = m_microphoneUnderruns;
                    overflows = m_speakerOverflows;
                }
                std::ostringstream a, b, c;
                a << "[AudioPipeline::printDiagnostics] Driver Mic under " << driver.microphoneUnderruns << " Mic over "
                  << driver.microphoneOverruns << " Spk under " << driver.speakerUnderruns << " Spk over "
                  << driver.speakerOverruns;
                b << "[AudioPipeline::printDiagnostics] Microphone pipeline Level: " << level << "/" << target
                  << ", Underruns: " << underruns;
                c << "[AudioPipeline::printDiagnostics] Speaker pipeline Overflows: " << overflows;
                pipelineLog(a.str(), lol::Info);
                pipelineLog(b.str(), lol::Info);
                pipelineLog(c.str(), lol::Info);
            } else {
                pipelineLog("[AudioPipeline::printDiagnostics] Paused", lol::Debug);
            }
        }
    } catch (const std::exception& e) {
        pipelineLog(std::string("AudioPipeline: Exception in diagnostics thread : ") + e.what(), lol::Error);
    }
    pipelineLog("AudioPipeline: Stopping diagnostics thread", lol::Debug);
}

} // namespace lpconference
