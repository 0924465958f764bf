/*
 * Declares the slots through which other threads reach the thumbnail grabber.
 * UPThumbnailGrabberThread invokes them by name, so a changed name or parameter type still
 * compiles there but fails at run time; the grabber must outlive this object.
 */
#pragma once

#include "upserver/streaming/UPScreenGrabberParameters.h"

#include <QObject>
#include <QSize>

class UPThumbnailGrabber;

// The thumbnail grabber's command object; lives and runs in the grabber thread.
class UPThumbnailGrabberWorker : public QObject {
    Q_OBJECT
public:
    explicit UPThumbnailGrabberWorker(UPThumbnailGrabber* grabber) : mvGrabber(grabber) {}
    UPThumbnailGrabber* grabber() const { return mvGrabber; }

public slots:
    void setThumbnailType(int type);
    void updateThumbnailResolution(QSize size);
    void updateThumbnailTimeInterval(uint milliseconds);
    void setScreenGrabberParameters(UPScreenGrabberParameters screenGrabberParameters);
    void backupComposition();
    void start();
    void stop();
    void pause();
    void resume();

private:
    UPThumbnailGrabber* mvGrabber; // not owned
};
