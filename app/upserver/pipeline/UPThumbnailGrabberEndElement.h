#pragma once

#include "upserver/pipeline/UPElement.h"

#include <QObject>

class UPThumbnailPictureStore;

// Last element of the thumbnail chain: copies the item's picture into a QImage for the grabber
// (not owned) and detaches both pictures from the item.
class UPThumbnailGrabberEndElement : public QObject, public UPElement {
public:
    explicit UPThumbnailGrabberEndElement(UPThumbnailPictureStore* grabber);
    void mpProcessData(EDSScreenGrabberDataBase* item) override;

private:
    UPThumbnailPictureStore* mvGrabber;
};
