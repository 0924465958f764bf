/*
 * Stores the capture properties and tells through differs whether a new set is a change, which
 * derived elements can ask before the values are stored.
 */
#include "upserver/pipeline/UPCapturingElementBase.h"

UPCapturingElementBase::UPCapturingElementBase(const QString& name) : UPElement(name) {}

bool UPCapturingElementBase::differs(const QRect& rectangle, bool layered, int value, int screenId, int method) const
{
    // The initial rectangle, from (0, 0) to (-1, -1), has width and height 0, so the first real
    // rectangle counts as a change.
    return rectangle != mvRect || layered != mvLayered || value != mvValue || screenId != mvScreenId ||
           method != mvMethod;
}

void UPCapturingElementBase::mpSetCaptureProperties(const QRect& rectangle, bool layered, int value, int screenId,
                                                    int method)
{
    if (!differs(rectangle, layered, value, screenId, method))
        return;
    mvRect = rectangle;
    mvLayered = layered;
    mvValue = value;
    mvScreenId = screenId;
    mvMethod = method;
}

void UPCapturingElementBase::mpSetMaximumFramesPerSecond(int fps)
{
    if (fps != mvMaxFps)
        mvMaxFps = fps;
}
