#include "upserver/streaming/UPScreenGrabberWorker.h"

#include "upserver/streaming/UPScreenGrabber.h"

void UPScreenGrabberWorker::setScreenGrabberParameters(UPScreenGrabberParameters p) { mvGrabber->setScreenGrabberParameters(p); }
void UPScreenGrabberWorker::setContentSource(QString sourceInfo) { mvGrabber->setContentSource(sourceInfo); }
void UPScreenGrabberWorker::setContentSource2(QString sourceInfo) { mvGrabber->setContentSource2(sourceInfo); }
void UPScreenGrabberWorker::enableContentMixer(bool enable) { mvGrabber->enableContentMixer(enable); }
void UPScreenGrabberWorker::setLayout(upserver::ContentLayout first, upserver::ContentLayout second)
{
    mvGrabber->setLayout(first, second);
}
void UPScreenGrabberWorker::setSecondContentCrop(QRect cropRect) { mvGrabber->setSecondContentCrop(cropRect); }
void UPScreenGrabberWorker::backupComposition() { mvGrabber->backupComposition(); }
void UPScreenGrabberWorker::start() { mvGrabber->start(); }
void UPScreenGrabberWorker::stop() { mvGrabber->stop(); }
void UPScreenGrabberWorker::pause() { mvGrabber->pause(); }
void UPScreenGrabberWorker::resume() { mvGrabber->resume(); }
void UPScreenGrabberWorker::setTcpStreamingParameters(QString ipAddress, EDSConnectionClient* connectionClient)
{
    mvGrabber->setTcpStreamingParameters(ipAddress, connectionClient);
}
void UPScreenGrabberWorker::setDescriptor(QString descriptor) { mvGrabber->setDescriptor(descriptor); }
