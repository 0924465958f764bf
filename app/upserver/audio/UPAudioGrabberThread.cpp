/*
 * Carries the session's calls over to a worker that lives in this thread, using
 * QMetaObject::invokeMethod with slot names as strings. A slot renamed in the worker therefore
 * still compiles here and shows up only as a logged failure at run time. getAudioFormat is the
 * exception: it needs a result, so it reads the worker directly in the caller's thread.
 */
#include "upserver/audio/UPAudioGrabberThread.h"

#include "upserver/audio/UPAudioGrabberWorker.h"

#include "connection/EDSConnectionClient.h"

#include <lol/lol.h>

UPAudioGrabberThread::UPAudioGrabberThread(WorkerFactory workerFactory)
    : QThread(nullptr), m_workerFactory(std::move(workerFactory))
{
    // A queued call copies its arguments by their meta type, so the pointer type is registered
    // before setTcpStreamingParameters can use it. Only the pointer is copied: the client must
    // still exist when the worker handles the call.
    qRegisterMetaType<EDSConnectionClient*>("EDSConnectionClient *");
    start(QThread::InheritPriority);
    // Once this returns, m_worker has its value, so the first call after construction already
    // finds the worker.
    m_workerCreated.acquire();
}

UPAudioGrabberThread::~UPAudioGrabberThread()
{
    exit(0);
    wait();
}

void UPAudioGrabberThread::run()
{
    LOL_DEBUG << "[UPAudioGrabberThread::run] begin";
    std::unique_ptr<UPAudioGrabberWorker> worker;
    try {
        worker = m_workerFactory();
    } catch (const std::exception& e) {
        // Without a worker every invocation fails and is logged; the thread still ends as usual.
        LOL_ERROR << "[UPAudioGrabberThread::run] no worker: " << e.what();
    }
    m_worker = worker.get();
    // Released after a failed factory too; otherwise the constructor would wait forever.
    m_workerCreated.release();
    exec();
    m_worker = nullptr;
    worker.reset();
    LOL_DEBUG << "[UPAudioGrabberThread::run] end";
}

namespace {
void logFailure(bool invoked, const char* operation)
{
    if (!invoked)
        lol::LogRecord(lol::Error) << "[UPAudioGrabberThread::" << operation << "] invokeMethod() failed";
}
} // namespace

void UPAudioGrabberThread::setAudioGrabberParameters(const QString& encryptionKey, const QString& authenticationKey)
{
    logFailure(QMetaObject::invokeMethod(m_worker, "setAudioGrabberParameters", Qt::QueuedConnection,
                                         Q_ARG(QString, encryptionKey), Q_ARG(QString, authenticationKey)),
               "setAudioGrabberParameters");
}

upserver::AudioGrabberFormat UPAudioGrabberThread::getAudioFormat()
{
    return m_worker ? m_worker->getAudioFormat() : upserver::AudioGrabberFormat{0, 0, 0, EDSCommon::Unknown};
}

void UPAudioGrabberThread::setAudioGrabberPaused(bool paused)
{
    logFailure(QMetaObject::invokeMethod(m_worker, "setAudioGrabberPaused", Qt::QueuedConnection, Q_ARG(bool, paused)),
               "setAudioGrabberPaused");
}

void UPAudioGrabberThread::setTcpStreamingParameters(const QString& ipAddress, EDSConnectionClient* connectionClient)
{
    logFailure(QMetaObject::invokeMethod(m_worker, "setTcpStreamingParameters", Qt::QueuedConnection,
                                         Q_ARG(QString, ipAddress), Q_ARG(EDSConnectionClient*, connectionClient)),
               "setTcpStreamingParameters");
}

void UPAudioGrabberThread::setDescriptor(const QString& descriptor)
{
    // "abc" becomes "abc/1/1/audio"; an empty descriptor still gets the suffix.
    logFailure(QMetaObject::invokeMethod(m_worker, "setDescriptor", Qt::QueuedConnection,
                                         Q_ARG(QString, descriptor + QStringLiteral("/1/1/audio"))),
               "setDescriptor");
}

void UPAudioGrabberThread::startGrabbing()
{
    // Qt::AutoConnection queues when the caller is in another thread than the worker, which keeps
    // this call in order with the queued ones above; from the worker's own thread it would run at
    // once.
    logFailure(QMetaObject::invokeMethod(m_worker, "start", Qt::AutoConnection), "startGrabbing");
}

void UPAudioGrabberThread::pauseGrabbing()
{
    logFailure(QMetaObject::invokeMethod(m_worker, "pause", Qt::AutoConnection), "pauseGrabbing");
}

void UPAudioGrabberThread::resumeGrabbing()
{
    logFailure(QMetaObject::invokeMethod(m_worker, "resume", Qt::AutoConnection), "resumeGrabbing");
}
