#pragma once

#include "upserver/AudioGrabber.h"

#include <QObject>

#include <functional>
#include <memory>

namespace upserver {

// Wraps the session's real grabber: settings pass through at once, but grabbing runs only while
// it is allowed (the Base Unit takes audio, and the room speakerphone is not the default playback
// device while an app-based room-dock session plays audio). The real grabber starts at the first
// moment the session wants grabbing and it is allowed, pauses while it is not, and resumes when it
// is again and the session still wants it. A real grabber that is started has built a paused
// chain: once the session has resumed grabbing (content on display), the real grabber gets its own
// resume as well, also when its start came in the same breath. Session thread only.
class LazyAudioGrabber : public QObject, public AudioGrabber {
    Q_OBJECT
public:
    // speakerphoneIsDefault is asked on every evaluation while the room-dock audio runs.
    LazyAudioGrabber(std::unique_ptr<AudioGrabber> grabber, std::function<bool()> speakerphoneIsDefault);
    ~LazyAudioGrabber() override;

    void setAudioGrabberParameters(const QString& encryptionKey, const QString& authenticationKey) override;
    AudioGrabberFormat getAudioFormat() override;
    void setAudioGrabberPaused(bool paused) override;
    bool isAudioAvailable() override;
    int64_t getConnectTimeout() override;
    void setTcpStreamingParameters(const QString& ipAddress, EDSConnectionClient* connectionClient) override;
    void setDescriptor(const QString& descriptor) override;
    void startGrabbing() override;
    void pauseGrabbing() override;
    void resumeGrabbing() override;

    AudioGrabber* grabber() const { return m_grabber.get(); }

public slots:
    void setAudioEnabledOnBaseUnit(bool enabled);
    void setAppbasedRoomdockStared(bool started);

private:
    enum State { NotStarted = 0, Running = 1, Paused = 2 };
    enum Request { NothingAsked = 0, WantRunning = 1, WantPaused = 2 };
    bool isAllowed() const;
    void bringToRunning();
    void bringToPaused();
    void reevaluate();
    // The session has resumed: the real grabber follows once it runs.
    void resumeRealIfWanted();

    std::unique_ptr<AudioGrabber> m_grabber;
    std::function<bool()> m_speakerphoneIsDefault;
    bool m_audioEnabledOnBaseUnit = true;
    bool m_appbasedRoomdockStarted = false;
    int m_grabberState = NotStarted;
    int m_requestedState = NothingAsked;
    bool m_sessionResumed = false; // resumeGrabbing since the last pauseGrabbing
    bool m_realResumed = false;    // the real grabber's resume since its last start or pause
};

} // namespace upserver
