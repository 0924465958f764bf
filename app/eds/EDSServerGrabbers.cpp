#include "eds/EDSServerGrabbers.h"

#include "eds/EDSKeyboardMouseControlThread.h"
#include "eds/EDSMouseGrabber.h"
#include "eds/EDSScreenGrabber.h"

#include <memory>

namespace {

// The screen grabber thread, the mouse grabber and the keyboard and mouse control thread of this
// system. Audio has no grabber here: recording is never offered.
class DefaultGrabbers : public EDSServerGrabbers {
public:
    DefaultGrabbers(EDSGrabberHost* apServer, EDSTimestampProvider* apProvider)
        : mvControl(std::make_unique<EDSKeyboardMouseControlThread>(apServer)),
          mvScreen(std::make_unique<EDSScreenGrabberThread>(apServer, apProvider)),
          mvMouse(std::make_unique<EDSMouseGrabber>(apServer))
    {
    }
    ~DefaultGrabbers() override
    {
        mvControl->mpStop();
        mvMouse->mpStop();
        mvScreen->mpStop();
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

    void audioStartRecording() override {}
    void audioStopRecording() override {}
    bool audioOpenDevice(const QString&) override { return false; }
    bool audioIsDeviceOpen() const override { return false; }
    void audioRequestHeaders() override {}
    QList<EDSAudioFormat> audioSupportedFormats() const override { return {}; }
    int audioCodec() const override { return mvAudioCodec; }
    void audioSetCodec(int c) override { mvAudioCodec = c; }
    void audioFormat(int& rate, unsigned char& channels, unsigned char& bits) const override
    {
        rate = 22050;
        channels = 2;
        bits = 16;
    }
    bool audioSetFormat(int, unsigned char, unsigned char) override { return false; }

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
    bool mvAlpha = false;
    int mvAudioCodec = 2;
};

} // namespace

EDSServerGrabbers* EDSServerGrabbers::createDefault(EDSGrabberHost* apServer, EDSTimestampProvider* apProvider)
{
    return new DefaultGrabbers(apServer, apProvider);
}
