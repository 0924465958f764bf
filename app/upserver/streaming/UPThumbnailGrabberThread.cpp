/*
 * Gives the thumbnail grabber an event loop in a thread of its own and turns calls from outside
 * into calls on its worker. The constructor starts the thread and returns once the worker exists,
 * so the methods may be used right away. Calls carrying arguments are always queued; the others
 * are queued when they come from another thread.
 */
#include "upserver/streaming/UPThumbnailGrabberThread.h"

#include "upserver/streaming/UPThumbnailGrabber.h"
#include "upserver/streaming/UPThumbnailGrabberWorker.h"

#include "codecs/EDSTimestampProxy.h"

UPThumbnailGrabberThread::UPThumbnailGrabberThread(EDSTimestampProxy* timestampProxy, bool isButtonConnection)
    : mvTimestampProxy(timestampProxy), mvIsButtonConnection(isButtonConnection)
{
    // Queued calls copy their arguments by type name, which needs this registration.
    qRegisterMetaType<UPScreenGrabberParameters>("UPScreenGrabberParameters");
    QThread::start(QThread::InheritPriority);
    // Without this wait mvWorker could still be null when the first command is posted.
    mvWorkerCreated.acquire(1);
}

UPThumbnailGrabberThread::~UPThumbnailGrabberThread()
{
    exit(0);
    wait();
}

void UPThumbnailGrabberThread::run()
{
    // Created here and not in the constructor, so that both objects belong to the new thread and
    // their slots run there.
    auto* grabber = new UPThumbnailGrabber(mvTimestampProxy, mvIsButtonConnection);
    connect(grabber, &UPThumbnailGrabber::sgSendThumbnail, this, &UPThumbnailGrabberThread::sgSendThumbnail);
    auto* worker = new UPThumbnailGrabberWorker(grabber);
    mvWorker = worker;
    mvWorkerCreated.release(1);
    exec();
    // The worker goes first because it holds a plain pointer to the grabber.
    delete worker;
    delete grabber;
}

void UPThumbnailGrabberThread::backupComposition() { QMetaObject::invokeMethod(mvWorker, "backupComposition", Qt::AutoConnection); }
void UPThumbnailGrabberThread::pause() { QMetaObject::invokeMethod(mvWorker, "pause", Qt::AutoConnection); }
void UPThumbnailGrabberThread::resume() { QMetaObject::invokeMethod(mvWorker, "resume", Qt::AutoConnection); }
void UPThumbnailGrabberThread::setScreenGrabberParameters(const UPScreenGrabberParameters& parameters)
{
    QMetaObject::invokeMethod(mvWorker, "setScreenGrabberParameters", Qt::QueuedConnection,
                              Q_ARG(UPScreenGrabberParameters, parameters));
}
void UPThumbnailGrabberThread::setThumbnailType(int type)
{
    QMetaObject::invokeMethod(mvWorker, "setThumbnailType", Qt::QueuedConnection, Q_ARG(int, type));
}
void UPThumbnailGrabberThread::start() { QMetaObject::invokeMethod(mvWorker, "start", Qt::AutoConnection); }
void UPThumbnailGrabberThread::stop() { QMetaObject::invokeMethod(mvWorker, "stop", Qt::AutoConnection); }
void UPThumbnailGrabberThread::updateThumbnailResolution(const QSize& size)
{
    QMetaObject::invokeMethod(mvWorker, "updateThumbnailResolution", Qt::QueuedConnection, Q_ARG(QSize, size));
}
void UPThumbnailGrabberThread::updateThumbnailTimeInterval(uint milliseconds)
{
    QMetaObject::invokeMethod(mvWorker, "updateThumbnailTimeInterval", Qt::QueuedConnection, Q_ARG(uint, milliseconds));
}
