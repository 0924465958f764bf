/*
 * Passes each command straight on to the grabber, in the thread that runs the slot. Nothing is
 * checked or stored here: limits on type, size and interval are the grabber's, and a value it
 * refuses is dropped without an answer to the sender.
 */
#include "upserver/streaming/UPThumbnailGrabberWorker.h"

#include "upserver/streaming/UPThumbnailGrabber.h"

void UPThumbnailGrabberWorker::setThumbnailType(int type) { mvGrabber->setThumbnailType(type); }
void UPThumbnailGrabberWorker::updateThumbnailResolution(QSize size)
{
    mvGrabber->updateThumbnailResolution(size.width(), size.height());
}
void UPThumbnailGrabberWorker::updateThumbnailTimeInterval(uint ms) { mvGrabber->updateThumbnailTimeInterval(ms); }
void UPThumbnailGrabberWorker::setScreenGrabberParameters(UPScreenGrabberParameters p) { mvGrabber->setParameters(p); }
void UPThumbnailGrabberWorker::backupComposition() { mvGrabber->backupComposition(); }
void UPThumbnailGrabberWorker::start() { mvGrabber->start(); }
void UPThumbnailGrabberWorker::stop() { mvGrabber->stop(); }
void UPThumbnailGrabberWorker::pause() { mvGrabber->pause(); }
void UPThumbnailGrabberWorker::resume() { mvGrabber->resume(); }
