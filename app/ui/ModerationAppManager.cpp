/*
 * Keeps the list of shared sources, newest first, and what two displays show of them, and turns
 * changes into signals for the view and requests to the other side. Calls that add, move or remove
 * a source on a display just send a request; the display lists follow when
 * mpUpdateSourcesOnDisplay reports the result. A position in m_sourceList is also the source's
 * position among the image provider's thumbnails and in the signals, so these must change in step.
 * Thumbnail registrations use an interval of 2000 for sources coming into the grid's visible
 * window and 10000 for those leaving it.
 */
#include "ui/ModerationAppManager.h"

#include "ui/ColorImageProvider.h"

#include <lol/lol.h>
#include <lol/QtStream.h>
#include <unifiedprotocol/ModerationTypes.h>

#include <QQmlContext>
#include <QQmlEngine>
#include <QWindow>

namespace {

// Start rectangle of the n-th source of a display (fractions of the display).
const QRectF kDefaultRectangles[4] = {{0, 0, 1, 1}, {0.5, 0.25, 0.5, 0.5}, {0.25, 0.5, 0.5, 0.5}, {0.5, 0.5, 0.5, 0.5}};

} // namespace

ModerationAppManager::ModerationAppManager(Requests requests, QQmlEngine* engine, QObject* parent)
    : QObject(parent), m_requests(std::move(requests)), m_engine(engine)
{
    m_errorTexts.insert(6003, tr("Cannot start moderation,Moderator already exists"));
    m_errorTexts.insert(6005, tr("Moderation not supported"));
}

ModerationAppManager::~ModerationAppManager() = default;

// Does not look for an earlier entry of the same id, so one registration can hold a source twice
// with different intervals, in the order of the calls.
void ModerationAppManager::append(Registration& registration, const QByteArray& id, int interval, unsigned width,
                                  unsigned height)
{
    unifiedprotocol::ThumbnailRegistrationParams entry;
    entry.moderationSourceID = id.toStdString();
    entry.horResolution = int32_t(width);
    entry.verResolution = int32_t(height);
    entry.timeInterval = interval;
    registration.push_back(entry);
}

// Callers may pass an empty registration, as a batch of plain removals does; nothing is sent then.
void ModerationAppManager::send(const Registration& registration)
{
    if (registration.empty() || !m_requests.registerForThumbnails)
        return;
    unifiedprotocol::RegisterSourcesForThumbnailsParams request;
    request.sources = registration;
    m_requests.registerForThumbnails(request);
}

// The window is half open: with m_firstVisibleIndex 4 and m_visibleCount 4, positions 4 to 7 are
// in view and 8 is not. Position -1, indexOf's answer for an unknown source, is out of view, as is
// any position while m_firstVisibleIndex is -1.
bool ModerationAppManager::inView(int position) const
{
    return m_firstVisibleIndex >= 0 && position >= m_firstVisibleIndex &&
           position < m_firstVisibleIndex + m_visibleCount;
}

bool ModerationAppManager::onDisplay(const QByteArray& id) const
{
    return m_displaySources[0].contains(id) || m_displaySources[1].contains(id);
}

// Gives an empty id for a display other than 1 or 2 and for a position outside its list. Callers
// return on an empty id, and that check is also what keeps their later m_displayIds index in
// range.
QByteArray ModerationAppManager::tileId(int d, int p) const
{
    if (d != 1 && d != 2)
        return QByteArray();
    return m_displaySources[d - 1].value(p);
}

const QList<QByteArray>& ModerationAppManager::displaySources(int screenNo) const
{
    // The method returns a reference, so the empty answer needs a list that outlives the call.
    static const QList<QByteArray> none;
    return screenNo == 1 || screenNo == 2 ? m_displaySources[screenNo - 1] : none;
}

void ModerationAppManager::mpUpdateSourceList(const std::vector<unifiedprotocol::SourcesNotificationParams>& sources)
{
    // The whole batch fills one registration, sent after the loop, so ten new sources cost one
    // request and not ten.
    Registration registration;
    for (const auto& source : sources) {
        const QByteArray id = QByteArray::fromStdString(source.moderationSourceID);
        LOL_DEBUG << "ModerationAppManager::mpUpdateSourceList source name <" << source.name << "> action <"
                  << int(source.action) << "> moderation id <" << source.moderationSourceID << ">";
        if (source.action == unifiedprotocol::SA_SHARE)
            addSource(id, QByteArray::fromStdString(source.name), registration);
        else if (source.action == unifiedprotocol::SA_UNSHARE)
            removeSource(id);
        else if (source.action == unifiedprotocol::SA_DISCONNECT) {
            // A disconnected source keeps its place in the list and on the displays and is just
            // marked; addSource clears the mark when it is shared again. It can be on both
            // displays, so both are searched.
            const int one = m_displaySources[0].indexOf(id);
            if (one >= 0)
                emit signalStartFadeAnimation(1, one);
            const int two = m_displaySources[1].indexOf(id);
            if (two >= 0)
                emit signalStartFadeAnimation(2, two);
            m_disconnectedSources.insert(id);
        }
    }
    send(registration);
}

void ModerationAppManager::addSource(const QByteArray& id, const QByteArray& name, Registration& registration)
{
    // A source already listed is not inserted again: its thumbnails are registered afresh, and if
    // it was marked as disconnected, the fade signal goes out for its tiles once more.
    if (m_sourceList.contains(id)) {
        if (m_disconnectedSources.contains(id)) {
            LOL_DEBUG << "ModerationAppManager::mpUpdateSourceList";
            const int one = m_displaySources[0].indexOf(id);
            if (one >= 0)
                emit signalStartFadeAnimation(1, one);
            const int two = m_displaySources[1].indexOf(id);
            if (two >= 0)
                emit signalStartFadeAnimation(2, two);
            m_disconnectedSources.remove(id);
        }
        append(registration, id, 2000, m_thumbnailWidth, m_thumbnailHeight);
        return;
    }
    if (m_firstVisibleIndex < 0) {
        m_firstVisibleIndex = 0;
        m_firstVisibleSource = id;
        m_lastVisibleSource = id;
    }
    int interval = 10000;
    // The new source goes in at position 0, so it is in view when the window starts there. With
    // the grid scrolled on, it lands before the window and takes the slow rate.
    if (m_firstVisibleIndex == 0) {
        interval = 2000;
        m_firstVisibleSource = id;
    }
    // The size is read before the insertion, so four listed means this is the fifth and the grid
    // needs its second row. This must come before the push-out test below: with m_visibleCount
    // already 8 that test reads 4 >= 0 + 8 and slows nothing, while with 4 it would slow a source
    // that stays in view.
    if (m_sourceList.size() == 4 && m_visibleCount == 4) {
        emit signalSourceListRowCount(2);
        m_visibleCount = 8;
    }
    append(registration, id, interval, m_thumbnailWidth, m_thumbnailHeight);
    // The source that the insertion pushes out of the visible window drops to the slow rate.
    if (m_sourceList.size() >= m_firstVisibleIndex + m_visibleCount)
        append(registration, m_sourceList.at(m_firstVisibleIndex + m_visibleCount - 1), 10000, m_thumbnailWidth,
               m_thumbnailHeight);
    // With eight listed and a window of positions 0 to 7, the test above picked position 7, which
    // this insertion moves to 8. List, name and thumbnail change before the signal, so a receiver
    // asking by position finds the new order.
    m_sourceList.prepend(id);
    m_sourceNames.insert(id, name);
    if (m_imageProvider)
        m_imageProvider->prependThumbnail();
    emit signalAddSource(QString::fromUtf8(name));
}

void ModerationAppManager::removeSource(const QByteArray& id)
{
    const int k = m_sourceList.indexOf(id);
    if (k < 0)
        return;
    // Equal ends mean a window of one source or none. It is then closed, and inView answers false
    // until addSource or mpSourceListIndexUpdated opens a new one.
    if (m_firstVisibleSource == m_lastVisibleSource) {
        m_firstVisibleSource.clear();
        m_lastVisibleSource.clear();
        m_firstVisibleIndex = -1;
    } else if (id == m_lastVisibleSource) {
        // The neighbour is looked up while the source is still listed, since removeAt shifts the
        // positions after k. value() gives an empty id where there is no neighbour.
        m_lastVisibleSource = m_sourceList.value(k - 1);
    } else if (id == m_firstVisibleSource) {
        m_firstVisibleSource = m_sourceList.value(k + 1);
    }
    m_sourceList.removeAt(k);
    m_sourceNames.remove(id);
    // The reverse of the step in addSource, read after the removal: going from five sources to
    // four takes the second row away.
    if (m_sourceList.size() == 4 && m_visibleCount == 8) {
        emit signalSourceListRowCount(1);
        m_visibleCount = 4;
    }
    m_disconnectedSources.remove(id);
    if (m_imageProvider)
        m_imageProvider->removeThumbnail(k);
    emit signalRemoveSource(k);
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
    // The longer side becomes 1 and the other its fraction: 1920 x 1080 gives 1 and 0.5625, 1080 x
    // 1920 gives 0.5625 and 1. Without the casts the integer division would give 0.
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
    // The signal carries the position as it is at that moment. With A, B, C shown and just C in
    // ids, position 0 goes out twice: after removeAt the next tile has moved into i, so i must
    // stay.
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
        // Positions from 3 up share the fourth rectangle. It is a starting place;
        // mpUpdateDisplayLayout sends the fitted one.
        const QRectF r = kDefaultRectangles[qMin(i, 3)];
        emit signalAddSourceToDisplay(i, screenNo, float(r.x()), float(r.y()), float(r.width()), float(r.height()));
        const int g = m_sourceList.indexOf(ids.at(i));
        if (g >= 0)
            mpNotifyThumbnailReady(screenNo, i, g);
    }
    // Taken over after the loop, which tells new tiles from old ones by the previous list.
    current = ids;
    for (const QByteArray& id : current) {
        const int g = m_sourceList.indexOf(id);
        if (g >= 0)
            emit signalSourceOnDisplay(g);
    }
}

// Fits a tile of the display's own aspect into each rectangle, centred, and signals it in
// fractions of the display. For 1920 x 1080 and the rectangle 0.5, 0, 0.5, 1, A is 960 and B is
// 1080, so tileHeight becomes 540 and Y 270, and 0.5, 0.25, 0.5, 0.5 goes out.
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
        // With more than two rectangles the two rows change places: y 0 becomes H / 2 and y 0.5
        // becomes 0. Another y takes the row of the rectangle before it, or 0 for the first. Both
        // 0 and 0.5 are exact in binary, so == can be used on them.
        if (rectangles.size() <= 2)
            Y = float(r.y()) * H;
        else if (r.y() == 0)
            Y = H / 2;
        else if (r.y() == 0.5)
            Y = 0;
        else
            Y = previousY;
        // Kept before the centring below, so that a following rectangle takes over the row and not
        // this tile's offset.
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

// Forgets the sources and the window but keeps the display ids, the thumbnail size and the error
// texts. It emits no signal itself.
void ModerationAppManager::mpReset()
{
    m_sourceList.clear();
    m_displaySources[0].clear();
    m_displaySources[1].clear();
    m_sourceNames.clear();
    m_disconnectedSources.clear();
    m_firstVisibleSource.clear();
    m_lastVisibleSource.clear();
    m_visibleCount = 4;
    m_firstVisibleIndex = -1;
    if (m_imageProvider)
        m_imageProvider->clearThumbnails();
}

// The records follow m_sourceList, newest first, with the position as their number. A source on
// either display is "visible"; a disconnected one is still listed.
QList<ModerationAppManager::SourceRecord> ModerationAppManager::mfGetUpdatedSourcesList() const
{
    LOL_INFO << "ModerationAppManager::mfGetUpdatedSourcesList";
    QList<SourceRecord> records;
    for (int i = 0; i < m_sourceList.size(); ++i) {
        const QByteArray& id = m_sourceList.at(i);
        records << SourceRecord{i, m_sourceNames.value(id),
                                onDisplay(id) ? QByteArrayLiteral("visible") : QByteArrayLiteral("sharing")};
    }
    return records;
}

// A close that closeWindow started sends no stop request; the flag tells it from a close that came
// from elsewhere.
void ModerationAppManager::setClose(const QString&)
{
    if (m_requests.stopModeration && !m_closingWindow)
        m_requests.stopModeration();
}

void ModerationAppManager::closeWindow(QWindow* window)
{
    if (!window)
        return;
    // The flag covers just the time of the close() call, so a close delivered later would send the
    // stop request.
    m_closingWindow = true;
    window->close(); // delivers the close event, and so the window's closing, at once
    m_closingWindow = false;
}

void ModerationAppManager::mpSourceListSizeUpdated(int sourceListRowCount)
{
    // These sizes must agree with the ones addSource and removeSource switch between.
    m_visibleCount = sourceListRowCount == 1 ? 4 : 8;
}

void ModerationAppManager::mpSourceListIndexUpdated(int sourceIndex)
{
    LOL_DEBUG << "ModerationgAppManager::mpSourceListIndexUpdated sourceIndex <" << sourceIndex << ">";
    if (sourceIndex < 0 || sourceIndex >= m_sourceList.size())
        return;
    // n is one past the last visible position: from index 2 with 4 visible and 5 listed it is 5,
    // so positions 2 to 4 are the window.
    const int n = qMin(sourceIndex + m_visibleCount, m_sourceList.size());
    if (m_sourceList.at(sourceIndex) == m_firstVisibleSource && m_sourceList.at(n - 1) == m_lastVisibleSource)
        return;
    Registration registration;
    // The old window drops to the slow rate...
    const int oldStart = qMax(0, m_sourceList.indexOf(m_firstVisibleSource));
    // An end that has left the list is replaced, the start by position 0 and the last by n, then
    // cut to the list's final position so the loop stays in range.
    int oldLast = m_sourceList.indexOf(m_lastVisibleSource);
    if (oldLast < 0)
        oldLast = n;
    oldLast = qMin(oldLast, m_sourceList.size() - 1);
    // Sources on a display are passed over in both loops and keep their rate. One that is in both
    // windows gets two entries, so this loop must run first for the fast entry to come last.
    for (int p = oldStart; p <= oldLast; ++p)
        if (!onDisplay(m_sourceList.at(p)))
            append(registration, m_sourceList.at(p), 10000);
    // ...and the new one comes to the fast rate.
    m_firstVisibleIndex = sourceIndex;
    m_firstVisibleSource = m_sourceList.at(sourceIndex);
    m_lastVisibleSource = m_sourceList.at(n - 1);
    for (int p = sourceIndex; p < n; ++p)
        if (!onDisplay(m_sourceList.at(p)))
            append(registration, m_sourceList.at(p), 2000);
    send(registration);
}

// sourceId is a position in m_sourceList. A display takes at most four sources and none twice;
// otherwise no request goes out.
void ModerationAppManager::mpAddSourceToScreen(int displayId, int sourceId)
{
    if ((displayId != 1 && displayId != 2) || sourceId < 0 || sourceId >= m_sourceList.size())
        return;
    const QByteArray id = m_sourceList.at(sourceId);
    const QList<QByteArray>& display = m_displaySources[displayId - 1];
    if (display.size() >= 4 || display.contains(id))
        return;
    LOL_DEBUG << "ModerationgAppManager::mpAddSourceToScreen <" << m_displayIds[displayId - 1] << "> <" << id << ">";
    unifiedprotocol::AddSourceToDisplayParams request;
    request.moderationSourceID = id.toStdString();
    request.displayID = m_displayIds[displayId - 1].toStdString();
    if (m_requests.addSourceToDisplay)
        m_requests.addSourceToDisplay(request);
}

// A move is a removal followed by an addition. When ToScreen is no display or already shows the
// source, the removal is all that is sent.
void ModerationAppManager::mpMoveSource(int FromScreen, int ToScreen, int sourceNo)
{
    const QByteArray id = tileId(FromScreen, sourceNo);
    if (id.isEmpty())
        return;
    unifiedprotocol::RemoveSourceFromDisplayParams removal;
    removal.moderationSourceID = id.toStdString();
    removal.displayID = m_displayIds[FromScreen - 1].toStdString();
    if (m_requests.removeSourceFromDisplay)
        m_requests.removeSourceFromDisplay(removal);
    if ((ToScreen != 1 && ToScreen != 2) || m_displaySources[ToScreen - 1].contains(id))
        return;
    unifiedprotocol::AddSourceToDisplayParams addition;
    addition.moderationSourceID = id.toStdString();
    addition.displayID = m_displayIds[ToScreen - 1].toStdString();
    if (m_requests.addSourceToDisplay)
        m_requests.addSourceToDisplay(addition);
}

void ModerationAppManager::mpRemoveSourceFromScreen(int displayId, int sourceId)
{
    const QByteArray id = tileId(displayId, sourceId);
    if (id.isEmpty())
        return;
    // Leaving the display: a source outside the grid's view drops to the slow rate.
    if (!inView(m_sourceList.indexOf(id)) && !m_displaySources[2 - displayId].contains(id)) {
        // Index 2 - displayId is the other display's list: display 1 gives index 1 and display 2
        // gives index 0. A source still shown there keeps its rate and does not get here.
        Registration registration;
        append(registration, id, 10000);
        send(registration);
    }
    LOL_DEBUG << "ModerationgAppManager::mpRemoveSourceFromScreen displayId <" << displayId
              << "> moderationSourceID <" << id << ">";
    unifiedprotocol::RemoveSourceFromDisplayParams request;
    request.moderationSourceID = id.toStdString();
    request.displayID = m_displayIds[displayId - 1].toStdString();
    if (m_requests.removeSourceFromDisplay)
        m_requests.removeSourceFromDisplay(request);
}

void ModerationAppManager::mpOnDoubleClick(int sourceNo, int displayNo)
{
    const QByteArray id = tileId(displayNo, sourceNo);
    if (id.isEmpty())
        return;
    LOL_DEBUG << "ModerationgAppManager::mpOnDoubleClick displayId <" << m_displayIds[displayNo - 1]
              << "> moderationSourceID <" << id << ">";
    unifiedprotocol::AddSourceToDisplayParams request;
    request.moderationSourceID = id.toStdString();
    request.displayID = m_displayIds[displayNo - 1].toStdString();
    // The source is on this display already; the repeated add request with this flag asks for it
    // to fill the display.
    request.fullscreen = true;
    if (m_requests.addSourceToDisplay)
        m_requests.addSourceToDisplay(request);
    // The full-screen source hides the others: those outside the grid's view drop to the slow rate.
    Registration registration;
    for (const QList<QByteArray>& display : m_displaySources)
        for (const QByteArray& other : display)
            if (other != id && !inView(m_sourceList.indexOf(other)))
                append(registration, other, 10000);
    send(registration);
}

void ModerationAppManager::mpUpdateDisplayResolution(int width, int height)
{
    if (width <= 0 || height <= 0)
        return; // no area laid out yet
    // A layout pass that leaves the size as it was stops here, or it would register the whole list
    // again.
    if (unsigned(width) == m_thumbnailWidth && unsigned(height) == m_thumbnailHeight)
        return;
    m_thumbnailWidth = unsigned(width);
    m_thumbnailHeight = unsigned(height);
    // If either side passes its limit, both take the fixed maximum: 3840 x 2160 is registered as
    // 2457 x 1296.
    if (float(width) > 2457.6f || height > 1296) {
        m_thumbnailWidth = 2457;
        m_thumbnailHeight = 1296;
    }
    Registration registration;
    for (const QByteArray& id : m_sourceList)
        append(registration, id, 2000, m_thumbnailWidth, m_thumbnailHeight);
    LOL_DEBUG << "ModerationgAppManager::mpUpdateDisplayResolution width <" << width << "> height <" << height
              << "> timeInterval <" << 2000 << ">";
    send(registration);
}
