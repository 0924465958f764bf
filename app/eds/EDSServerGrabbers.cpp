#include "eds/EDSServerGrabbers.h"

#include "eds/EDSAudioGrabber.h"
#include "eds/EDSGrabberHost.h"
#include "eds/EDSKeyboardMouseControlThread.h"
#include "eds/EDSMouseGrabber.h"
#include "eds/EDSScreenGrabber.h"

#include <memory>

namespace {

// The screen grabber thread, the mouse grabber, the audio grabber thread and the keyboard and mouse
// control thread of this system.
class DefaultGrabbers : public EDSServerGrabbers {
public:
    DefaultGrabbers(EDSGrabberHost* apServer, EDSTimestampProvider* apProvider)
        : mvControl(std::make_unique<EDSKeyboardMouseControlThread>(apServer)),
          mvScreen(std::make_unique<EDSScreenGrabberThread>(apServer, apProvider)),
          mvMouse(std::make_unique<EDSMouseGrabber>(apServer)),
          mvAudio(std::make_unique<EDSAudioGrabberThread>(apServer, apProvider))
    {
        QObject::connect(mvAudio.get(), SIGNAL(sgIsValidRecordingDeviceChanged(bool)), apServer,
                         SIGNAL(sgIsValidRecordingDeviceChanged(bool)));
    }
    ~DefaultGrabbers() override
    {
        mvControl->mpStop();
        mvMouse->mpStop();
        mvScreen->mpStop();
        mvAudio->mpStopRecording();
    }

    void screenStart(bool p) override { mvScreen->mpStart(p); }
    void screenStop() override { mvScreen->mpStop(); }
    void screenPause() override { mvScreen->mpPause(); }
    void screenResume() override { mvScreen->mpResume(); }
    void screenSetTargetResolution(int w, int h, int px, int py) override { mvScreen->mpSetTargetResolution(w, h, px, py); }
    void screenSetScreenID(int s) override { mvScreen->mpSetScreenID(s); }
    void screenSetScreenRect(int x1, int y1, int x2, int y2) override { mvScreen->mpSetScreenRect(x1, y1, x2, y2); }
    void screenSetRotation(int r) override { mvScreen->mpSetRotation(r); }
    void screenSetCaptureAlphaBlending(bool on) override
    {
        mvAlpha = on;
        mvScreen->mpSetCaptureAlphaBlending(on);
    }
    bool screenIsCaptureAlphaBlending() const override { return mvAlpha; }
    void screenSetAVSyncTest(bool on) override { mvScreen->mpSetAVSyncTest(on); }
    void screenSetOnTopOverlay(const QString& o) override { mvScreen->mpSetOnTopOverlay(o); }
    void screenSetInputDesktopMessage(const QString& o) override { mvScreen->mpSetInputDesktopMessage(o); }
    void screenSetOverrideOverlay(const QString& o) override { mvScreen->mpSetOverrideOverlay(o); }
    void screenClearOverrideOverlay() override { mvScreen->mpClearOverrideOverlay(); }
    void screenRequestRefresh() override { mvScreen->mpRequestRefresh(); }
    void screenRequestPreview() override { mvScreen->mpRequestPreview(); }
    void screenRequestCompositionBackup() override { mvScreen->mpRequestCompositionBackup(); }

    void mouseStart() override { mvMouse->mpStart(); }
    void mouseStop() override { mvMouse->mpStop(); }
    void mouseSendPosition() override { mvMouse->mpSendMousePosition(); }
    void mouseSetTransformation(int x, int y, float sx, float sy) override { mvMouse->mpSetTransformation(x, y, sx, sy); }

    void audioStartRecording() override { mvAudio->mpStartRecording(); }
    void audioStopRecording() override { mvAudio->mpStopRecording(); }
    bool audioOpenDevice(const QString& n) override { return mvAudio->mpOpenDevice(n); }
    bool audioIsDeviceOpen() const override { return mvAudio->mfGrabber()->mpIsDeviceOpen(); }
    void audioRequestHeaders() override { mvAudio->mfGrabber()->mpSendAudioHeaders(); }
    QList<EDSAudioFormat> audioSupportedFormats() const override
    {
        QList<EDSAudioFormat> out;
        for (const auto& f : mvAudio->mpGetSupportedFormats())
            out.append({f.mvDescription, f.mvSampleRate, f.mvChannels, f.mvBits});
        return out;
    }
    int audioCodec() const override { return mvAudio->mpGetAudioCodec(); }
    void audioSetCodec(int c) override { mvAudio->mfGrabber()->mpSetAudioCodec(c); }
    void audioFormat(int& rate, unsigned char& channels, unsigned char& bits) const override
    {
        char c = 0, b = 0;
        mvAudio->mpGetFormat(&rate, &c, &b);
        channels = static_cast<unsigned char>(c);
        bits = static_cast<unsigned char>(b);
    }
    bool audioSetFormat(int r, unsigned char c, unsigned char b) override { return mvAudio->mfGrabber()->mpSetFormat(r, c, b); }

    void controlStart() override { mvControl->mpStart(); }
    void controlStop() override { mvControl->mpStop(); }
    void controlSetInputBlocked(bool b) override { mvControl->mpSetInputBlocked(b); }
    void controlSendKeyEvent(int k, int m, const QString& t, bool p) override { mvControl->mpSendKeyEvent(k, m, t, p); }
    void controlSendMouseEvent(bool l, bool m, bool r, int x, int y, int w, int width, int height) override
    {
        mvControl->mpSendMouseEvent(l, m, r, x, y, w, width, height);
    }
    void controlSimulateKeyCombination(const QString& n) override { mvControl->mpSimulateKeyCombination(n); }

private:
    std::unique_ptr<EDSKeyboardMouseControlThread> mvControl;
    std::unique_ptr<EDSScreenGrabberThread> mvScreen;
    std::unique_ptr<EDSMouseGrabber> mvMouse;
    std::unique_ptr<EDSAudioGrabberThread> mvAudio;
    bool mvAlpha = false;
};

} // namespace

EDSServerGrabbers* EDSServerGrabbers::createDefault(EDSGrabberHost* apServer, EDSTimestampProvider* apProvider)
{
    return new DefaultGrabbers(apServer, apProvider);
}
