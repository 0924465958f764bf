#pragma once

#include "content_source/ContentSourceTypes.h"

#include <cstdint>
#include <memory>

namespace content_source {

class Frame;

// What every screen or window capture engine offers. Configure while closed, open, start, then pull
// frames with getFrame when the listener hears onFrameUpdated. Operations never throw.
class IContentSource {
public:
    enum RenderResult : int32_t {
        Success = 0,
        Error = 1,
        WrongState = 2,
        InvalidArgument = 3,
        Unavailable = 4,
        NotSupported = 5,
        AllocationFailed = 6,
        NotImplemented = 7,
    };

    enum State : int32_t {
        Closed = 0,
        Opened = 1,
        Started = 2,
        Lost = 3,
    };

    // Held weakly by the engine; every call comes from the engine's worker thread. A listener must
    // not close or destroy the engine from a callback (the join would wait for itself).
    class EventListener {
    public:
        virtual ~EventListener() = default;
        virtual void onFrameUpdated(RenderResult result) = 0;
        virtual void onSourceLost() = 0;
        virtual void onNativeResolutionChanged(int32_t width, int32_t height) = 0;
        virtual void onNativeRotationChanged(int32_t rotation) = 0;
        virtual void onSourceMinimized() = 0;
    };

    // Why the source was lost (asked after onSourceLost): the sentence the person reads follows it.
    enum class LossReason : int32_t {
        Gone = 0,         // the screen or window went away
        Uncapturable = 1, // its pixels cannot be read here
        Cancelled = 2,    // the person cancelled the desktop's dialog
        EndedByDesktop = 3, // the desktop ended the share of a screen (its own controls)
        Unanswered = 4,   // the desktop's screen-sharing service did not answer (asking again may work)
        DialogTimedOut = 5, // the person did not answer the desktop's dialog in time: it was withdrawn
        WindowClosed = 6,   // the desktop ended the share of a window chosen in its dialog: it was closed
    };

    virtual ~IContentSource() = default;
    virtual LossReason getLossReason() const { return LossReason::Gone; }
    virtual void setEventListener(std::weak_ptr<EventListener> listener) = 0;
    virtual int64_t getSourceId() const = 0;
    virtual int32_t getSourceType() const = 0;
    virtual Size getNativeResolution() const = 0;
    virtual int32_t getNativeRotation() const = 0;
    virtual ColorFormat getNativeColorFormat() const = 0;
    virtual RenderResult setOutputResolution(int32_t width, int32_t height) = 0;
    virtual Size getOutputResolution() const = 0;
    virtual RenderResult setRotation(int32_t rotation) = 0;
    virtual int32_t getRotation() const = 0;
    virtual RenderResult setOutputColorFormat(ColorFormat format) = 0;
    virtual ColorFormat getOutputColorFormat() const = 0;
    virtual RenderResult setFrameInterval(int64_t minimumMs, int64_t maximumMs) = 0;
    virtual int64_t getMinimumFrameInterval() const = 0;
    virtual int64_t getMaximumFrameInterval() const = 0;
    virtual RenderResult setAspectRatioMode(AspectRatioMode mode) = 0;
    virtual AspectRatioMode getAspectRatioMode() const = 0;
    virtual RenderResult setCropRect(int32_t x, int32_t y, int32_t width, int32_t height) = 0;
    virtual Rect getCropRect() const = 0;
    virtual RenderResult open() = 0;
    virtual void close() = 0;
    virtual RenderResult start() = 0;
    virtual void stop() = 0;
    virtual std::shared_ptr<Frame> getFrame() = 0;
    virtual State getState() const = 0;
};

} // namespace content_source
