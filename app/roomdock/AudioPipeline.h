#pragma once

#include "roomdock/Pipeline.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

namespace bunita {
class LogDrainThread;
}

namespace lpconference {

class Connection;
class ControlProtocolConnectionInterface;
class MicrophonePipelineInterface;
class SpeakerPipelineInterface;
struct ConnectionSettings;

// The speakerphone's sound between the virtual device and the room dock: RaDAd over DTLS (one
// packet per datagram) plus the speakerphone control connection.
//
// Threads: the device's thread calls configure, start, stop, requestOwnership; the speakerphone's
// audio thread calls the two hooks; the send/receive thread runs one step on an absolute 200 ms
// (1000 ms after a failure) schedule; the diagnostics thread logs every 10 s.
// Locks: the link lock (shared: the hooks' try-lock; exclusive: reconnect, time-out drain,
// keep-alive) guards the connection; the step mutex lets stop wait for one complete step; the
// diagnostics mutex guards the kept statistics. The hooks never wait.
class AudioPipeline : public Pipeline {
public:
    // What tests replace: the control connection and both pipelines, the steady clock and the sleep.
    struct Environment {
        std::function<std::unique_ptr<ControlProtocolConnectionInterface>()> makeControl;
        std::function<std::unique_ptr<SpeakerPipelineInterface>(unsigned periodFrames)> makeSpeaker;
        std::function<std::unique_ptr<MicrophonePipelineInterface>(unsigned periodFrames, float minimumDelayMs)>
            makeMicrophone;
        std::function<int64_t()> nowNs;               // steady clock, nanoseconds
        // Sleeps until the time or until stopping() turns true; empty: waits on the steady clock.
        std::function<void(int64_t untilNs, const std::function<bool()>& stopping)> sleepUntil;
    };

    explicit AudioPipeline(std::unique_ptr<Connection> connection);
    AudioPipeline(std::unique_ptr<Connection> connection, Environment environment);
    ~AudioPipeline() override;

    void configure(const Configuration& configuration, AudioHooks* hooks) override;
    bool start() override;
    // Returns after the send/receive thread has completed one more step, or at once when it does
    // not run (before configure, or after it ended on an exception).
    void stop() override;
    void requestOwnership() override;
    int deviceType() override { return 0; }

    bool speakerHook(int16_t* frames, unsigned count);
    bool microphoneHook(int16_t* frames, unsigned count);

private:
    void stopThreads();
    void sendReceiveThread();
    int64_t step();
    bool openLink();
    ConnectionSettings settings() const;
    void checkReceiveTimeout();
    void collectStatistics();
    void sendKeepAlive();
    void forwardTakeover();
    void printDiagnostics();
    int64_t now() const;

    std::atomic<int> m_pipelineState{0};
    int m_lastAppliedState = 0;
    std::atomic<bool> m_takeoverRequest{false};
    std::atomic<int> m_connectionState{0};
    std::atomic<bool> m_error{false};
    std::shared_ptr<bunita::LogDrainThread> m_logForwarder; // shared by every live pipeline
    std::unique_ptr<Connection> m_connection;
    Environment m_environment;
    std::thread m_sendReceiveThread;
    std::thread m_diagnosticsThread;
    std::vector<uint8_t> m_receiveBuffer;
    unsigned m_framesPerPeriod = 0;
    std::atomic<int64_t> m_lastReceiveMs{0};
    std::atomic<int64_t> m_lastSendMs{0};
    std::atomic<int64_t> m_lastStatisticsMs{0};
    int64_t m_nextWakeNs = 0;
    std::atomic<int64_t> m_clockMs{0};
    Configuration m_configuration;

    std::mutex m_diagnosticsMutex;
    AudioDeviceDiagnostics m_driverCounters;
    uint32_t m_microphoneLevel = 0, m_microphoneTarget = 0, m_microphoneUnderruns = 0;
    uint32_t m_speakerOverflows = 0;

    struct StopSignal {
        std::mutex mutex;
        std::condition_variable condition;
        bool stop = false;
    };
    std::unique_ptr<StopSignal> m_stopSignal;

    std::unique_ptr<SpeakerPipelineInterface> m_speaker;
    std::unique_ptr<MicrophonePipelineInterface> m_microphone;
    std::unique_ptr<ControlProtocolConnectionInterface> m_control;
    unsigned m_attempts = 0;
    std::vector<uint8_t> m_keepAlive;
    std::shared_mutex m_linkLock;

    std::mutex m_stepMutex;
    std::condition_variable m_stepDone;
    bool m_stepCompleted = false;
    bool m_threadRunning = false; // under m_stepMutex

    std::mutex m_sleepMutex; // the default sleep waits here; stopping wakes it
    std::condition_variable m_sleepWake;
};

} // namespace lpconference
