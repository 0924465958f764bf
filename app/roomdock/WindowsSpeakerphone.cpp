#include "roomdock/WindowsSpeakerphone.h"

#include "roomdock/audiodriver/WdmDriver.h"

#include <bunita/src/generic/log.h>
#include <lol/lol.h>
#include <threadsched/threadsched.h>
#include <timer/timer.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace lpconference {

namespace {
constexpr uint32_t kMicrophoneTarget = 2 * WindowsSpeakerphone::kPeriodFrames;
constexpr auto kTick = std::chrono::milliseconds(5);
constexpr int kTimeCriticalPriority = 80;
} // namespace

WindowsSpeakerphone::WindowsSpeakerphone(std::shared_ptr<virtualaudio::AudioSystem> system)
    : m_driver(std::make_unique<vavavuz::core::WdmDriver>(std::move(system)))
{
    try {
        m_driver->open(kPeriodFrames, kDeviceName);
        m_channels = m_driver->getChannelCount();
        m_available = true;
        LOL_INFO << "WindowsSpeakerphone: Driver is available.";
    } catch (const std::runtime_error& e) {
        LOL_ERROR << "WindowsSpeakerphone: Driver NOT available! Error: " << e.what();
    }
}

WindowsSpeakerphone::~WindowsSpeakerphone()
{
    stop();
    m_speaker = nullptr;
    m_microphone = nullptr;
    m_driver.reset();
}

bool WindowsSpeakerphone::isStreamActive() { return m_available && m_driver->isStreaming(); }

uint32_t WindowsSpeakerphone::bytesPerPeriod() { return m_available ? m_channels * kPeriodFrames * 2 : 0; }

float WindowsSpeakerphone::volume() { return m_available ? m_driver->getVolume() : 0.0f; }

bool WindowsSpeakerphone::isMuted() { return m_available && m_driver->isMuted(); }

AudioDeviceDiagnostics WindowsSpeakerphone::diagnostics()
{
    AudioDeviceDiagnostics d;
    if (!m_available)
        return d;
    const auto info = m_driver->getStreamInfo();
    d.microphoneUnderruns = info[0];
    d.microphoneOverruns = info[1];
    d.speakerUnderruns = info[2];
    d.speakerOverruns = info[3];
    return d;
}

void WindowsSpeakerphone::start(Hook speaker, Hook microphone)
{
    if (!m_available || m_thread)
        return;
    m_speaker = std::move(speaker);
    m_microphone = std::move(microphone);
    m_running = true;
    m_thread = std::make_unique<std::thread>([this] { run(); });
}

void WindowsSpeakerphone::stop()
{
    if (!m_thread)
        return;
    LOL_INFO << "WindowsSpeakerphone: Stopping thread";
    m_running = false;
    m_thread->join();
    m_thread.reset();
}

// The audio thread.
void WindowsSpeakerphone::run()
{
    if (threadsched::threadScheduler().setPolicy(pthread_self(), threadsched::Policy::Fifo, kTimeCriticalPriority) != 0)
        LOL_ERROR << "Failed to set thread priority!";
    std::unique_ptr<bunita::ScopedThreadRegistrar> registrar;
    try {
        registrar = std::make_unique<bunita::ScopedThreadRegistrar>();
    } catch (const std::exception&) {
        // no bunita logger in this process: the thread only goes untagged
    }
    const uint32_t channels = m_channels;
    std::vector<int16_t> driverFrames(size_t(kMicrophoneTarget) * channels, 0);
    std::vector<int16_t> stereo(size_t(kMicrophoneTarget) * 2, 0);
    bool timerRaised = false;
    auto next = std::chrono::steady_clock::now();
    while (m_running) {
        const auto now = std::chrono::steady_clock::now();
        int steps = 0;
        while (next <= now) {
            next += kTick;
            ++steps;
        }
        if (steps <= 1)
            std::this_thread::sleep_until(next);
        else
            next -= kTick; // fell behind: go on at once
        if (!m_driver->isStreaming()) {
            if (timerRaised) {
                timer::timerResolution().endPeriod(5);
                timerRaised = false;
            }
            continue;
        }
        if (!timerRaised) {
            timer::timerResolution().beginPeriod(5);
            timerRaised = true;
        }
        const auto state = m_driver->getBufferState();
        const uint32_t queued = state[0];
        uint32_t available = state[2];
        if (queued < kMicrophoneTarget) {
            const uint32_t n = kMicrophoneTarget - queued;
            if (!m_microphone(stereo.data(), n))
                std::fill(stereo.begin(), stereo.begin() + long(n) * 2, int16_t(0));
            if (channels == 2) {
                m_driver->writeInterleaved(stereo.data(), n);
            } else {
                std::fill(driverFrames.begin(), driverFrames.begin() + long(n * channels), int16_t(0));
                for (uint32_t i = 0; i < n; ++i) {
                    driverFrames[i * channels] = stereo[2 * i];
                    driverFrames[i * channels + 1] = stereo[2 * i + 1];
                }
                m_driver->writeInterleaved(driverFrames.data(), n);
            }
        }
        while (available > 0) {
            const uint32_t m = std::min<uint32_t>(available, kPeriodFrames);
            int16_t* into = channels == 2 ? stereo.data() : driverFrames.data();
            if (m_driver->readInterleaved(into, m)) {
                if (channels != 2)
                    for (uint32_t i = 0; i < m; ++i) {
                        stereo[2 * i] = driverFrames[i * channels];
                        stereo[2 * i + 1] = driverFrames[i * channels + 1];
                    }
                m_speaker(stereo.data(), m);
            }
            available -= m;
        }
    }
    if (timerRaised)
        timer::timerResolution().endPeriod(5);
}

} // namespace lpconference
