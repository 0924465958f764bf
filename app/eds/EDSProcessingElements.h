#pragma once

#include "eds/EDSScreenGrabberElement.h"

#include <QRect>

#include <functional>
#include <mutex>

class EDSCodec;
class EDSLocalCommunication;
class EDSScreenGrabberImage;

// Paints the AV synchronisation test pattern (a 200 x 200 square at the top right, 20 s black then
// 5 s white) into marked frames and tells the test program on the "avsynctest" channel about it.
// The channel lives in the thread that made the element; messages reach it through that thread's
// event loop.
class EDSAVSyncElement : public EDSScreenGrabberElement {
public:
    using Clock = std::function<int64_t()>; // monotonic milliseconds; tests script it
    explicit EDSAVSyncElement(Clock aClock = {});
    ~EDSAVSyncElement() override;

    void mpProcessData(EDSScreenGrabberDataBase* apData) override;
    int mfGetPatternState() const;

    // The pattern's square (inclusive corners) in a frame of the given width.
    static QRect patternRect(int frameWidth);

private:
    void send(const QString& text);

    Clock mvClock;
    int64_t mvPatternStart = 0;
    int mvPatternState = 0;
    mutable std::mutex mvMutex;
    EDSLocalCommunication* mvChannel = nullptr;
    int mvLastX1 = 0, mvLastY1 = 0, mvLastX2 = -1, mvLastY2 = -1;
};

// Scales the frame to the item's target size (tolviscale, linear) into the work image and exchanges
// the two images.
class EDSScalingElement : public EDSScreenGrabberElement {
public:
    EDSScalingElement() : EDSScreenGrabberElement(QStringLiteral("EDSScalingElement")) {}
    void mpProcessData(EDSScreenGrabberDataBase* apData) override;
};

// Adds the item's black right columns and bottom rows through the work image.
class EDSPaddingElement : public EDSScreenGrabberElement {
public:
    EDSPaddingElement() : EDSScreenGrabberElement(QStringLiteral("EDSPaddingElement")) {}
    void mpProcessData(EDSScreenGrabberDataBase* apData) override;
};

// Encodes whole frames with the H.264 codec into the item's output; frames whose width is not a
// multiple of 16 or whose height is odd are left without output.
class EDSH264EncodingElement : public EDSScreenGrabberElement {
public:
    EDSH264EncodingElement() : EDSScreenGrabberElement(QStringLiteral("EDSH264EncodingElement")) {}
    void mpSetCodec(EDSCodec* apCodec) { mvCodec = apCodec; }
    void mpProcessData(EDSScreenGrabberDataBase* apData) override;

private:
    EDSCodec* mvCodec = nullptr;
};

// The changed region against the previous frame (whole frame for the first one).
class EDSFindDifferencesElement : public EDSScreenGrabberElement {
public:
    EDSFindDifferencesElement() : EDSScreenGrabberElement(QStringLiteral("EDSFindDifferencesElement")) {}
    ~EDSFindDifferencesElement() override;
    void mpProcessData(EDSScreenGrabberDataBase* apData) override;

private:
    EDSScreenGrabberImage* mvPrevious = nullptr;
};

// Encodes the changed region with the block codec within the frame interval (at least 10 ms).
class EDSEncodingElement : public EDSScreenGrabberElement {
public:
    EDSEncodingElement() : EDSScreenGrabberElement(QStringLiteral("EDSEncodingElement")) {}
    void mpSetCodec(EDSCodec* apCodec) { mvCodec = apCodec; }
    void mpProcessData(EDSScreenGrabberDataBase* apData) override;

private:
    EDSCodec* mvCodec = nullptr;
};
