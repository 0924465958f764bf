#pragma once

#include "upserver/streaming/CaptureElementFactory.h"
#include "upserver/streaming/ContentLayout.h"
#include "upserver/streaming/UPScreenGrabberParameters.h"

#include <QRect>
#include <QSemaphore>
#include <QString>
#include <QThread>

#include <atomic>

class EDSConnectionClient;
class EDSTimestampProxy;
class UPScreenGrabberWorker;

// Runs the screen grabber and its worker in a thread of their own. The constructor returns once the
// worker exists; every operation queues a call to the worker (in the order issued) and returns.
// The destructor ends the event loop and waits: the worker and the grabber are deleted in the
// grabber thread before it returns. Owned by the session's thread.
class UPScreenGrabberThread : public QThread {
    Q_OBJECT
public:
    UPScreenGrabberThread(EDSTimestampProxy* timestampProxy, bool isButtonConnection,
                          upserver::grabber_factory::CaptureElementMaker captureElementMaker = {});
    ~UPScreenGrabberThread() override;

    void backupComposition();
    void enableContentMixer(bool enable);
    void pause();
    void resume();
    void setContentSource2(const QString& sourceInfo);
    void setContentSource(const QString& sourceInfo);
    void setDescriptor(const QString& descriptor);
    void setLayout(const upserver::ContentLayout& firstLayout, const upserver::ContentLayout& secondLayout);
    void setScreenGrabberParameters(const UPScreenGrabberParameters& parameters);
    void setSecondContentCrop(const QRect& cropRect);
    void setTcpStreamingParameters(const QString& ipAddress, EDSConnectionClient* connectionClient);
    void start();
    void stop();

    UPScreenGrabberWorker* worker() const { return mvWorker; }

signals:
    void sgContentSourceEventNotify(QString event);
    void sgDataContainsCursor(bool value);
    // The data connection's reports (UPOutputElement::LinkEvent), in this object's thread.
    void sgLinkEvent(int event);

protected:
    void run() override;

private:
    EDSTimestampProxy* mvTimestampProxy;
    UPScreenGrabberWorker* mvWorker = nullptr; // written once before mvWorkerCreated is released
    QSemaphore mvWorkerCreated{0};
    bool mvIsButtonConnection;
    upserver::grabber_factory::CaptureElementMaker mvCaptureElementMaker; // handed to the grabber
};
