#pragma once

#include "upserver/streaming/UPScreenGrabberParameters.h"

#include <QByteArray>
#include <QSemaphore>
#include <QSize>
#include <QThread>

class EDSTimestampProxy;
class UPThumbnailGrabberWorker;

// Runs the thumbnail grabber and its worker in a thread of their own; the same life cycle as
// UPScreenGrabberThread. sgSendThumbnail reaches the owner's thread queued.
class UPThumbnailGrabberThread : public QThread {
    Q_OBJECT
public:
    UPThumbnailGrabberThread(EDSTimestampProxy* timestampProxy, bool isButtonConnection);
    ~UPThumbnailGrabberThread() override;

    void backupComposition();
    void pause();
    void resume();
    void setScreenGrabberParameters(const UPScreenGrabberParameters& parameters);
    void setThumbnailType(int type);
    void start();
    void stop();
    void updateThumbnailResolution(const QSize& size);
    void updateThumbnailTimeInterval(uint milliseconds);

    UPThumbnailGrabberWorker* worker() const { return mvWorker; }

signals:
    void sgSendThumbnail(QByteArray image, QSize size, int thumbnailType);

protected:
    void run() override;

private:
    EDSTimestampProxy* mvTimestampProxy;
    UPThumbnailGrabberWorker* mvWorker = nullptr;
    QSemaphore mvWorkerCreated{0};
    bool mvIsButtonConnection;
};
