#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QRectF>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>
#include <string>
#include <vector>

class ClientCore;
class ColorImageProvider;
class QQmlEngine;
class QWindow;
namespace unifiedprotocol {
struct SourcesNotificationParams;
struct AddSourceToDisplayParams;
struct RemoveSourceFromDisplayParams;
struct RegisterSourcesForThumbnailsParams;
struct ThumbnailRegistrationParams;
} // namespace unifiedprotocol

// The moderation view model between the Base Unit's moderation reports and the moderation window
// ("moderationAppManager" in QML): the source grid (newest first) with its visible window, the
// sources on display one and two with their layouts, the display count and room name of the window's
// root context, and the thumbnail registrations (every 2 s for sources in view, every 10 s for the
// others). The window's gestures come in as slots and go out as moderation requests. Positions and
// display numbers outside the lists (from the window or the local REST interface) are ignored.
// GUI thread only, no lock.
class ModerationAppManager : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString close READ close WRITE setClose)
public:
    // Where the model's requests go (the client core, or a recording test double).
    struct Requests {
        std::function<void(const unifiedprotocol::AddSourceToDisplayParams&)> addSourceToDisplay;
        std::function<void(const unifiedprotocol::RemoveSourceFromDisplayParams&)> removeSourceFromDisplay;
        std::function<void(const unifiedprotocol::RegisterSourcesForThumbnailsParams&)> registerForThumbnails;
        std::function<void()> stopModeration;
    };
    // One grid entry for the core: position, name, "visible" (on a display) or "sharing".
    struct SourceRecord {
        int index = 0;
        QByteArray name;
        QByteArray state;
    };

    // Requests to the client core (defined with the core).
    ModerationAppManager(ClientCore* core, QQmlEngine* engine, QObject* parent = nullptr);
    ModerationAppManager(Requests requests, QQmlEngine* engine, QObject* parent = nullptr);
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
    QList<SourceRecord> mfGetUpdatedSourcesList() const;

    const QList<QByteArray>& sourceList() const { return m_sourceList; }
    QByteArray displayId(int screenNo) const;
    const QList<QByteArray>& displaySources(int screenNo) const;
    int visibleCount() const { return m_visibleCount; }
    int firstVisibleIndex() const { return m_firstVisibleIndex; }
    QSize thumbnailSize() const { return QSize(int(m_thumbnailWidth), int(m_thumbnailHeight)); }

    QString close() const { return QString(); }
    // Writing `close` (the window does on closing) asks the core to stop moderation.
    void setClose(const QString&);
    // Closes the window when moderation has already stopped: its closing then asks for nothing.
    void closeWindow(QWindow* window);

public slots:
    void mpMoveSource(int FromScreen, int ToScreen, int sourceNo);
    void mpOnDoubleClick(int sourceNo, int displayNo);
    void mpSourceListIndexUpdated(int sourceIndex);
    void mpSourceListSizeUpdated(int sourceListRowCount);
    void mpRemoveSourceFromScreen(int displayId, int sourceId);
    void mpAddSourceToScreen(int displayId, int sourceId);
    void mpUpdateDisplayResolution(int width, int height);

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
    void signalSetMacClientFlags();

private:
    using Registration = std::vector<unifiedprotocol::ThumbnailRegistrationParams>;
    static void append(Registration& registration, const QByteArray& id, int interval, unsigned width = 320,
                       unsigned height = 180);
    void send(const Registration& registration);
    bool inView(int position) const;
    bool onDisplay(const QByteArray& id) const;
    // Id at position p of display d (1 or 2); empty when either is out of range.
    QByteArray tileId(int d, int p) const;
    void addSource(const QByteArray& id, const QByteArray& name, Registration& registration);
    void removeSource(const QByteArray& id);

    Requests m_requests;
    QQmlEngine* m_engine;
    ColorImageProvider* m_imageProvider = nullptr;
    QMap<int, QString> m_errorTexts;
    QList<QByteArray> m_sourceList;
    QList<QByteArray> m_displaySources[2];
    QByteArray m_displayIds[2];
    QMap<QByteArray, QByteArray> m_sourceNames;
    QByteArray m_firstVisibleSource;
    QByteArray m_lastVisibleSource;
    int m_visibleCount = 4;
    int m_firstVisibleIndex = -1;
    unsigned m_thumbnailWidth = 869;
    unsigned m_thumbnailHeight = 483;
    QSet<QByteArray> m_disconnectedSources;
    bool m_closingWindow = false;
};
