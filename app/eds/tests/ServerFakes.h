#pragma once

// Sessions and a handler that tests script directly: what the network side would fill in.
#include "eds/EDSScreenGrabberElement.h"
#include "eds/EDSServerSideConnectionHandler.h"

#include "eds/Desktop.h"
#include "eds/DesktopInterface.h"
#include "eds/EDSServerGrabbers.h"

#include <QRect>
#include <QStringList>

#include <memory>

class FakeSession : public EDSClientConnection {
public:
    void mpSendSettings() override { ++mvSettingsSent; }
    bool mpSendAdminMessage(const QString& m) override
    {
        mvAdminMessages << m;
        return true;
    }
    bool mpSendUserMessage(const QString& m) override
    {
        mvUserMessages << m;
        return mvUserMessageResult;
    }
    void mpSendVideoData(const EDSScreenGrabberDataWrapper& aData) override
    {
        ++mvVideoSent;
        if (auto* frame = dynamic_cast<EDSScreenGrabberData*>(aData.data()))
            mvVideo += frame->mvEncodedOutput;
    }
    QByteArray mvVideo;
    int mvSettingsSent = 0;
    int mvVideoSent = 0;
    bool mvUserMessageResult = true;
    QStringList mvAdminMessages;
    QStringList mvUserMessages;
};

class FakeHandler : public EDSServerSideConnectionHandler {
public:
    using EDSServerSideConnectionHandler::EDSServerSideConnectionHandler;
    FakeSession* addSession(const QString& id, bool connected, bool video)
    {
        auto* s = new FakeSession;
        s->mvSessionID = id;
        s->mvRemoteSessionID = "remote-" + id;
        s->mvState = connected ? EDSConnectionStateConnected : EDSConnectionStateTryingToConnect;
        s->mvRequestsVideo = video;
        mpAddSession(s);
        return s;
    }
};

// The desktop the core sees, and its grabbers as a call log.
inline EDSDesktopConfiguration gConfig;

inline EDSDesktopConfiguration makeConfig(const QList<QRect>& screens, int capturedId, int rotation = 0)
{
    EDSDesktopConfiguration c;
    int id = 1;
    for (const QRect& r : screens) {
        EDSScreenInfo s;
        s.id = id++;
        s.geometry = r;
        s.active = true;
        s.primary = s.id == 1;
        s.rotation = s.id == capturedId ? rotation : 0;
        c.screens.append(s);
    }
    c.capturedId = capturedId;
    c.physicalScreenCount = screens.size();
    c.totalDesktopCount = screens.size();
    c.validConfig = true;
    c.updateCapturedScreen();
    return c;
}

inline void installDesktop(const EDSDesktopConfiguration& config)
{
    gConfig = config;
    edscommon::desktopinterface::Functions f;
    f.createDesktop = [] { return std::unique_ptr<edscommon::Desktop>(); };
    f.getDesktopConfiguration = [] { return gConfig; };
    f.getPrimaryScreenGeometry = [] { return QRect(0, 0, 1280, 1024); };
    f.logDesktopConfiguration = [] {};
    edscommon::desktopinterface::setFunctions(f);
}

// Every call the core makes on its threads, as a readable line.
class RecordingGrabbers : public EDSServerGrabbers {
public:
    explicit RecordingGrabbers(QStringList* log) : mvLog(log) {}
    void add(const QString& s) { mvLog->append(s); }

    void screenStart(bool p) override { add(QStringLiteral("screenStart(%1)").arg(p)); }
    void screenStop() override { add("screenStop"); }
    void screenPause() override { add("screenPause"); }
    void screenResume() override { add("screenResume"); }
    void screenSetTargetResolution(int w, int h, int px, int py) override
    {
        add(QStringLiteral("screenSetTargetResolution(%1,%2,%3,%4)").arg(w).arg(h).arg(px).arg(py));
    }
    void screenSetScreenID(int s) override { add(QStringLiteral("screenSetScreenID(%1)").arg(s)); }
    void screenSetScreenRect(int a, int b, int c, int d) override
    {
        add(QStringLiteral("screenSetScreenRect(%1,%2,%3,%4)").arg(a).arg(b).arg(c).arg(d));
    }
    void screenSetRotation(int r) override { add(QStringLiteral("screenSetRotation(%1)").arg(r)); }
    void screenSetCaptureAlphaBlending(bool on) override { mvAlpha = on; }
    bool screenIsCaptureAlphaBlending() const override { return mvAlpha; }
    void screenSetAVSyncTest(bool) override {}
    void screenSetOnTopOverlay(const QString&) override { add("screenSetOnTopOverlay"); }
    void screenSetInputDesktopMessage(const QString&) override { add("screenSetInputDesktopMessage"); }
    void screenSetOverrideOverlay(const QString& o) override { add("screenSetOverrideOverlay:" + o); }
    void screenClearOverrideOverlay() override { add("screenClearOverrideOverlay"); }
    void screenRequestRefresh() override { add("screenRequestRefresh"); }
    void screenRequestPreview() override { add("screenRequestPreview"); }
    void screenRequestCompositionBackup() override { add("screenRequestCompositionBackup"); }
    void mouseStart() override { add("mouseStart"); }
    void mouseStop() override { add("mouseStop"); }
    void mouseSendPosition() override { add("mouseSendPosition"); }
    void mouseSetTransformation(int x, int y, float sx, float sy) override
    {
        add(QStringLiteral("mouseSetTransformation(%1,%2,%3,%4)").arg(x).arg(y).arg(sx).arg(sy));
    }
    void audioStartRecording() override { add("audioStart"); }
    void audioStopRecording() override { add("audioStop"); }
    bool audioOpenDevice(const QString&) override { return false; }
    bool audioIsDeviceOpen() const override { return false; }
    void audioRequestHeaders() override {}
    QList<EDSAudioFormat> audioSupportedFormats() const override { return {}; }
    int audioCodec() const override { return 2; }
    void audioSetCodec(int) override {}
    void audioFormat(int& r, unsigned char& c, unsigned char& b) const override { r = 22050, c = 2, b = 16; }
    bool audioSetFormat(int, unsigned char, unsigned char) override { return false; }
    void controlStart() override { add("controlStart"); }
    void controlStop() override { add("controlStop"); }
    void controlSetInputBlocked(bool b) override { add(QStringLiteral("controlSetInputBlocked(%1)").arg(b)); }
    void controlSendKeyEvent(int k, int m, const QString& t, bool p) override
    {
        add(QStringLiteral("key(%1,%2,%3,%4)").arg(k).arg(m).arg(t).arg(p));
    }
    void controlSendMouseEvent(bool l, bool m, bool r, int x, int y, int w, int width, int height) override
    {
        add(QStringLiteral("mouse(%1,%2,%3,%4,%5,%6,%7,%8)").arg(l).arg(m).arg(r).arg(x).arg(y).arg(w).arg(width).arg(height));
    }
    void controlSimulateKeyCombination(const QString& n) override { add("combination:" + n); }

private:
    QStringList* mvLog;
    bool mvAlpha = false;
};

