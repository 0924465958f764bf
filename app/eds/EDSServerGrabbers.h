#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

class EDSGrabberHost;
class EDSTimestampProvider;

// One recording format the open device supports.
struct EDSAudioFormat {
    QString mvLabel;
    int mvSampleRate = 0;
    int mvChannels = 0;
    int mvBitsPerSample = 0;
};

// The threads the server core drives: the screen grabber thread, the mouse grabber, the audio
// grabber thread and the keyboard and mouse control thread. The core calls them only through this
// set, so a test can stand in for all four.
class EDSServerGrabbers {
public:
    virtual ~EDSServerGrabbers() = default;

    virtual void screenStart(bool aPreview) = 0;
    virtual void screenStop() = 0;
    virtual void screenPause() = 0;
    virtual void screenResume() = 0;
    virtual void screenSetTargetResolution(int aWidth, int aHeight, int aRightPadding, int aBottomPadding) = 0;
    virtual void screenSetScreenID(int aScreen) = 0;
    virtual void screenSetScreenRect(int aX1, int aY1, int aX2, int aY2) = 0;
    virtual void screenSetRotation(int aRotation) = 0;
    virtual void screenSetCaptureAlphaBlending(bool aOn) = 0;
    virtual bool screenIsCaptureAlphaBlending() const = 0;
    virtual void screenSetAVSyncTest(bool aOn) = 0;
    virtual void screenSetOnTopOverlay(const QString& aOverlay) = 0;
    virtual void screenSetInputDesktopMessage(const QString& aOverlay) = 0;
    virtual void screenSetOverrideOverlay(const QString& aOverlay) = 0;
    virtual void screenClearOverrideOverlay() = 0;
    virtual void screenRequestRefresh() = 0;
    virtual void screenRequestPreview() = 0;
    virtual void screenRequestCompositionBackup() = 0;

    virtual void mouseStart() = 0;
    virtual void mouseStop() = 0;
    virtual void mouseSendPosition() = 0;
    virtual void mouseSetTransformation(int aX, int aY, float aScaleX, float aScaleY) = 0;

    virtual void audioStartRecording() = 0;
    virtual void audioStopRecording() = 0;
    virtual bool audioOpenDevice(const QString& aName) = 0;
    virtual bool audioIsDeviceOpen() const = 0;
    virtual void audioRequestHeaders() = 0;
    virtual QList<EDSAudioFormat> audioSupportedFormats() const = 0;
    virtual int audioCodec() const = 0;
    virtual void audioSetCodec(int aCodec) = 0;
    virtual void audioFormat(int& aSampleRate, unsigned char& aChannels, unsigned char& aBits) const = 0;
    virtual bool audioSetFormat(int aSampleRate, unsigned char aChannels, unsigned char aBits) = 0;

    virtual void controlStart() = 0;
    virtual void controlStop() = 0;
    virtual void controlSetInputBlocked(bool aBlock) = 0;
    virtual void controlSendKeyEvent(int aKey, int aModifiers, const QString& aText, bool aPressed) = 0;
    virtual void controlSendMouseEvent(bool aLeft, bool aMiddle, bool aRight, int aX, int aY, int aWheel,
                                       int aWidth, int aHeight) = 0;
    virtual void controlSimulateKeyCombination(const QString& aName) = 0;

    // The real threads of this system, made for the given core.
    static EDSServerGrabbers* createDefault(EDSGrabberHost* apServer, EDSTimestampProvider* apProvider);
};
