/*
 * Hands each request to a polling worker as a queued call by method name, so callers do not wait
 * for the poll. Construction moves the worker to its thread, starts the thread and queues init
 * ahead of other requests, so later calls find the worker set up. Destruction reverses this: stop,
 * deletion of the worker, end of the thread. The cursor flag goes round the queue through an
 * atomic.
 */
#include "upserver/streaming/UPMouseGrabber.h"

#include "upserver/streaming/UPMouseGrabberWorker.h"

#include "eds/EDSThread.h"

#include <lol/lol.h>

UPMouseGrabber::UPMouseGrabber(QObject* parent)
    : QObject(parent), mvThread(new EDSThread(QStringLiteral("UPMouseGrabber"))), mvWorker(new UPMouseGrabberWorker())
{
    mvWorker->moveToThread(mvThread);
    connect(mvWorker, &UPMouseGrabberWorker::sgMouseChanged, this, &UPMouseGrabber::sgMouseChanged);
    connect(mvWorker, &UPMouseGrabberWorker::sgResetMouseCursors, this, &UPMouseGrabber::sgResetMouseCursors);
    mvThread->start();
    QMetaObject::invokeMethod(mvWorker, "init", Qt::QueuedConnection);
}

UPMouseGrabber::~UPMouseGrabber()
{
    LOL_DEBUG << "[UPMouseGrabber::~UPMouseGrabber] Begin";
    mpStop();
    // The worker is deleted in its own thread as the thread ends: its deletion is scheduled there
    // before the thread is asked to quit.
    QMetaObject::invokeMethod(mvWorker, "deleteLater", Qt::BlockingQueuedConnection);
    // The blocking call above needs a running event loop and a caller on another thread; made from
    // the worker's own thread it would deadlock.
    mvThread->quit();
    mvThread->wait();
    delete mvThread;
    LOL_DEBUG << "[UPMouseGrabber::~UPMouseGrabber] End";
}

void UPMouseGrabber::setContentSource(const QString& sourceInfo)
{
    QMetaObject::invokeMethod(mvWorker, "setContentSource", Qt::QueuedConnection, Q_ARG(QString, sourceInfo));
}

void UPMouseGrabber::setContentSourceParam(const QString& param)
{
    QMetaObject::invokeMethod(mvWorker, "setContentSourceParam", Qt::QueuedConnection, Q_ARG(QString, param));
}

void UPMouseGrabber::setSourceScreenRect(const content_source::Rect& rect)
{
    // A queued call copies its argument, which Qt can do only for a registered type; the worker's
    // constructor registers this one under the same name.
    QMetaObject::invokeMethod(mvWorker, "setSourceScreenRect", Qt::QueuedConnection, Q_ARG(content_source::Rect, rect));
}

void UPMouseGrabber::setTargetScreenRect(const content_source::Rect& rect)
{
    QMetaObject::invokeMethod(mvWorker, "setTargetScreenRect", Qt::QueuedConnection, Q_ARG(content_source::Rect, rect));
}

void UPMouseGrabber::setTransformation(int x, int y, float scaleX, float scaleY)
{
    QMetaObject::invokeMethod(mvWorker, "setTransformation", Qt::QueuedConnection, Q_ARG(int, x), Q_ARG(int, y),
                              Q_ARG(float, scaleX), Q_ARG(float, scaleY));
}

void UPMouseGrabber::mpStart()
{
    if (mvStarted)
        return;
    LOL_DEBUG << "[UPMouseGrabber::mpStart] Starting mouse grabber.";
    QMetaObject::invokeMethod(mvWorker, "start", Qt::AutoConnection);
    // Set when the request is handed over, so isStarted() can be true before the timer runs.
    mvStarted = true;
}

void UPMouseGrabber::mpStop()
{
    if (!mvStarted)
        return;
    LOL_DEBUG << "[UPMouseGrabber::mpStop] Stopping mouse grabber.";
    QMetaObject::invokeMethod(mvWorker, "stop", Qt::AutoConnection);
    mvStarted = false;
}

void UPMouseGrabber::setCursorNeeded(bool needed)
{
    mvWorker->cursorNeeded.store(needed);
}
