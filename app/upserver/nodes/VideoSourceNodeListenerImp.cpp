/*
 * Turns the callbacks of a source node into Qt signals. Frame rectangles and source events become
 * compact JSON texts on one signal, the pointer answer goes out as a plain bool on another. Frame
 * texts nest their values under "param", while source events carry theirs at the top level.
 * Nothing is stored between calls, so no lock is taken here.
 */
#include "upserver/nodes/VideoSourceNodeListenerImp.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace upserver {

namespace {

QJsonObject toJson(const content_source::Rect& r)
{
    return QJsonObject{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}};
}

QString compact(const QJsonObject& object)
{
    return QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

} // namespace

// A source type of 1 gives the calculate mode 0, and whatever else comes in gives 2, so a window
// (2) is sent as 2.
void VideoSourceNodeListenerImp::onFrameUpdated(const content_source::Rect& coordinate,
                                                const content_source::Rect& content, int coordinateMode)
{
    const QJsonObject param{{"coordinate", toJson(coordinate)},
                            {"rect", toJson(content)},
                            {"coordinateCalculateMode", coordinateMode == 1 ? 0 : 2}};
    emit sgContentSourceEventNotify(compact(QJsonObject{{"type", "onFrameUpdated"}, {"param", param}}));
}

void VideoSourceNodeListenerImp::onDataContainsCursor(bool contains)
{
    emit sgDataContainsCursor(contains);
}

// Shared by the three source callbacks, which differ only in the event name. The null source (4)
// and other types end here without a signal, so the Desktop/Window choice below has just two
// cases.
void VideoSourceNodeListenerImp::sourceEvent(const char* type, int sourceType, int64_t sourceId)
{
    if (sourceType != 1 && sourceType != 2)
        return;
    // The id travels as text because many JSON readers hold numbers as doubles, which are exact
    // only up to 2^53, while the id has 64 bits.
    emit sgContentSourceEventNotify(compact(QJsonObject{{"type", type},
                                                        {"SourceType", sourceType == 1 ? "Desktop" : "Window"},
                                                        {"SourceID", QString::number(sourceId)}}));
}

void VideoSourceNodeListenerImp::onSourceLost(int sourceType, int64_t sourceId)
{
    sourceEvent("onSourceLost", sourceType, sourceId);
}

void VideoSourceNodeListenerImp::onSourceNotCapturable(int sourceType, int64_t sourceId)
{
    sourceEvent("onSourceNotCapturable", sourceType, sourceId);
}

void VideoSourceNodeListenerImp::onSourceMinimized(int sourceType, int64_t sourceId)
{
    sourceEvent("onSourceMinimized", sourceType, sourceId);
}

} // namespace upserver
