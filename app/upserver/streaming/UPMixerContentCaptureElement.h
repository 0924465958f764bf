#pragma once

#include "upserver/pipeline/UPCapturingElementBase.h"
#include "upserver/streaming/CaptureSourceServices.h"
#include "upserver/streaming/ContentLayout.h"

#include "content_source/IContentSource.h"
#include "eds/EDSScreenGrabberDataWrapper.h"

#include <QRect>
#include <QSemaphore>
#include <QString>

#include <atomic>
#include <chrono>
#include <deque>
#include <memory>
#include <mutex>

class EDSTimestampProvider;
class UPScreenGrabberData;

namespace content_source {
class Frame;
}

namespace upserver {

class UPContentSourceListener;

// The capturing element of a session with two contents: two capture sources (desktop, window or
// null) composed side by side (or overlapping) into one picture by two layouts, at most one picture
// per frame interval. Frames are composed on whichever source's capture thread delivered them.
// Locks: mvSourcesMutex (sources, layouts, output size, composition; taken without waiting by frame
// events) before mvFreeDatasMutex (free list); mvStatsMutex guards the statistics and the crop.
class UPMixerContentCaptureElement : public UPCapturingElementBase {
public:
    using Clock = std::chrono::steady_clock;

    UPMixerContentCaptureElement(EDSTimestampProvider* timestampProvider, UPContentSourceListener* listener,
                                 CaptureSourceServices services = {});
    ~UPMixerContentCaptureElement() override;

    void setContentSource(const QString& sourceInfo);
    void setContentSource2(const QString& sourceInfo);
    // Fractions outside [0, 1] are refused (the layouts stay); rectangles are clipped to the output.
    void setLayout(const ContentLayout& first, const ContentLayout& second);
    void setSecondContentCrop(const QRect& crop);

    void mpSetEnabled(bool enabled) override;
    void mpPushData(EDSScreenGrabberDataBase* item) override;
    EDSScreenGrabberDataBase* mpGetFreeData() override;
    void mpSetCaptureProperties(const QRect& rectangle, bool layered, int value, int screenId, int method) override;
    void mpSetMaximumFramesPerSecond(int fps) override;
    void startCapture();
    void stopCapture() override;

    // A source's frame event (its capture thread); `index` 1 or 2 names the source.
    void onFrameUpdated(int index, content_source::IContentSource* source,
                        content_source::IContentSource::RenderResult result);
    void onSourceLost(int index, content_source::IContentSource* source);
    void onSourceMinimized(int index, content_source::IContentSource* source);

    // The pixel rectangle of a layout in a width x height output (inclusive corners), clipped to it.
    static QRect layoutRect(const ContentLayout& layout, int width, int height);
    static bool isValidLayout(const ContentLayout& layout);
    // The pause (ms) after a window source's frame whose net interval was `netInterval` ms.
    static int throttlePause(int64_t netInterval, int64_t frameInterval);

    QRect layoutRect1() const;
    QRect layoutRect2() const;
    int64_t frameInterval() const { return mvFrameInterval; }
    int source1Type();
    int source2Type();
    int64_t source2Id();
    int storedSource2Type() const { return mvSource2Type; }
    QRect secondContentCrop();
    int queuedFreeData();

private:
    class EventHandler;
    struct SourceDeleter {
        void operator()(content_source::IContentSource* source) const;
    };
    using SourcePtr = std::unique_ptr<content_source::IContentSource, SourceDeleter>;

    // All under mvSourcesMutex.
    void applySource(int index, int type, int64_t id);
    void configure(int index);
    void calculateLayouts();
    bool compose(int mode, UPScreenGrabberData* item, const content_source::Frame* first,
                 const content_source::Frame* second);
    bool containsCursor(const content_source::Frame* first);

    void drainFreeList();
    void account(int index, content_source::IContentSource* source);
    void throttle(int index, content_source::IContentSource* source);
    void printStatistics();
    void resetStatistics();
    void notify(const QString& event);
    static bool isNullSource(const content_source::IContentSource* source);
    static bool isRunning(const content_source::IContentSource* source);

    UPContentSourceListener* mvContentSourceListener; // not owned, may be null
    EDSTimestampProvider* mvEDSTimestampProvider;     // not owned
    CaptureSourceServices mvServices;
    SourcePtr mvSource1;
    SourcePtr mvSource2;
    std::shared_ptr<EventHandler> mvEventHandler1;
    std::shared_ptr<EventHandler> mvEventHandler2;
    ContentLayout mvLayout1{1, 0.0, 0.0, 2.0 / 3.0, 1.0};
    ContentLayout mvLayout2{0, 2.0 / 3.0, 0.0, 1.0 / 3.0, 1.0};
    QRect mvLayoutRect1{QPoint(0, 0), QPoint(1279, 1079)};
    QRect mvLayoutRect2{QPoint(1280, 0), QPoint(1919, 1079)};
    int mvOutputWidth = 1920; // under mvSourcesMutex
    int mvOutputHeight = 1080;
    std::deque<EDSScreenGrabberDataWrapper> mvFreeDatas;
    std::mutex mvFreeDatasMutex;
    mutable std::mutex mvSourcesMutex;
    QSemaphore mvFreeDataCount{0};
    const int64_t mvMaximumFrameInterval = 1000;
    std::atomic<int64_t> mvFrameInterval{33};
    int mvSource1Type = 4, mvSource2Type = 4;
    int64_t mvSource1Id = 0, mvSource2Id = 0;
    Clock::time_point mvLastMixTime; // under mvSourcesMutex
    std::atomic<bool> mvPaused{false};
    bool mvLastCopySucceeded = true; // under mvSourcesMutex

    struct Statistics {
        int mode = 0;
        int frame1Width = 0, frame1Height = 0, frame2Width = 0, frame2Height = 0;
        int source1Frames = 0, source2Frames = 0, mixedFrames = 0, receivedItems = 0;
        int64_t source1Id = 0, source2Id = 0;
        QString source1TypeName, source2TypeName;
        int64_t lastMixMs = 0;
        int64_t netInterval1 = 0, netInterval2 = 0;
        int64_t lastPause1 = 0, lastPause2 = 0;
        Clock::time_point lastFrame1, lastFrame2;
    };
    std::mutex mvStatsMutex;
    Statistics mvStatistics;
    Clock::time_point mvStatisticsStart;
    QRect mvSecondContentCrop{0, 0, 0, 0}; // x, y, width, height; under mvStatsMutex
};

} // namespace upserver
