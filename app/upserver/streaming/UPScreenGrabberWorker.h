#pragma once

#include "upserver/streaming/ContentLayout.h"
#include "upserver/streaming/UPScreenGrabberParameters.h"

#include <QObject>
#include <QRect>
#include <QString>

class EDSConnectionClient;
class UPScreenGrabber;

// The screen grabber's command object; lives and runs in the grabber thread, as the grabber does.
class UPScreenGrabberWorker : public QObject {
    Q_OBJECT
public:
    explicit UPScreenGrabberWorker(UPScreenGrabber* grabber) : mvGrabber(grabber) {}
    UPScreenGrabber* grabber() const { return mvGrabber; }

public slots:
    void setScreenGrabberParameters(UPScreenGrabberParameters screenGrabberParameters);
    void setContentSource(QString sourceInfo);
    void setContentSource2(QString sourceInfo);
    void enableContentMixer(bool enable);
    void setLayout(upserver::ContentLayout firstLayout, upserver::ContentLayout secondLayout);
    void setSecondContentCrop(QRect cropRect);
    void backupComposition();
    void start();
    void stop();
    void pause();
    void resume();
    void setTcpStreamingParameters(QString ipAddress, EDSConnectionClient* connectionClient);
    void setDescriptor(QString descriptor);

private:
    UPScreenGrabber* mvGrabber; // not owned
};
