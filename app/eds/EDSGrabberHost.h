#pragma once

#include "eds/EDSCursor.h"
#include "eds/EDSScreenGrabberDataWrapper.h"

#include <QEvent>
#include <QObject>
#include <QRect>
#include <QString>

class EDSCodec;
class EDSScreenGrabberImage;

// Event the keyboard and mouse worker posts to the server: a command such as
// "restartKeyboardMouseControlThread".
class EDSCommandEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 2); // 1002
    explicit EDSCommandEvent(const QString& command, const QString& argument = QString())
        : QEvent(kType), mvCommand(command), mvArgument(argument)
    {
    }
    const QString& command() const { return mvCommand; }
    const QString& argument() const { return mvArgument; }

private:
    QString mvCommand;
    QString mvArgument;
};

// The one-frame preview: carries a reference ("EDSPreviewCapturedEvent") on the captured image,
// released when the event is deleted. The image is null when nothing could be captured.
class EDSPreviewCapturedEvent : public QEvent {
public:
    static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 6); // 1006
    explicit EDSPreviewCapturedEvent(EDSScreenGrabberImage* image);
    ~EDSPreviewCapturedEvent() override;
    EDSPreviewCapturedEvent(const EDSPreviewCapturedEvent&) = delete;
    EDSPreviewCapturedEvent& operator=(const EDSPreviewCapturedEvent&) = delete;
    EDSScreenGrabberImage* image() const { return mvImage; }

private:
    EDSScreenGrabberImage* mvImage;
};

// What the screen, mouse and keyboard grabbers see of the server core: the settings they read, the
// slots their signals reach (queued: the core lives on its own thread) and the events 1002 and 1006
// posted to it. The queries are called from the grabbers' threads; implementations answer under
// their own lock.
class EDSGrabberHost : public QObject {
    Q_OBJECT
public:
    explicit EDSGrabberHost(QObject* parent = nullptr) : QObject(parent) {}
    ~EDSGrabberHost() override = default;

    // The maximum CPU load setting in percent (a threaded stage may use that share of a processor).
    virtual int mfGetMaximumCPULoad() const = 0;
    // EDSCapturingEngineType: 1 desktop layer, 2 and 3 the GrabKit engine.
    virtual int mfGetCapturingEngineType() const = 0;
    // EDSCodecType: 1 block codec, 2 H.264.
    virtual int mfGetCodecType() const = 0;
    // The codec the encoding elements use; owned by the host, used on the encoding thread only.
    virtual EDSCodec* mfGetCodec() const = 0;
    // The captured area in desktop pixels and its rotation in quarter turns, read together.
    virtual QRect mfGetCaptureRect(int* rotation) const = 0;
    // Frames per second the grabber hands out; 0 or less: as fast as the chain takes them.
    virtual float mfGetCurrentFrameRate() const = 0;
    virtual bool mfIsRunningAsService() const { return false; }
    virtual bool mpIsCtrlAltDeleteAvailable() const { return false; }

public slots:
    virtual void mpOnVideoDataAvailable(EDSScreenGrabberDataWrapper aData) { Q_UNUSED(aData) }
    virtual void mpOnActualFrameRateInfoAvailable(float aFrameRate) { Q_UNUSED(aFrameRate) }
    virtual void mpOnMouseChanged(int aPosX, int aPosY, const EDSCursor& acCursor)
    {
        Q_UNUSED(aPosX) Q_UNUSED(aPosY) Q_UNUSED(acCursor)
    }
    virtual void mpOnResetMouseCursors() {}
};
