#pragma once

#include "upserver/pipeline/UPThumbnailPictureStore.h"
#include "upserver/streaming/UPScreenGrabber.h"

#include <QByteArray>
#include <QImage>
#include <QSize>

// Still thumbnails of the screen while a moderator asks for them: a capturing element (1 frame per
// second), a thread change and an end element that hands each picture back here. One capture
// request per interval; per interval the latest picture is scaled, encoded and emitted (again, when
// no new picture came). Lives on its grabber thread; storePicture comes from the thread-change
// element's thread, hence the picture lock.
class UPThumbnailGrabber : public UPScreenGrabber, public UPThumbnailPictureStore {
    Q_OBJECT
public:
    // The largest thumbnail a Base Unit may ask for (a 4K frame).
    static constexpr int kMaximumThumbnailWidth = 3840;
    static constexpr int kMaximumThumbnailHeight = 2160;

    UPThumbnailGrabber(EDSTimestampProxy* timestampProxy, bool isButtonConnection);
    ~UPThumbnailGrabber() override;

    void setThumbnailType(int type);
    void updateThumbnailResolution(int width, int height);
    void updateThumbnailTimeInterval(uint milliseconds);
    // Copies the record and applies it to the capturing element; does not touch the timers.
    void setParameters(const UPScreenGrabberParameters& parameters);
    void storePicture(const QImage& picture) override;
    void startElements() override;

    int thumbnailType() const { return mvThumbnailType; }
    QSize thumbnailSize() const { return QSize(mvThumbnailWidth, mvThumbnailHeight); }
    int timeInterval() const { return mvTimeInterval; }

signals:
    void sgSendThumbnail(QByteArray image, QSize size, int thumbnailType);

public slots:
    void onSendThumbnail();

protected:
    void createElements() override;
    void tick() override;

private:
    QTimer* mvSendTimer;
    int mvThumbnailType = 2;
    int mvTimeInterval = 1000;
    bool mvImageReady = false;
    int mvThumbnailWidth = 320;
    int mvThumbnailHeight = 180;
    QImage mvImage;
};
