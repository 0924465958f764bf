#pragma once

#include "upserver/streaming/MousePositionMapper.h"

#include "content_source/ContentSourceTypes.h"
#include "eds/EDSCursor.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class QTimer;
namespace edscommon {
class Desktop;
}

// Lives in the "UPMouseGrabber" thread: keeps the mapping of pointer positions onto the streamed
// picture and polls the pointer every 30 ms while started, through its own desktop object
// (edscommon::desktopinterface::createDesktop). Each cursor shape is read and scaled once per handle
// and scale factor and kept in a cache. All state is touched on that thread only, except
// cursorNeeded, which the session writes.
class UPMouseGrabberWorker : public QObject {
    Q_OBJECT
public:
    static constexpr int kPollMs = 30;

    UPMouseGrabberWorker();
    // Reports the pointer once more as hidden at (0, 0), on the worker's thread.
    ~UPMouseGrabberWorker() override;

    // The position as the Base Unit sees it.
    QPoint mapPosition(QPoint position) const { return mvPositionMapper.map(position); }
    // Where the pointer-reset point (0, 0) lands; nothing when the mode's rectangles are empty.
    std::optional<QPoint> resetPosition() const;

    int mappingMode() const { return mvMappingMode; }
    qint64 windowSourceId() const { return mvWindowSourceId; }
    bool sendPositionRequested() const { return mvSendPositionRequested; }
    int lastCursorId() const { return mvLastCursorId; }
    int cachedCursorCount() const { return mvCursorCache.size(); }
    const MousePositionMapper& positionMapper() const { return mvPositionMapper; }

    // True while the captured frames do not contain the pointer (it is then sent as messages).
    std::atomic<bool> cursorNeeded{true};

public slots:
    void init();
    void start();
    void stop();
    void setContentSource(QString sourceInfo);
    void setContentSourceParam(QString param);
    void setSourceScreenRect(content_source::Rect rect);
    void setTargetScreenRect(content_source::Rect rect);
    void setTransformation(int aX, int aY, float aScaleFactorX, float aScaleFactorY);
    void sendMousePosition();

signals:
    void sgMouseChanged(int aPosX, int aPosY, EDSCursor acCursor);
    void sgResetMouseCursors();

private slots:
    void onTimeout();

private:
    // Position and shape handle; a new visible shape is read, scaled and cached. False when either
    // read fails (the poll is then skipped and tried again next time).
    bool readPointer(int& x, int& y, int& handle);
    EDSCursor scaledCursor(const EDSCursor& cursor) const;
    void emitResetPosition();

    edscommon::Desktop* mvDesktop = nullptr; // child of the worker, made by init
    MousePositionMapper mvPositionMapper;
    QTimer* mvTimer = nullptr;
    bool mvSendPositionRequested = false;
    QMap<uint, EDSCursor> mvCursorCache;
    int mvOffsetX = 0;
    int mvOffsetY = 0;
    float mvScaleX = 1.0f;
    float mvScaleY = 1.0f;
    int mvLastCursorId = -1;
    bool mvLastVisible = false;
    int mvLastX = -1;
    int mvLastY = -1;
    int mvMappingMode = 0;
    qint64 mvWindowSourceId = 0;
    content_source::Rect mvResetSourceRect;
    content_source::Rect mvResetTargetRect;
};

Q_DECLARE_METATYPE(content_source::Rect)
