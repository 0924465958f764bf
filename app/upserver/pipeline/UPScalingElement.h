#pragma once

#include "upserver/pipeline/UPElement.h"

class UPScreenGrabberData;

// Brings each picture to the encoded size: pads a picture of content size with black at the right
// and bottom, or scales it bilinearly into the content area of a black target. The encoder's own
// pictures (I420) in the encoded layout go on as they are; others are scaled plane by plane into
// one. Runs on the thread-change element's thread.
class UPScalingElement : public UPElement {
public:
    UPScalingElement() : UPElement(QStringLiteral("UPScalingElement")) {}
    void mpProcessData(EDSScreenGrabberDataBase* item) override;

    // On: a picture of content size goes on unpadded, and the H.264 encoding element after this one
    // pads it while converting it (same frame, no copy of the picture). The screen grabber turns it
    // on; off, the element pads a copy itself.
    void setPaddingLeftToEncoder(bool on) { mvPaddingLeftToEncoder = on; }

    static void addPaddingWithoutScaling(UPScreenGrabberData* item);
    static void scaleWithPadding(UPScreenGrabberData* item);
    // An I420 picture into the item's encoded layout (content size, padding), where it is not in it.
    static void fitI420(UPScreenGrabberData* item);

private:
    bool mvPaddingLeftToEncoder = false;
};
