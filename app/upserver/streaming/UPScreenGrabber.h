#pragma once

#include "upserver/pipeline/UPPipeline.h"
#include "upserver/streaming/CaptureElementFactory.h"
#include "upserver/streaming/ContentLayout.h"
#include "upserver/streaming/UPContentSourceListener.h"
#include "upserver/streaming/UPScreenGrabberParameters.h"

#include <QList>
#include <QRect>
#include <QString>

#include <atomic>

class EDSScreenGrabberImage;
class EDSTimestampProxy;
class QTimer;
class UPCapturingElementBase;
class UPScreenGrabberData;

// The screen pipeline: capturing element -> thread change -> scaling -> H.264 encoding -> video
// output -> (connection monitor) -> end. Keeps the data-item pool and two image lists, feeds free
// items on a 10 ms tick, applies the session's parameters, waits at stop for items in use and
// dumps its statistics every 20 s. Lives on the grabber thread; every operation runs there.
class UPScreenGrabber : public UPPipeline, public upserver::UPContentSourceListener {
    Q_OBJECT
public:
    static constexpr int kImageListLimit = 20;
    static constexpr int kTickMs = 10;
    static constexpr int kTickBudgetMs = 50;
    static constexpr int kStatsMs = 20000;
    static constexpr int kStopWaitMs = 5000;

    UPScreenGrabber(EDSTimestampProxy* timestampProxy, bool isButtonConnection, const QString& ownerName,
                    upserver::grabber_factory::CaptureElementMaker captureElementMaker = {});
    ~UPScreenGrabber() override;

    void setScreenGrabberParameters(const UPScreenGrabberParameters& parameters);
    const UPScreenGrabberParameters& parameters() const { return mvParameters; }
    void setContentSource(const QString& sourceInfo);
    void setContentSource2(const QString& sourceInfo);
    void setLayout(const upserver::ContentLayout& first, const upserver::ContentLayout& second);
    void setSecondContentCrop(const QRect& cropRect);
    void enableContentMixer(bool enable) { mvContentMixer = enable; }
    void backupComposition();
    void applyCaptureParameters();
    void startElements() override;
    void dumpStatistics();

    void onContentSourceEvent(QString event) override;

    const QString& ownerName() const { return mvOwnerName; }
    int frameCounter() const { return mvFrameCounter; }
    int imageCount() const { return mvImages.size(); }
    int tempImageCount() const { return mvTempImages.size(); }
    UPCapturingElementBase* capturingElement() const;

signals:
    void sgContentSourceEventNotify(QString event);
    void sgDataContainsCursor(bool value);
    // The data connection's reports (UPOutputElement::LinkEvent).
    void sgLinkEvent(int event);

protected slots:
    void onTickTimeout();
    void onStatsTimeout();

protected:
    EDSScreenGrabberDataBase* createData(EDSTimestampProvider* timestampProvider) override;
    void createElements() override;
    void destroyElements() override;
    // One tick's feeding; the thumbnail grabber replaces it with its own pace.
    virtual void tick();

    UPCapturingElementBase* createCaptureElement(float loadFactor);
    // A free item with both pictures attached, referenced under the owner name; null when the pool
    // or the image lists are exhausted.
    UPScreenGrabberData* getFreeData();
    // Fills an item for the chain and pushes it into the capturing element.
    void feed(UPScreenGrabberData* item, UPCapturingElementBase* capturing);
    template <class T> T* findElement(const QString& name) const { return dynamic_cast<T*>(element(name)); }

    UPScreenGrabberParameters mvParameters;
    QTimer* mvTickTimer;
    QTimer* mvStatsTimer;

private:
    EDSScreenGrabberImage* getFreeImage(QList<EDSScreenGrabberImage*>& list, std::atomic<int>& counter);
    void releaseImages(QList<EDSScreenGrabberImage*>& list);

    int mvFrameCounter = 0;
    QString mvOwnerName;
    QList<EDSScreenGrabberImage*> mvImages;     // each holds one unnamed reference
    QList<EDSScreenGrabberImage*> mvTempImages; // same
    bool mvContentMixer = false;
    upserver::grabber_factory::CaptureElementMaker mvCaptureElementMaker;
};
