#pragma once

#include "upserver/streaming/CaptureSourceServices.h"
#include "upserver/streaming/UPTolviCapturingElement.h"

#include "content_source/IContentSource.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <vector>

namespace upserver {

class UPContentSourceListener;
class UPWindowContentCaptureElementEventHandler;

// The capturing element of methods 2 and 3: the whole screen through the Tolvi engine (the base),
// or one window through a window capture source after a {"sourceType":"Window"} description.
// Window frames arrive on the source's thread, are copied into items of a second free list and
// pushed on; every frame and source event also goes to the listener as compact JSON. A window whose
// source cannot be opened changes nothing of a share going: {"type":"onSourceNotCapturable",
// "SourceType":"Window","SourceID":"<id>"} tells the listener, and what was captured before goes on.
// For a share that starts (the element not enabled, the screen only the default) nothing goes
// instead of the window: the screen is withheld until the next source description.
// Lock order: mvContentMutex before the base's mutex.
class UPWindowContentCaptureElement : public UPTolviCapturingElement {
public:
    UPWindowContentCaptureElement(int capturingMethod, EDSTimestampProvider* timestampProvider, int screenId, int left,
                                  int top, int right, int bottom, int captureValue, int capturingMethodAgain,
                                  UPContentSourceListener* listener, CaptureSourceServices services = {},
                                  EngineFactory engineFactory = {},
                                  std::optional<bool> virtualProcessor = std::nullopt);
    ~UPWindowContentCaptureElement() override;

    void setContentSource(const QString& sourceInfo);

    void mpSetEnabled(bool enabled) override;
    void mpPushData(EDSScreenGrabberDataBase* item) override;
    void mpSetCaptureProperties(const QRect& rectangle, bool layered, int value, int screenId, int method) override;
    void backupComposition() override;
    void releasePendingData() override;
    void onGrabKitSourceLost() override;
    // Told with the screen's id, so that whoever removed that screen itself knows its own doing.
    void onGrabKitScreenLost(int64_t screenId) override;
    void onGrabKitCaptureLost(int reason) override;

    // The window source's events (its capture thread).
    void onFrameUpdated(content_source::IContentSource* source, content_source::IContentSource::RenderResult result);
    // reason: IContentSource::LossReason (0: the source went away).
    void onSourceLost(int reason = 0);
    void onSourceMinimized();
    void onNativeResolutionChanged(int32_t width, int32_t height);
    void onNativeRotationChanged(int32_t rotation);

    bool isTolviMode() const { return mvTolviMode; }
    // A window that could not be opened as a share started: nothing is captured until the next
    // source description.
    bool isWithheld() const { return mvWithheld; }
    bool isContentEnabled() const { return mvContentEnabled; }
    int64_t windowId() const { return mvWindowId; }
    content_source::IContentSource* contentSource() const { return mvContentSource.get(); }

    // The white-on-black notice asking for the window in front, painted into a 32-bit picture.
    static void paintForegroundNotice(uint8_t* pixels, int width, int height);

private:
    struct SourceDeleter {
        void operator()(content_source::IContentSource* source) const;
    };
    // Makes and opens the window's source; only when it opened does it replace the current one
    // (else the current source, window or screen, goes on and the listener hears
    // "onSourceNotCapturable"). True when the window's source is in place.
    bool initContentSourceCaptureEngine(int64_t windowId);
    void reportNotCapturable(int64_t windowId, const std::string& why);
    void switchToTolviMode();
    void destroyContentSource();
    void notify(const QString& event);

    std::unique_ptr<content_source::IContentSource, SourceDeleter> mvContentSource;
    UPContentSourceListener* mvContentSourceListener; // not owned, may be null
    std::shared_ptr<UPWindowContentCaptureElementEventHandler> mvWindowEventHandler;
    CaptureSourceServices mvServices;
    std::atomic<bool> mvTolviMode{true};
    std::atomic<bool> mvWithheld{false};
    // What the pipeline last asked of mpSetEnabled (a withheld element stays off meanwhile).
    std::atomic<bool> mvEnableWanted{false};
    // A new source description: the screen withheld for a window that could not be opened is let go.
    void endWithholding();
    std::atomic<bool> mvValidFrameSeen{false};
    bool mvContentEnabled = false;
    std::atomic<int64_t> mvWindowId{0};
    std::deque<EDSScreenGrabberDataWrapper> mvContentFreeDatas;
    std::mutex mvContentMutex;
    QSemaphore mvContentFreeDataCount{0};
    EDSTimestampProvider* mvEDSTimestampProvider;
    // Frame-rate control of the window source (source thread): the last picture passed on (kept to
    // tell an unchanged frame) and its item's number.
    bool pictureChanged(const uint8_t* pixels, int width, int height);
    // The frame-updated event text of a frame of the source (every frame, passed on or not).
    void reportFrame(const content_source::Frame* frame, content_source::IContentSource::RenderResult result);
    std::vector<uint8_t> mvLastPicture;
    int mvLastPictureWidth = 0, mvLastPictureHeight = 0;
    // The frame last compared with mvLastPicture: its capture time and pixels (source thread).
    int64_t mvLastPictureTimestamp = 0;
    const uint8_t* mvLastPictureData = nullptr;
    uint32_t mvLastContentForwarded = 0;
    // The size the current window source delivers (the capture rectangle when it was made).
    std::atomic<int> mvOutputWidth{0};
    std::atomic<int> mvOutputHeight{0};
};

} // namespace upserver
