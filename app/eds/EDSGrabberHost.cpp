#include "eds/EDSGrabberHost.h"

#include "eds/EDSScreenGrabberImage.h"

namespace {
const QString kPreviewOwner = QStringLiteral("EDSPreviewCapturedEvent");
}

EDSPreviewCapturedEvent::EDSPreviewCapturedEvent(EDSScreenGrabberImage* image) : QEvent(kType), mvImage(image)
{
    if (mvImage)
        mvImage->mpRef(kPreviewOwner);
}

EDSPreviewCapturedEvent::~EDSPreviewCapturedEvent()
{
    if (mvImage)
        mvImage->mpUnRef(kPreviewOwner);
}
