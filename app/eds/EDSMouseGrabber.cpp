#include "eds/EDSMouseGrabber.h"

#include "eds/Desktop.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSGrabberHost.h"
#include "eds/EDSImageHelpers.h"
#include "eds/EDSThread.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QTimer>

// ---- EDSMouseGrabberWorker

EDSMouseGrabberWorker::EDSMouseGrabberWorker() : QObject(nullptr)
{
    qRegisterMetaType<EDSCursor>("EDSCursor");
}

EDSMouseGrabberWorker::~EDSMouseGrabberWorker()
{
    LOL_DEBUG << "[EDSMouseGrabberWorker::~EDSMouseGrabberWorker] Begin";
    emit sgMouseChanged(transform(0, mvOffsetX, mvScaleX), transform(0, mvOffsetY, mvScaleY), EDSCursor());
    delete mvDesktop;
    mvDesktop = nullptr;
    delete mvTimer;
    LOL_DEBUG << "[EDSMouseGrabberWorker::~EDSMouseGrabberWorker] End";
}

int EDSMouseGrabberWorker::transform(int value, int offset, float scale)
{
    return static_cast<int>(static_cast<float>(value - offset) * scale);
}

void EDSMouseGrabberWorker::mpInit()
{
    std::unique_ptr<edscommon::Desktop> desktop = edscommon::desktopinterface::createDesktop();
    mvDesktop = desktop.release();
    if (mvDesktop)
        mvDesktop->setParent(this);
    mvTimer = new QTimer;
    mvTimer->setInterval(30);
    connect(mvTimer, &QTimer::timeout, this, &EDSMouseGrabberWorker::mpOnTimeout);
}

void EDSMouseGrabberWorker::mpStart()
{
    if (mvTimer && !mvTimer->isActive())
        mvTimer->start();
}

void EDSMouseGrabberWorker::mpStop()
{
    if (mvTimer)
        mvTimer->stop();
}

void EDSMouseGrabberWorker::mpSendMousePosition()
{
    mvForce = true;
}

void EDSMouseGrabberWorker::mpSetTransformation(int aX, int aY, float aScaleFactorX, float aScaleFactorY)
{
    if (aX == mvOffsetX && aY == mvOffsetY && aScaleFactorX == mvScaleX && aScaleFactorY == mvScaleY)
        return;
    if (aScaleFactorX != mvScaleX || aScaleFactorY != mvScaleY) {
        LOL_DEBUG << "Clearing mouse cursor cache due to changed scale factor.";
        mvCache.clear();
        emit sgResetMouseCursors();
    }
    mvOffsetX = aX;
    mvOffsetY = aY;
    mvScaleX = aScaleFactorX;
    mvScaleY = aScaleFactorY;
    mvForce = true;
}

EDSCursor EDSMouseGrabberWorker::prepareShape(int handle)
{
    EDSCursor cursor;
    mvDesktop->mfGetCursor(handle, &cursor);
    const auto scaled = [this](const QImage& image) {
        return image.scaled(static_cast<int>(image.width() * mvScaleX), static_cast<int>(image.height() * mvScaleY),
                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    if (!cursor.mvAndMask.isNull())
        cursor.mvAndMask = scaled(cursor.mvAndMask).convertToFormat(QImage::Format_RGB888);
    if (!cursor.mvXorImage.isNull())
        cursor.mvXorImage = scaled(cursor.mvXorImage).convertToFormat(QImage::Format_RGB888);
    if (!cursor.mvColorImage.isNull()) {
        if (hasAlphaContent(cursor.mvColorImage)) {
            cursor.mvColorImage = scaled(cursor.mvColorImage);
        } else {
            QImage image = scaled(cursor.mvColorImage.convertToFormat(QImage::Format_RGB888))
                               .convertToFormat(QImage::Format_ARGB32);
            setAlphaChannel(image, 0);
            cursor.mvColorImage = image;
        }
    }
    cursor.mvHotSpotX = static_cast<int>(static_cast<float>(cursor.mvHotSpotX) * mvScaleX);
    cursor.mvHotSpotY = static_cast<int>(static_cast<float>(cursor.mvHotSpotY) * mvScaleY);
    return cursor;
}

void EDSMouseGrabberWorker::mpOnTimeout()
{
    if (!mvDesktop)
        return;
    if (!mvDesktop->mfIsOnInputDesktop()) {
        if (mvLastX != 0 || mvLastY != 0 || mvLastHandle != 0 || mvForce) {
            emit sgMouseChanged(transform(0, mvOffsetX, mvScaleX), transform(0, mvOffsetY, mvScaleY), EDSCursor());
            mvLastX = mvLastY = mvLastHandle = 0;
            mvLastVisible = false;
        }
        mvForce = false;
        return;
    }
    int x = 0, y = 0, handle = 0;
    if (mvDesktop->mfGetCursorPosition(&x, &y, &handle)) {
        const bool visible = handle != 0;
        if (visible && !mvCache.contains(handle))
            mvCache.insert(handle, prepareShape(handle));
        if (x != mvLastX || y != mvLastY || handle != mvLastHandle || visible != mvLastVisible || mvForce) {
            const int tx = transform(x, mvOffsetX, mvScaleX), ty = transform(y, mvOffsetY, mvScaleY);
            if (visible)
                emit sgMouseChanged(tx, ty, mvCache.value(handle));
            else
                emit sgMouseChanged(tx, ty, EDSCursor());
            mvLastX = x;
            mvLastY = y;
            mvLastHandle = handle;
            mvLastVisible = visible;
        }
    }
    mvForce = false;
}

// ---- EDSMouseGrabber

EDSMouseGrabber::EDSMouseGrabber(EDSGrabberHost* apServer)
    : QObject(nullptr), mvThread(new EDSThread(QStringLiteral("EDSMouseGrabber"))), mvWorker(new EDSMouseGrabberWorker)
{
    connect(mvWorker, &EDSMouseGrabberWorker::sgMouseChanged, apServer, &EDSGrabberHost::mpOnMouseChanged);
    connect(mvWorker, &EDSMouseGrabberWorker::sgResetMouseCursors, apServer, &EDSGrabberHost::mpOnResetMouseCursors);
    mvWorker->moveToThread(mvThread);
    mvThread->start(QThread::InheritPriority);
    QMetaObject::invokeMethod(mvWorker, "mpInit");
}

EDSMouseGrabber::~EDSMouseGrabber()
{
    LOL_DEBUG << "[EDSMouseGrabber::~EDSMouseGrabber] Begin";
    mpStop();
    QMetaObject::invokeMethod(mvWorker, "deleteLater", Qt::BlockingQueuedConnection);
    mvThread->quit();
    mvThread->wait();
    // The thread has ended: deleting it here is what its deleteLater would come to.
    delete mvThread;
    LOL_DEBUG << "[EDSMouseGrabber::~EDSMouseGrabber] End";
}

void EDSMouseGrabber::mpStart()
{
    if (mvRunning)
        return;
    LOL_DEBUG << "[EDSMouseGrabber::mpStart] Starting mouse grabber.";
    QMetaObject::invokeMethod(mvWorker, "mpStart");
    mvRunning = true;
}

void EDSMouseGrabber::mpStop()
{
    if (!mvRunning)
        return;
    LOL_DEBUG << "[EDSMouseGrabber::mpStop] Stopping mouse grabber.";
    QMetaObject::invokeMethod(mvWorker, "mpStop");
    mvRunning = false;
}

void EDSMouseGrabber::mpSendMousePosition()
{
    QMetaObject::invokeMethod(mvWorker, "mpSendMousePosition", Qt::QueuedConnection);
}

void EDSMouseGrabber::mpSetTransformation(int aX, int aY, float aScaleFactorX, float aScaleFactorY)
{
    QMetaObject::invokeMethod(mvWorker, "mpSetTransformation", Qt::QueuedConnection, Q_ARG(int, aX), Q_ARG(int, aY),
                              Q_ARG(float, aScaleFactorX), Q_ARG(float, aScaleFactorY));
}
