#pragma once

#include "upserver/AudioGrabber.h"

#include <QSemaphore>
#include <QThread>

#include <functional>
#include <memory>

class UPAudioGrabberWorker;

// The session's grabber for audio the client captures itself: a thread of its own whose run makes
// the worker (with its capture) through the factory and then serves queued invocations on it, in
// the order issued. The constructor returns once the worker exists; the destructor ends the loop
// and waits for the thread, which deletes the worker and its capture.
class UPAudioGrabberThread : public QThread, public upserver::AudioGrabber {
    Q_OBJECT
public:
    using WorkerFactory = std::function<std::unique_ptr<UPAudioGrabberWorker>()>;

    explicit UPAudioGrabberThread(WorkerFactory workerFactory);
    ~UPAudioGrabberThread() override;

    void setAudioGrabberParameters(const QString& encryptionKey, const QString& authenticationKey) override;
    upserver::AudioGrabberFormat getAudioFormat() override;
    void setAudioGrabberPaused(bool paused) override;
    bool isAudioAvailable() override { return true; }
    int64_t getConnectTimeout() override { return 60000; }
    void setTcpStreamingParameters(const QString& ipAddress, EDSConnectionClient* connectionClient) override;
    void setDescriptor(const QString& descriptor) override;
    void startGrabbing() override;
    void pauseGrabbing() override;
    void resumeGrabbing() override;

    // For tests: the worker made in the grabber thread.
    UPAudioGrabberWorker* worker() const { return m_worker; }

protected:
    void run() override;

private:
    UPAudioGrabberWorker* m_worker = nullptr; // owned by run()
    WorkerFactory m_workerFactory;
    QSemaphore m_workerCreated{0};
};
