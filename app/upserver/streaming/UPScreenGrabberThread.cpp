#include "upserver/streaming/UPScreenGrabberThread.h"

#include "upserver/streaming/UPScreenGrabber.h"
#include "upserver/streaming/UPScreenGrabberWorker.h"

#include "codecs/EDSTimestampProxy.h"
#include "connection/EDSConnectionClient.h"

UPScreenGrabberThread::UPScreenGrabberThread(EDSTimestampProxy* timestampProxy, bool isButtonConnection,
                                             upserver::grabber_factory::CaptureElementMaker captureElementMaker)
    : mvTimestampProxy(timestampProxy), mvIsButtonConnection(isButtonConnection),
      mvCaptureElementMaker(std::move(captureElementMaker))
{
    qRegisterMetaType<UPScreenGrabberParameters>("UPScreenGrabberParameters");
    qRegisterMetaType<upserver::ContentLayout>("upserver::ContentLayout");
    qRegisterMetaType<EDSConnectionClient*>("EDSConnectionClient *");
    QThread::start(QThread::InheritPriority);
    mvWorkerCreated.acquire(1);
}

UPScreenGrabberThread::~UPScreenGrabberThread()
{
    exit(0);
    wait();
}

void UPScreenGrabberThread::run()
{
    auto* grabber = new UPScreenGrabber(mvTimestampProxy, mvIsButtonConnection, QStringLiteral("UPScreenGrabber"),
                                        mvCaptureElementMaker);
    connect(grabber, &UPScreenGrabber::sgContentSourceEventNotify, this, &UPScreenGrabberThread::sgContentSourceEventNotify);
    connect(grabber, &UPScreenGrabber::sgDataContainsCursor, this, &UPScreenGrabberThread::sgDataContainsCursor);
    connect(grabber, &UPScreenGrabber::sgLinkEvent, this, &UPScreenGrabberThread::sgLinkEvent);
    auto* worker = new UPScreenGrabberWorker(grabber);
    mvWorker = worker;
    mvWorkerCreated.release(1);
    exec();
    delete worker;
    delete grabber;
}

void UPScreenGrabberThread::backupComposition() { QMetaObject::invokeMethod(mvWorker, "backupComposition", Qt::AutoConnection); }
void UPScreenGrabberThread::enableContentMixer(bool enable)
{
    QMetaObject::invokeMethod(mvWorker, "enableContentMixer", Qt::QueuedConnection, Q_ARG(bool, enable));
}
void UPScreenGrabberThread::pause() { QMetaObject::invokeMethod(mvWorker, "pause", Qt::AutoConnection); }
void UPScreenGrabberThread::resume() { QMetaObject::invokeMethod(mvWorker, "resume", Qt::AutoConnection); }
void UPScreenGrabberThread::setContentSource2(const QString& sourceInfo)
{
    QMetaObject::invokeMethod(mvWorker, "setContentSource2", Qt::QueuedConnection, Q_ARG(QString, sourceInfo));
}
void UPScreenGrabberThread::setContentSource(const QString& sourceInfo)
{
    QMetaObject::invokeMethod(mvWorker, "setContentSource", Qt::QueuedConnection, Q_ARG(QString, sourceInfo));
}
void UPScreenGrabberThread::setDescriptor(const QString& descriptor)
{
    QMetaObject::invokeMethod(mvWorker, "setDescriptor", Qt::QueuedConnection, Q_ARG(QString, descriptor));
}
void UPScreenGrabberThread::setLayout(const upserver::ContentLayout& first, const upserver::ContentLayout& second)
{
    QMetaObject::invokeMethod(mvWorker, "setLayout", Qt::QueuedConnection, Q_ARG(upserver::ContentLayout, first),
                              Q_ARG(upserver::ContentLayout, second));
}
void UPScreenGrabberThread::setScreenGrabberParameters(const UPScreenGrabberParameters& parameters)
{
    QMetaObject::invokeMethod(mvWorker, "setScreenGrabberParameters", Qt::QueuedConnection,
                              Q_ARG(UPScreenGrabberParameters, parameters));
}
void UPScreenGrabberThread::setSecondContentCrop(const QRect& cropRect)
{
    QMetaObject::invokeMethod(mvWorker, "setSecondContentCrop", Qt::QueuedConnection, Q_ARG(QRect, cropRect));
}
void UPScreenGrabberThread::setTcpStreamingParameters(const QString& ipAddress, EDSConnectionClient* connectionClient)
{
    QMetaObject::invokeMethod(mvWorker, "setTcpStreamingParameters", Qt::QueuedConnection, Q_ARG(QString, ipAddress),
                              Q_ARG(EDSConnectionClient*, connectionClient));
}
void UPScreenGrabberThread::start() { QMetaObject::invokeMethod(mvWorker, "start", Qt::AutoConnection); }
void UPScreenGrabberThread::stop() { QMetaObject::invokeMethod(mvWorker, "stop", Qt::AutoConnection); }
