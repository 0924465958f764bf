#pragma once

#include "upserver/pipeline/UPElement.h"

#include <QRect>

#include <atomic>

// Base of every capturing element (all registered as "UPCapturingElement"): the capture properties
// and the operations the pipeline owner calls on whichever capturing element it has.
class UPCapturingElementBase : public UPElement {
public:
    explicit UPCapturingElementBase(const QString& name = QStringLiteral("UPCapturingElement"));

    // Stores the five values unless all equal the stored ones. `value` is the grabber's capture
    // switch/rotation value, stored and not read by the elements here.
    virtual void mpSetCaptureProperties(const QRect& rectangle, bool layered, int value, int screenId, int method);
    virtual void mpSetMaximumFramesPerSecond(int fps);
    virtual void stopCapture() {}
    virtual void backupComposition() {}

    QRect captureRect() const { return mvRect; }
    bool layered() const { return mvLayered; }
    int captureValue() const { return mvValue; }
    int screenId() const { return mvScreenId; }
    int captureMethod() const { return mvMethod; }
    int maximumFramesPerSecond() const { return mvMaxFps; }
    // Frame-rate control (the screen stream turns it on; thumbnails leave it off): the element
    // delivers no more frames than the maximum frame rate and none for a picture that did not
    // change. How an element does that is its own (a grab pace and a comparison, or an engine's).
    void setFrameRateControlEnabled(bool on) { mvFrameRateControl.store(on); }
    bool isFrameRateControlEnabled() const { return mvFrameRateControl.load(); }
    // The chain below takes pictures in the encoder's own layout (EDSScreenGrabberImage::isI420)
    // where the capture makes them (a screen cast converts its pictures as they come): it only
    // scales and encodes them (the share's stream; thumbnails read 32-bit pixels). Before the start.
    void setEncoderPicturesWelcome(bool on) { mvEncoderPictures.store(on); }
    bool encoderPicturesWelcome() const { return mvEncoderPictures.load(); }

protected:
    // True when any of the five differ from the stored values.
    bool differs(const QRect& rectangle, bool layered, int value, int screenId, int method) const;

private:
    QRect mvRect{QPoint(0, 0), QPoint(-1, -1)};
    bool mvLayered = false;
    int mvValue = 0;
    int mvScreenId = 0;
    int mvMethod = 0;
    int mvMaxFps = 25;
    std::atomic<bool> mvFrameRateControl{false};
    std::atomic<bool> mvEncoderPictures{false};
};
