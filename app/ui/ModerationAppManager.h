#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <string>
#include <vector>

class ClientCore;
class ColorImageProvider;
class QQmlEngine;
namespace unifiedprotocol {
struct SourcesNotificationParams;
}

// The moderation view model between the Base Unit's moderation reports and the moderation window
// ("moderationAppManager" in QML). This is the part the client core drives: the source list, the
// per-display lists and layouts, the display count and room name of the window's root context, the
// thumbnail announcements and the images for the local REST interface. The moderator's gestures and
// the thumbnail registration rates grow here with the window. GUI thread only.
class ModerationAppManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString close READ close WRITE setClose)
public:
    ModerationAppManager(ClientCore* core, QQmlEngine* engine, QObject* parent = nullptr);
    ~ModerationAppManager() override;

    void setImageProvider(ColorImageProvider* provider) { m_imageProvider = provider; }

    void mpUpdateSourceList(const std::vector<unifiedprotocol::SourcesNotificationParams>& sources);
    // "displayCount": "one" for 1, "two" for 2, "zero" otherwise.
    void mpSetScreen(int numberOfDisplays);
    // Screen 0: (0, 0, 0); otherwise the aspect with the longer side 1.
    void mpSetDisplayResolution(unsigned width, unsigned height, int screenNo);
    void mpSetDisplayId(const QByteArray& displayId, int screenNo);
    void mpUpdateSourcesOnDisplay(const QList<QByteArray>& ids, int screenNo);
    void mpUpdateDisplayLayout(unsigned width, unsigned height, int screenNo, const QList<QRectF>& rectangles);
    void mpShowWallpaper(int displayId, int showStatus);
    void mpSetMeetingRoomName(const QString& name);
    QString mfGetErrorMessage(int code) const;

    int findSourceIndex(const QByteArray& id) const { return m_sourceList.indexOf(id); }
    int findSourceIndexOnDisplayOne(const QByteArray& id) const { return m_displaySources[0].indexOf(id); }
    int findSourceIndexOnDisplayTwo(const QByteArray& id) const { return m_displaySources[1].indexOf(id); }
    void mpNotifyThumbnailReady(int sourceType, int thumbnailId, int order);

    QPixmap mfGetThumbnailByIndex(int position) const;
    QImage mfGetWallpaperImage() const;
    void mpReset();

    const QList<QByteArray>& sourceList() const { return m_sourceList; }
    QByteArray displayId(int screenNo) const;

    QString close() const { return QString(); }
    void setClose(const QString&);

signals:
    void signalNewThumbnailReady(int sourceType, int thumbnailId, int order);
    void signalUpdateDisplayOneLayout(float displayOneSourceX, float displayOneSourceY, float displayOneSourceWidth,
                                      float displayOneSourceHeight, int displayOneSourceId);
    void signalUpdateDisplayTwoLayout(float displayTwoSourceX, float displayTwoSourceY, float displayTwoSourceWidth,
                                      float displayTwoSourceHeight, int displayTwoSourceId);
    void signalDisplayResolutionUpdate(float displayWidth, float displayHeight, int screenNo);
    void signalClearThumbnails(int displayId);
    void signalClearSourceOnDisplay();
    void signalSourceOnDisplay(int sourceListIndex);
    void signalStartFadeAnimation(int displayId, int sourceId);
    void signalShowWallParer(int displayId, int showStatus);
    void signalUpdateWallpaper();
    void signalAddSource(QString sourceName);
    void signalRemoveSource(int sourceListIndex);
    void signalAddSourceToDisplay(int sourceIndex, int displayId, float defaultX, float defaultY, float defaultWidth,
                                  float defaultHeight);
    void signalRemoveSourceFromDisplay(int sourceIndex, int displayId);
    void signalSourceListRowCount(int rowCount);

private:
    ClientCore* m_core;
    QQmlEngine* m_engine;
    ColorImageProvider* m_imageProvider = nullptr;
    QMap<int, QString> m_errorTexts;
    QList<QByteArray> m_sourceList;
    QList<QByteArray> m_displaySources[2];
    QByteArray m_displayIds[2];
    QMap<QByteArray, QByteArray> m_sourceNames;
};
