/*
 * Ends the thumbnail chain by handing a picture that has pixel data to the store, then clearing
 * the item's images.
 */
#include "upserver/pipeline/UPThumbnailGrabberEndElement.h"

#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/pipeline/UPThumbnailPictureStore.h"

#include "eds/EDSScreenGrabberImage.h"

#include <QImage>

UPThumbnailGrabberEndElement::UPThumbnailGrabberEndElement(UPThumbnailPictureStore* grabber)
    : QObject(nullptr), UPElement(QStringLiteral("UPThumbnailGrabberEndElement")), mvGrabber(grabber)
{
}

void UPThumbnailGrabberEndElement::mpProcessData(EDSScreenGrabberDataBase* item)
{
    auto* data = dynamic_cast<UPScreenGrabberData*>(item);
    if (!data)
        return;
    // The conversion must come before setImage(nullptr), which detaches the source; without a
    // store the images are still cleared.
    if (data->image() && data->image()->data() && mvGrabber)
        mvGrabber->storePicture(data->image()->toQImage());
    data->setImage(nullptr);
    data->setTargetImage(nullptr);
}
