#pragma once

#include "upserver/pipeline/UPElement.h"

class UPScreenGrabberData;

// Brings each picture to the encoded size: pads a picture of content size with black at the right
// and bottom, or scales it bilinearly into the content area of a black target. Runs on the
// thread-change element's thread.
class UPScalingElement : public UPElement {
public:
    UPScalingElement() : UPElement(QStringLiteral("UPScalingElement")) {}
    void mpProcessData(EDSScreenGrabberDataBase* item) override;

    static void addPaddingWithoutScaling(UPScreenGrabberData* item);
    static void scaleWithPadding(UPScreenGrabberData* item);
};
