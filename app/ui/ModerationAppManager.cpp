#include "ui/ModerationAppManager.h"

#include "ClientCore.h"
#include "ui/ColorImageProvider.h"

#include <lol/lol.h>
#include <lol/QtStream.h>
#include <unifiedprotocol/ModerationTypes.h>

#include <QQmlContext>
#include <QQmlEngine>

namespace {

// Start rectangle of the n-th source of a display (fractions of the display).
const QRectF kDefaultRectangles[4] = {{0, 0, 1, 1}, {0.5, 0.25, 0.5, 0.5}, {0.25, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}};

} // namespace

ModerationAppManager::ModerationAppManager(ClientCore* core, QQmlEngine* engine, QObject* parent)
    : QObject(parent), m_core(core), m_engine(engine)
{
    m_errorTexts.insert(6003, tr("Cannot start moderation,Moderator already exists"));
    m_errorTexts.insert(6005, tr("Moderation not supported"));
}

ModerationAppManager::~ModerationAppManager() = default;

void ModerationAppManager::mpUpdateSourceList(const std::vector<unifiedprotocol::SourcesNotificationParams>& sources)
{
    for (const auto& source : sources) {
        const QByteArray id = QByteArray::fromStdString(source.moderationSourceID);
        LOL_DEBUG << "ModerationAppManager::mpUpdateSourceList source name <" << source.name << "> action <"
                  << int(source.action) << "> moderation id <" << source.moderationSourceID << ">";
        if (source.action == unifiedprotocol::SA_SHARE && !m_sourceList.contains(id)) {
            m_sourceList.prepend(id);
            m_sourceNames.insert(id, QByteArray::fromStdString(source.name));
            if (m_imageProvider)
                m_imageProvider->prependThumbnail();
            emit signalAddSource(QString::fromStdString(source.name));
        } else if (source.action == unifiedprotocol::SA_UNSHARE && m_sourceList.contains(id)) {
            const int k = m_sourceList.indexOf(id);
            m_sourceList.removeAt(k);
            m_sourceNames.remove(id);
            if (m_imageProvider)
                m_imageProvider->removeThumbnail(k);
            emit signalRemoveSource(k);
        }
    }
}

void ModerationAppManager::mpSetScreen(int numberOfDisplays)
{
    LOL_DEBUG << "ModerationAppManager::mpSetScreen";
    const QString count = numberOfDisplays == 1   ? QStringLiteral("one")
                          : numberOfDisplays == 2 ? QStringLiteral("two")
                                                  : QStringLiteral("zero");
    if (m_engine)
        m_engine->rootContext()->setContextProperty(QStringLiteral("displayCount"), count);
}

void ModerationAppManager::mpSetDisplayResolution(unsigned width, unsigned height, int screenNo)
{
    if (screenNo == 0) {
        emit signalDisplayResolutionUpdate(0, 0, 0);
        return;
    }
    // A zero side gives no aspect to show; the window keeps a square instead of a division by zero.
    if (width == 0 || height == 0) {
        emit signalDisplayResolutionUpdate(1, 1, screenNo);
        return;
    }
    if (width > height)
        emit signalDisplayResolutionUpdate(1, float(height) / float(width), screenNo);
    else
        emit signalDisplayResolutionUpdate(float(width) / float(height), 1, screenNo);
}

void ModerationAppManager::mpSetDisplayId(const QByteArray& displayId, int screenNo)
{
    if (screenNo == 1 || screenNo == 2)
        m_displayIds[screenNo - 1] = displayId;
}

QByteArray ModerationAppManager::displayId(int screenNo) const
{
    return screenNo == 1 || screenNo == 2 ? m_displayIds[screenNo - 1] : QByteArray();
}

void ModerationAppManager::mpUpdateSourcesOnDisplay(const QList<QByteArray>& ids, int screenNo)
{
    if (screenNo != 1 && screenNo != 2)
        return;
    QList<QByteArray>& current = m_displaySources[screenNo - 1];
    for (int i = 0; i < current.size();) {
        if (ids.contains(current.at(i))) {
            ++i;
            continue;
        }
        emit signalRemoveSourceFromDisplay(i, screenNo);
        current.removeAt(i);
    }
    for (int i = 0; i < ids.size(); ++i) {
        if (current.contains(ids.at(i)))
            continue;
        const QRectF r = kDefaultRectangles[qMin(i, 3)];
        emit signalAddSourceToDisplay(i, screenNo, float(r.x()), float(r.y()), float(r.width()), float(r.height()));
        const int g = m_sourceList.indexOf(ids.at(i));
        if (g >= 0)
            mpNotifyThumbnailReady(screenNo, i, g);
    }
    current = ids;
    for (const QByteArray& id : current) {
        const int g = m_sourceList.indexOf(id);
        if (g >= 0)
            emit signalSourceOnDisplay(g);
    }
}

void ModerationAppManager::mpUpdateDisplayLayout(unsigned width, unsigned height, int screenNo,
                                                 const QList<QRectF>& rectangles)
{
    LOL_DEBUG << "ModerationAppManager::mpUpdateDisplayLayout";
    if (width == 0 || height == 0)
        return; // no aspect to keep
    const float W = float(width);
    const float H = float(height);
    const float ratio = W / H;
    float previousY = 0;
    for (int j = 0; j < rectangles.size(); ++j) {
        const QRectF& r = rectangles.at(j);
        float Y;
        if (rectangles.size() <= 2)
            Y = float(r.y()) * H;
        else if (r.y() == 0)
            Y = H / 2;
        else if (r.y() == 0.5)
            Y = 0;
        else
            Y = previousY;
        previousY = Y;
        const float A = W * float(r.width());
        const float B = H * float(r.height());
        float X = W * float(r.x());
        float tileWidth = A;
        float tileHeight = B;
        if (A > B) {
            tileWidth = ratio * B;
            X = X + A / 2 - tileWidth / 2;
        } else {
            tileHeight = A / ratio;
            Y = Y + B / 2 - tileHeight / 2;
        }
        if (screenNo == 1)
            emit signalUpdateDisplayOneLayout(X / W, Y / H, tileWidth / W, tileHeight / H, j);
        else if (screenNo == 2)
            emit signalUpdateDisplayTwoLayout(X / W, Y / H, tileWidth / W, tileHeight / H, j);
    }
}

void ModerationAppManager::mpShowWallpaper(int displayId, int showStatus)
{
    emit signalShowWallParer(displayId, showStatus);
}

void ModerationAppManager::mpSetMeetingRoomName(const QString& name)
{
    if (m_engine)
        m_engine->rootContext()->setContextProperty(QStringLiteral("meetingRoomName"), name);
}

QString ModerationAppManager::mfGetErrorMessage(int code) const
{
    return m_errorTexts.value(code, tr("Unexpected error while starting moderation"));
}

void ModerationAppManager::mpNotifyThumbnailReady(int sourceType, int thumbnailId, int order)
{
    if (sourceType >= 0 && sourceType <= 2)
        emit signalNewThumbnailReady(sourceType, thumbnailId, order);
}

QPixmap ModerationAppManager::mfGetThumbnailByIndex(int position) const
{
    return m_imageProvider ? m_imageProvider->thumbnailAt(position) : QPixmap();
}

QImage ModerationAppManager::mfGetWallpaperImage() const
{
    return m_imageProvider ? m_imageProvider->requestImage(QStringLiteral("WallPaper"), nullptr, QSize(-1, -1))
                           : QImage();
}

void ModerationAppManager::mpReset()
{
    m_sourceList.clear();
    m_displaySources[0].clear();
    m_displaySources[1].clear();
    m_sourceNames.clear();
    if (m_imageProvider)
        m_imageProvider->clearThumbnails();
}

void ModerationAppManager::setClose(const QString&)
{
    if (m_core)
        m_core->mpStopModeration();
}
