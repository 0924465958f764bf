#pragma once

#include "eds/EDSCursor.h"

#include <QMap>
#include <QObject>

#include <memory>

class EDSGrabberHost;
class EDSThread;
class QTimer;
namespace edscommon {
class Desktop;
}

// Lives in the mouse grabber's thread: polls the pointer every 30 ms and reports changes in stream
// coordinates, with the pointer's shape scaled to the stream (cached per cursor handle and scale).
class EDSMouseGrabberWorker : public QObject {
    Q_OBJECT
public:
    EDSMouseGrabberWorker();
    ~EDSMouseGrabberWorker() override;

    // (x - offset) x scale, truncated, per axis.
    static int transform(int value, int offset, float scale);

signals:
    void sgMouseChanged(int aPosX, int aPosY, EDSCursor acCursor);
    void sgResetMouseCursors();

public slots:
    void mpInit();
    void mpStart();
    void mpStop();
    void mpSetTransformation(int aX, int aY, float aScaleFactorX, float aScaleFactorY);
    void mpSendMousePosition();
    void mpOnTimeout();

private:
    EDSCursor prepareShape(int handle);

    edscommon::Desktop* mvDesktop = nullptr; // a child of the worker
    QTimer* mvTimer = nullptr;
    bool mvForce = false;
    QMap<int, EDSCursor> mvCache;
    int mvOffsetX = 0, mvOffsetY = 0;
    float mvScaleX = 1.0f, mvScaleY = 1.0f;
    int mvLastX = -1, mvLastY = -1, mvLastHandle = -1;
    bool mvLastVisible = false;
};

// The server's facade: talks to its worker only by queued invocations.
class EDSMouseGrabber : public QObject {
    Q_OBJECT
public:
    explicit EDSMouseGrabber(EDSGrabberHost* apServer);
    ~EDSMouseGrabber() override;

    void mpStart();
    void mpStop();
    void mpSendMousePosition();
    void mpSetTransformation(int aX, int aY, float aScaleFactorX, float aScaleFactorY);

private:
    EDSThread* mvThread;
    EDSMouseGrabberWorker* mvWorker;
    bool mvRunning = false;
};
