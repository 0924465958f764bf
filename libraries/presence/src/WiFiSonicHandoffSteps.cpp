// One step of the presence detector's state machine. The step looks at the current state only;
// the requested state is its result wherever a state does not decide otherwise. A signal carries
// the state the step ran in, never the result. Runs with m_mutex held.
#include "presence/WiFiSonicHandoffImpl.h"

#include "presence/Calibrator.h"
#include "presence/EnterDetector.h"
#include "presence/ExitDetector.h"
#include "presence/PresenceClock.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QJsonValue>

namespace {

void debug(const QString& text) { LOL_DEBUG << text; }

int flag(bool value) { return value ? 1 : 0; }

} // namespace

// Signals go out while m_mutex is held and before m_state is assigned. A directly connected slot
// must therefore not call state(), stop() or another locking method, or it blocks on the mutex its
// own thread holds.
void WiFiSonicHandoffImpl::step(State requested)
{
    const State current = m_state;
    State result = requested;
    switch (current) {
    case Idle:
        // After a finished detection one tick signals the end state and moves to Idle; the next
        // tick arrives here and ends the ticking.
        runTimer(false);
        break;
    case CalibrationSetup:
        stepCalibrationSetup(requested, result);
        break;
    case CalibrationSetupCompleted:
        result = Calibrating;
        emit sgMotionStateChanged(current);
        break;
    case Calibrating:
        stepCalibrating(requested, result);
        break;
    case Calibrated:
        stepCalibrated();
        result = ExitMotionDetecting;
        emit sgMotionStateChanged(current);
        break;
    case ExitMotionDetecting:
        stepExitMotionDetecting(requested, result);
        break;
    case ExitMotionDetected:
    case ExitMotionDetectionTimeout:
    case EnterMotionDetected:
    case EnterMotionDetectionTimeout:
        // An end state is signalled by the step that leaves it, so on the timer a result goes out
        // one tick after it was reached.
        result = Idle;
        emit sgMotionStateChanged(current);
        break;
    case EnterMotionDetecting:
        stepEnterMotionDetecting(requested, result);
        break;
    }
    m_state = result;
}

// An access point named in start() becomes the target without any scan. With an empty one the
// calibrator is asked on each tick until it finds a candidate; until then the request stands and
// no signal goes out.
void WiFiSonicHandoffImpl::stepCalibrationSetup(State requested, State& result)
{
    result = requested;
    if (!m_calibrator)
        return;
    if (m_accessPoint.isEmpty()) {
        std::string candidate;
        if (!m_calibrator->findCandidate(candidate)) {
            debug(QStringLiteral("[WiFiSonicHandoffImpl::CalibrationSetup] searching candidate ap"));
            return;
        }
        m_accessPoint = QString::fromStdString(candidate);
    }
    m_calibrator->setTarget(m_accessPoint.toStdString(), kWindow);
    result = CalibrationSetupCompleted;
    emit sgMotionStateChanged(CalibrationSetup);
}

void WiFiSonicHandoffImpl::stepCalibrating(State requested, State& result)
{
    result = requested;
    if (!m_calibrator || !m_exitDetector)
        return;
    // With a window of 7, four readings of the target give a progress of 4 / 7 * 100, about 57,
    // and the seventh completes it. Both outcomes signal Calibrating, so listeners hear it once
    // per tick.
    if (m_calibrator->isComplete()) {
        std::unordered_map<std::string, AccessPointSummary> summaries;
        m_calibrator->collectSummaries(summaries);
        m_exitDetector->setCalibration(m_accessPoint.toStdString(), summaries);
        result = Calibrated;
        emit sgMotionStateChanged(Calibrating);
        return;
    }
    const float progress = m_calibrator->progress();
    const float rate = m_calibrator->sampleRate();
    emit sgMotionStateChanged(Calibrating);
    debug(QStringLiteral("[WiFiSonicHandoffImpl::Calibrating] ap = %1, progress = %2 sampleRate = %3 Hz")
              .arg(m_accessPoint)
              .arg(double(progress))
              .arg(double(rate)));
}

void WiFiSonicHandoffImpl::stepCalibrated()
{
    if (!m_exitDetector)
        return;
    const std::string ap = m_accessPoint.toStdString();
    // The key ends in the access point, as in ExitThresholdGain.AABBCC000001. The gain is applied
    // after stepCalibrating() has called setCalibration(), because that call puts the gain back to
    // its default.
    const auto gain = m_parameters.constFind(QStringLiteral("ExitThresholdGain.") + m_accessPoint);
    if (gain != m_parameters.constEnd()) {
        const float value = float(gain.value().toDouble());
        m_exitDetector->setGain(ap, value);
        debug(QStringLiteral("[WiFiSonicHandoffImpl::Calibrated] exitthreshold = %1").arg(double(value)));
    }
    // Time outside the band is counted from this activation until a later evaluation finds the
    // access point inside.
    m_exitDetector->activate(ap, true);
    debug(QStringLiteral("[WiFiSonicHandoffImpl::Calibrated] ap = %1, progress = 100").arg(m_accessPoint));
}

void WiFiSonicHandoffImpl::stepExitMotionDetecting(State requested, State& result)
{
    result = requested;
    if (!m_exitDetector)
        return;
    ExitDetector::Decisions decisions;
    ExitResult decided;
    // Without a decision, as with a fresh detector that has no calibration yet, the request stands
    // and nothing is signalled.
    if (!m_exitDetector->evaluate(decisions) || !m_exitDetector->decide(decisions, decided))
        return;
    // Silence wins over distance: when the watched access point is no longer heard, the detection
    // ends as a time-out whatever isExited says.
    if (!decided.isActive)
        result = ExitMotionDetectionTimeout;
    else if (decided.isExited)
        result = ExitMotionDetected;
    debug(QStringLiteral("[WiFiSonicHandoffImpl::ExitMotionDetecting] isExited = %1, isActive = %2, falseAlarm = %3, "
                         "voteCnt = %4, totalAp = %5")
              .arg(flag(decided.isExited))
              .arg(flag(decided.isActive))
              .arg(flag(decided.falseAlarm))
              .arg(decided.voteCnt)
              .arg(decided.totalAp));
    const ExitDecision& d = decided.decision;
    debug(QStringLiteral("[WiFiSonicHandoffImpl::ExitMotionDetecting] c-dist = %1, t-dist = %2, diff = %3, "
                         "e-time = %4 rate = %5 Hz")
              .arg(double(d.evaluation.liveDistance.latest))
              .arg(double(d.evaluation.farDistance))
              .arg(double(d.diff))
              .arg(d.outsideTime)
              .arg(double(m_exitDetector->sampleRate())));
    emit sgMotionStateChanged(ExitMotionDetecting);
}

void WiFiSonicHandoffImpl::stepEnterMotionDetecting(State requested, State& result)
{
    result = requested;
    if (!m_enterDetector)
        return;
    const std::int64_t elapsed = m_clock->monotonicMs() - m_enterStartTime;
    std::vector<EnterCandidate> candidates;
    m_enterDetector->candidates(candidates);
    bool found = false;
    for (const EnterCandidate& candidate : candidates) {
        // The ratio is the filtered level divided by a threshold, both negative, so a stronger
        // signal gives a smaller ratio: -64 / -71.225 is about 0.90 and passes, -75 / -71.225 is
        // about 1.05 and does not. The filter runs with m_mutex held and must not call back into
        // the detector. Without a filter nothing is found.
        if (candidate.ratio < 1.0f && m_filter && m_filter(candidate.bssid)) {
            found = true;
            break;
        }
    }
    // The time-out is tested first, so a candidate confirmed after the limit no longer counts.
    if (elapsed > kEnterTimeoutMs)
        result = EnterMotionDetectionTimeout;
    else if (found)
        result = EnterMotionDetected;
    emit sgMotionStateChanged(EnterMotionDetecting);
}
