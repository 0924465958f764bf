#pragma once

#include "content_source/ContentSourceTypes.h"
#include "eds/EDSCursor.h"

#include <QObject>
#include <QString>

class EDSThread;
class UPMouseGrabberWorker;

// Owns the mouse grabber's worker and its "UPMouseGrabber" thread. Operations run in the session's
// thread and only queue calls to the worker; the worker's signals are relayed (queued) here.
class UPMouseGrabber : public QObject {
    Q_OBJECT
public:
    explicit UPMouseGrabber(QObject* parent = nullptr);
    ~UPMouseGrabber() override;

    void setContentSource(const QString& sourceInfo);
    void setContentSourceParam(const QString& param);
    void setSourceScreenRect(const content_source::Rect& rect);
    void setTargetScreenRect(const content_source::Rect& rect);
    void setTransformation(int x, int y, float scaleX, float scaleY);
    void mpStart();
    void mpStop();
    bool isStarted() const { return mvStarted; }
    // Written by the session (onScreenGrabberHasCursor), read by the worker.
    void setCursorNeeded(bool needed);
    UPMouseGrabberWorker* worker() const { return mvWorker; }

signals:
    void sgMouseChanged(int aPosX, int aPosY, EDSCursor acCursor);
    void sgResetMouseCursors();

private:
    EDSThread* mvThread;
    UPMouseGrabberWorker* mvWorker;
    bool mvStarted = false;
};
