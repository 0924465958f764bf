#include "upserver/streaming/UPScreenGrabberParameters.h"

#include "eds/DesktopInterface.h"

#include <lol/lol.h>

UPScreenGrabberParameters::UPScreenGrabberParameters()
{
    const EDSDesktopConfiguration config = edscommon::desktopinterface::getDesktopConfiguration();
    screenId = config.capturedId;
    QRect geometry;
    if (config.capturedScreen && config.capturedScreen->geometry.isValid())
        geometry = config.capturedScreen->geometry;
    if (!geometry.isValid()) {
        LOL_ERROR << "Problem with desktop config, no screen geometry info for active display path --- fallback";
        geometry = edscommon::desktopinterface::getPrimaryScreenGeometry();
    }
    captureRect = QRect(0, 0, geometry.width(), geometry.height());
}

QString UPScreenGrabberParameters::describe() const
{
    return QStringLiteral("screenId=%1 captureRect=(%2,%3,%4,%5) rotation=%6 actual=%7x%8 pad %9x%10 fps=%11 "
                          "loadPercent=%12 bitrate=%13 engine=%14 paused=%15 audio=%16 keys=%17")
        .arg(screenId)
        .arg(captureRect.left())
        .arg(captureRect.top())
        .arg(captureRect.right())
        .arg(captureRect.bottom())
        .arg(rotation)
        .arg(actualStreamDescription.width)
        .arg(actualStreamDescription.height)
        .arg(actualStreamDescription.horPadding)
        .arg(actualStreamDescription.verPadding)
        .arg(double(framesPerSecond))
        .arg(loadPercent)
        .arg(bitrate)
        .arg(captureEngineType)
        .arg(grabbingPaused ? 1 : 0)
        .arg(audioAvailable ? 1 : 0)
        .arg(hasKeys() ? QStringLiteral("set") : QStringLiteral("empty"));
}
