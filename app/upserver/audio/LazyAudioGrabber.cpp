/*
 * Tracks what the session last asked for separately from what the wrapped grabber was last told.
 * Session calls record the request, the two slots change the permission, and both act through
 * bringToRunning and bringToPaused, which turn the difference into start, resume or pause on the
 * wrapped grabber. The request is recorded even while grabbing is not allowed, so that reevaluate
 * can catch up once it is.
 */
#include "upserver/audio/LazyAudioGrabber.h"

#include <lol/lol.h>

namespace upserver {

LazyAudioGrabber::LazyAudioGrabber(std::unique_ptr<AudioGrabber> grabber, std::function<bool()> speakerphoneIsDefault)
    : QObject(nullptr), m_grabber(std::move(grabber)), m_speakerphoneIsDefault(std::move(speakerphoneIsDefault))
{
}

LazyAudioGrabber::~LazyAudioGrabber()
{
    m_speakerphoneIsDefault = nullptr;
    m_grabber.reset(); // a threaded grabber ends its thread here
}

void LazyAudioGrabber::setAudioGrabberParameters(const QString& encryptionKey, const QString& authenticationKey)
{
    m_grabber->setAudioGrabberParameters(encryptionKey, authenticationKey);
}

AudioGrabberFormat LazyAudioGrabber::getAudioFormat()
{
    return m_grabber->getAudioFormat();
}

void LazyAudioGrabber::setAudioGrabberPaused(bool paused)
{
    m_grabber->setAudioGrabberPaused(paused);
}

bool LazyAudioGrabber::isAudioAvailable()
{
    return m_grabber->isAudioAvailable();
}

int64_t LazyAudioGrabber::getConnectTimeout()
{
    return m_grabber->getConnectTimeout();
}

void LazyAudioGrabber::setTcpStreamingParameters(const QString& ipAddress, EDSConnectionClient* connectionClient)
{
    m_grabber->setTcpStreamingParameters(ipAddress, connectionClient);
}

void LazyAudioGrabber::setDescriptor(const QString& descriptor)
{
    m_grabber->setDescriptor(descriptor);
}

bool LazyAudioGrabber::isAllowed() const
{
    // The speakerphone query runs only when the base unit takes audio and the dock session has
    // started; with the initial flags the answer is true without it.
    return m_audioEnabledOnBaseUnit && (!m_appbasedRoomdockStarted || !m_speakerphoneIsDefault());
}

void LazyAudioGrabber::bringToRunning()
{
    if (m_grabberState == NotStarted) {
        m_grabber->startGrabbing();
        m_grabberState = Running;
        m_realResumed = false;
    } else if (m_grabberState == Paused) {
        m_grabber->resumeGrabbing();
        m_grabberState = Running;
        m_realResumed = true;
    }
    // Covers a start that must be followed by a resume. With resumeGrabbing as the first call, the
    // branch above starts the grabber and this line resumes it; with startGrabbing earlier,
    // neither branch applies and this line alone delivers the resume.
    resumeRealIfWanted();
}

void LazyAudioGrabber::resumeRealIfWanted()
{
    if (m_grabberState == Running && m_sessionResumed && !m_realResumed) {
        m_grabber->resumeGrabbing();
        m_realResumed = true;
    }
}

void LazyAudioGrabber::bringToPaused()
{
    if (m_grabberState == Running) {
        m_grabber->pauseGrabbing();
        m_grabberState = Paused;
        m_realResumed = false;
    }
}

void LazyAudioGrabber::startGrabbing()
{
    if (isAllowed())
        bringToRunning();
    m_requestedState = WantRunning;
}

void LazyAudioGrabber::resumeGrabbing()
{
    // Set before startGrabbing, because bringToRunning reads it on the way.
    m_sessionResumed = true;
    startGrabbing();
}

void LazyAudioGrabber::pauseGrabbing()
{
    m_sessionResumed = false;
    if (isAllowed())
        bringToPaused();
    m_requestedState = WantPaused;
}

// Leaves m_requestedState alone when it pauses, which is what lets grabbing return: start,
// disable, enable gives startGrabbing, pauseGrabbing, resumeGrabbing on the wrapped grabber, not a
// second start.
void LazyAudioGrabber::reevaluate()
{
    if (isAllowed()) {
        if (m_requestedState == WantRunning && m_grabberState != Running)
            bringToRunning();
    } else if (m_grabberState == Running) {
        bringToPaused();
    }
}

void LazyAudioGrabber::setAudioEnabledOnBaseUnit(bool enabled)
{
    if (enabled == m_audioEnabledOnBaseUnit)
        return;
    LOL_DEBUG << "[LazyAudioGrabber]: setAudioEnabledOnBaseUnit - " << (enabled ? "enabled" : "disabled");
    m_audioEnabledOnBaseUnit = enabled;
    reevaluate();
}

void LazyAudioGrabber::setAppbasedRoomdockStared(bool started)
{
    if (started == m_appbasedRoomdockStarted)
        return;
    LOL_DEBUG << "[LazyAudioGrabber]: setAppbasedRoomdockStared - " << (started ? "enabled" : "disabled");
    m_appbasedRoomdockStarted = started;
    reevaluate();
}

} // namespace upserver
