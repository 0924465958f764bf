/*
 * Polls the pointer with a timer and emits a signal when its position, shape or visibility differs
 * from what was last stored. init creates the desktop object and the timer, and start and stop do
 * nothing until it has run. Each poll reads the pointer, fetches and scales a shape not yet
 * cached, maps the position and reports it. While the pointer need not be sent, one reset report
 * replaces these. The setters change the mapping, the scale or the reset rectangles that later
 * polls use.
 */
#include "upserver/streaming/UPMouseGrabberWorker.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>
#include <QVariantMap>

#include "eds/Desktop.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSImageHelpers.h"

#include <lol/lol.h>

#include <algorithm>

namespace {
// QRect built from two corners includes both, hence the -1: x = 10 and width = 100 give a right
// edge of 109 and a QRect width of 100. A width of 0 puts the right edge at x - 1, which QRect
// treats as empty.
QRect inclusive(const content_source::Rect& r)
{
    return QRect(QPoint(r.x, r.y), QPoint(r.x + r.width - 1, r.y + r.height - 1));
}

// Integers read with default 0: a missing object, a missing key or a non-integral number.
int intOf(const QJsonObject& object, const char* key)
{
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isDouble())
        return 0;
    const double d = v.toDouble();
    // The round trip through qint64 detects fractions: 12.0 gives 12, while 12.5 becomes 12,
    // differs and gives 0.
    return d == double(qint64(d)) ? int(d) : 0;
}
} // namespace

UPMouseGrabberWorker::UPMouseGrabberWorker()
{
    // Both types cross threads in queued calls, so they must be registered before the first one is
    // made.
    qRegisterMetaType<EDSCursor>("EDSCursor");
    qRegisterMetaType<content_source::Rect>("content_source::Rect");
}

UPMouseGrabberWorker::~UPMouseGrabberWorker()
{
    LOL_DEBUG << "[UPMouseGrabberWorker::~UPMouseGrabberWorker] Begin";
    emitResetPosition();
    delete mvDesktop;
    mvDesktop = nullptr;
    LOL_DEBUG << "[UPMouseGrabberWorker::~UPMouseGrabberWorker] End";
}

void UPMouseGrabberWorker::init()
{
    // A repeated init replaces the desktop and resets the mapper but keeps the timer, so onTimeout
    // is connected once and a running poll goes on.
    delete mvDesktop;
    mvDesktop = edscommon::desktopinterface::createDesktop().release();
    if (mvDesktop)
        mvDesktop->setParent(this);
    mvPositionMapper = MousePositionMapper();
    if (!mvTimer) {
        mvTimer = new QTimer(this);
        mvTimer->setInterval(kPollMs);
        connect(mvTimer, &QTimer::timeout, this, &UPMouseGrabberWorker::onTimeout);
    }
}

void UPMouseGrabberWorker::start()
{
    // Starting an active timer again would restart its interval and delay the next poll.
    if (mvTimer && !mvTimer->isActive())
        mvTimer->start();
}

void UPMouseGrabberWorker::stop()
{
    if (mvTimer)
        mvTimer->stop();
}

void UPMouseGrabberWorker::onTimeout()
{
    if (mvDesktop && mvDesktop->mfIsOnInputDesktop() && cursorNeeded.load()) {
        int x = 0, y = 0, handle = 0;
        // Leaving here keeps mvSendPositionRequested set, so a requested report is not lost but
        // waits for the next successful read.
        if (!readPointer(x, y, handle))
            return;
        const bool visible = handle != 0;
        if (x != mvLastX || y != mvLastY || handle != mvLastCursorId || visible != mvLastVisible
            || mvSendPositionRequested) {
            // A hidden pointer goes out with a default-constructed cursor. For a visible one
            // readPointer has already made sure that the cache holds the handle.
            EDSCursor cursor;
            if (visible)
                cursor = mvCursorCache.value(uint(handle));
            // The stored position is the mapped one, the comparison above uses the read one.
            const QPoint mapped = mapPosition(QPoint(x, y));
            emit sgMouseChanged(mapped.x(), mapped.y(), cursor);
            mvLastCursorId = handle;
            mvLastVisible = visible;
            mvLastX = mapped.x();
            mvLastY = mapped.y();
        }
        mvSendPositionRequested = false;
        return;
    }
    // Not on the input desktop, or the frames carry the pointer: hidden at (0, 0), once.
    if (mvLastX != 0 || mvLastY != 0 || mvLastCursorId != 0 || mvSendPositionRequested) {
        emitResetPosition();
        mvLastX = 0;
        mvLastY = 0;
        mvLastCursorId = 0;
        mvLastVisible = false;
    }
    mvSendPositionRequested = false;
}

bool UPMouseGrabberWorker::readPointer(int& x, int& y, int& handle)
{
    if (!mvDesktop->mfGetCursorPosition(&x, &y, &handle))
        return false;
    // Handle 0 means no visible pointer: the position is still valid and there is no shape to
    // read.
    if (handle == 0 || mvCursorCache.contains(uint(handle)))
        return true;
    EDSCursor cursor;
    // A shape that cannot be read is neither cached nor reported; the next poll reads it again.
    if (!mvDesktop->mfGetCursor(handle, &cursor))
        return false;
    mvCursorCache.insert(uint(handle), scaledCursor(cursor));
    return true;
}

EDSCursor UPMouseGrabberWorker::scaledCursor(const EDSCursor& cursor) const
{
    // Works on a copy. Sizes and hot spot are scaled by the same factors and truncated, so the hot
    // spot stays on the same part of the shape: at 0.5 a 32 x 32 image becomes 16 x 16 and a hot
    // spot of 7 becomes 3.
    EDSCursor out(cursor);
    const auto scale = [this](const QImage& image) {
        return image.scaled(int(float(image.width()) * mvScaleX), int(float(image.height()) * mvScaleY),
                            Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    // The format is set after scaling because smooth scaling may return an image in another one.
    if (!out.mvAndMask.isNull())
        out.mvAndMask = scale(out.mvAndMask).convertToFormat(QImage::Format_RGB888);
    if (!out.mvXorImage.isNull())
        out.mvXorImage = scale(out.mvXorImage).convertToFormat(QImage::Format_RGB888);
    if (!out.mvColorImage.isNull()) {
        // Only an image with real alpha content is scaled as it is. Otherwise the alpha is dropped
        // first, since smooth scaling with premultiplied zero alpha could wipe out the colours,
        // and it is put back as 0 afterwards.
        if (out.mvColorImage.depth() == 32 && hasAlphaContent(out.mvColorImage)) {
            out.mvColorImage = scale(out.mvColorImage);
        } else {
            QImage colour = scale(out.mvColorImage.convertToFormat(QImage::Format_RGB888))
                                .convertToFormat(QImage::Format_ARGB32);
            setAlphaChannel(colour, 0);
            out.mvColorImage = colour;
        }
    }
    out.mvHotSpotX = int(float(cursor.mvHotSpotX) * mvScaleX);
    out.mvHotSpotY = int(float(cursor.mvHotSpotY) * mvScaleY);
    return out;
}

void UPMouseGrabberWorker::emitResetPosition()
{
    if (const std::optional<QPoint> p = resetPosition())
        emit sgMouseChanged(p->x(), p->y(), EDSCursor());
}

void UPMouseGrabberWorker::setContentSource(QString sourceInfo)
{
    // Text that is not a JSON object yields an empty map, so the mode and the window id stay as
    // they were.
    const QVariantMap map = QJsonDocument::fromJson(sourceInfo.toUtf8()).object().toVariantMap();
    if (!map.contains(QStringLiteral("sourceType")))
        return;
    if (map.value(QStringLiteral("sourceType")).toString() == QLatin1String("Window")) {
        LOL_DEBUG << "[UPMouseGrabberWorker::setContentSource] content window source selected";
        mvMappingMode = 1;
        mvWindowSourceId = map.value(QStringLiteral("sourceID")).toLongLong();
    } else {
        LOL_DEBUG << "[UPMouseGrabberWorker::setContentSource] desktop source selected";
        mvMappingMode = 0;
    }
}

void UPMouseGrabberWorker::setContentSourceParam(QString param)
{
    const QJsonObject object = QJsonDocument::fromJson(param.toUtf8()).object();
    const QJsonObject coordinate = object.value(QStringLiteral("coordinate")).toObject();
    // Missing objects or keys become 0. With an empty rectangle resetPosition returns nothing in
    // the modes other than 0.
    mvResetSourceRect = {intOf(coordinate, "x"), intOf(coordinate, "y"), intOf(coordinate, "width"),
                         intOf(coordinate, "height")};
    mvPositionMapper.sourceRect = inclusive(mvResetSourceRect);
    const QJsonObject rect = object.value(QStringLiteral("rect")).toObject();
    mvResetTargetRect = {intOf(rect, "x"), intOf(rect, "y"), intOf(rect, "width"), intOf(rect, "height")};
    mvPositionMapper.placementRect = inclusive(mvResetTargetRect);
    const QJsonObject size = object.value(QStringLiteral("size")).toObject();
    mvPositionMapper.pictureRect = QRect(QPoint(0, 0), QPoint(intOf(size, "width") - 1, intOf(size, "height") - 1));
    // Read through a variant, so an id given as a string of digits works as well as a number; a
    // missing id sets 0. The mapping mode below, by contrast, is kept when its key is missing.
    mvWindowSourceId = object.toVariantMap().value(QStringLiteral("id")).toLongLong();
    if (object.contains(QStringLiteral("coordinateCalculateMode")))
        mvMappingMode = intOf(object, "coordinateCalculateMode");
}

void UPMouseGrabberWorker::setSourceScreenRect(content_source::Rect rect)
{
    mvPositionMapper.sourceRect = inclusive(rect);
}

void UPMouseGrabberWorker::setTargetScreenRect(content_source::Rect rect)
{
    const QRect r = inclusive(rect);
    // Overwrites the placement and picture rectangles that setContentSourceParam may have set, so
    // the later of the two calls wins. The reset rectangles are not touched.
    mvPositionMapper.targetRect = r;
    mvPositionMapper.placementRect = r;
    mvPositionMapper.pictureRect = r;
}

void UPMouseGrabberWorker::setTransformation(int aX, int aY, float aScaleFactorX, float aScaleFactorY)
{
    if (aX == mvOffsetX && aY == mvOffsetY && aScaleFactorX == mvScaleX && aScaleFactorY == mvScaleY)
        return;
    if (aScaleFactorX != mvScaleX) {
        LOL_DEBUG << "Clearing mouse cursor cache due to changed scale factor.";
        mvCursorCache.clear();
        mvLastCursorId = -1;
        emit sgResetMouseCursors();
    }
    mvOffsetX = aX;
    mvOffsetY = aY;
    mvScaleX = aScaleFactorX;
    mvScaleY = aScaleFactorY;
    sendMousePosition();
}

void UPMouseGrabberWorker::sendMousePosition()
{
    // Makes the next successful poll send a report even if the pointer has not moved.
    mvSendPositionRequested = true;
}

std::optional<QPoint> UPMouseGrabberWorker::resetPosition() const
{
    // In mode 0 only the offset and scale count: an offset of 100 at scale 0.5 puts the point at
    // -50.
    if (mvMappingMode == 0)
        return QPoint(int(float(0 - mvOffsetX) * mvScaleX), int(float(0 - mvOffsetY) * mvScaleY));
    const content_source::Rect& s = mvResetSourceRect;
    const content_source::Rect& t = mvResetTargetRect;
    // A source size of 0 would divide by zero below and give clamp a lower bound above its upper
    // one.
    if (s.width == 0 || s.height == 0 || t.width == 0 || t.height == 0)
        return std::nullopt;
    // The point is moved to the nearest one inside the source, then carried over in proportion.
    // With source x = -100, width 200 and target x = 20, width 400, x stays 0 and is halfway: 0.5
    // * 400 + 20 = 220. An offset of 20 leaves 200, and mode 1 at scale 0.5 makes that 100.
    const int x = std::clamp(0, s.x, s.x + s.width - 1);
    const int y = std::clamp(0, s.y, s.y + s.height - 1);
    int rx = int(float(x - s.x) / float(s.width) * float(t.width) + float(t.x)) - mvOffsetX;
    int ry = int(float(y - s.y) / float(s.height) * float(t.height) + float(t.y)) - mvOffsetY;
    if (mvMappingMode == 1) {
        rx = int(float(rx) * mvScaleX);
        ry = int(float(ry) * mvScaleY);
    }
    return QPoint(rx, ry);
}
