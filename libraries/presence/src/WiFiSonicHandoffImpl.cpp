/*
 * Runs presence detection as a timer-driven state machine: scan results feed a calibrator and an
 * exit or enter detector, and each tick calls step(), which reads them and moves m_state on.
 * init() has to come first, since without its timer start() changes the state but no ticks follow.
 * start() builds the objects for its mode and stop() drops them all. Scans, starts, stops and
 * ticks may come from different threads, so they take m_mutex, and the timer is commanded on its
 * own thread.
 */
#include "presence/WiFiSonicHandoffImpl.h"

#include "presence/BaseUnitCandidateRules.h"
#include "presence/Calibrator.h"
#include "presence/EnterDetector.h"
#include "presence/ExitDetector.h"
#include "presence/PresenceClock.h"
#include "wlan/IWlanManager.h"

#include <lol/lol.h>

#include <QJsonDocument>
#include <QThread>
#include <QTimer>

#include <cstring>

WiFiSonicHandoffImpl::WiFiSonicHandoffImpl(WiFiSonicHandoffOptions options)
    : m_clock(options.clock ? std::move(options.clock) : systemPresenceClock()),
      m_rules(options.rules ? std::move(options.rules)
                            : std::make_shared<const BaseUnitCandidateRules>(BaseUnitCandidateRules::defaults())),
      m_tickIntervalMs(options.tickIntervalMs > 0 ? options.tickIntervalMs : 2000)
{
}

WiFiSonicHandoffImpl::~WiFiSonicHandoffImpl()
{
    LOL_DEBUG << "[WiFiSonicHandoffImpl::~WiFiSonicHandoffImpl]";
    deinit();
}

// May be called again: the filter is replaced, while the timer is created and connected once, so a
// tick is not handled twice. Call it on the thread this object lives in, because Qt wants a child
// such as the QTimer on its parent's thread.
void WiFiSonicHandoffImpl::init(BaseUnitFilter filter)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_filter = std::move(filter);
        if (!m_timer) {
            m_timer = new QTimer(this);
            connect(m_timer, &QTimer::timeout, this, &WiFiSonicHandoffImpl::onStateMonitorProcessTimeout);
        }
    }
    LOL_DEBUG << "[WiFiSonicHandoffImpl::init]";
}

void WiFiSonicHandoffImpl::deinit()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        runTimer(false);
    }
    LOL_DEBUG << "[WiFiSonicHandoffImpl::deinit]";
}

// Merges into the stored parameters: a key given again gets the new value, other keys stay. The
// enter gain is read in start() and the exit gain in stepCalibrated(), so a later change waits for
// the next run.
void WiFiSonicHandoffImpl::setParameters(const QJsonObject& parameters)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        m_parameters.insert(it.key(), it.value());
}

void WiFiSonicHandoffImpl::setBaseUnitFilter(BaseUnitFilter filter)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_filter = std::move(filter);
}

// Replaces the objects of the requested mode and leaves those of the other mode in place until
// stop(). An unknown mode returns false before anything has changed.
bool WiFiSonicHandoffImpl::start(int mode, const std::string& bssid)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    State requested;
    if (mode == kExitMode) {
        // Stored before step() runs; an empty bssid makes stepCalibrationSetup() search for an
        // access point.
        m_accessPoint = QString::fromStdString(bssid);
        m_calibrator = std::make_unique<Calibrator>(m_clock, kWindow);
        m_exitDetector = std::make_unique<ExitDetector>(m_clock, m_rules, kWindow);
        requested = CalibrationSetup;
    } else if (mode == kEnterMode) {
        m_enterDetector = std::make_unique<EnterDetector>(m_clock, m_rules, kEnterWindow, EnterDetector::kDefaultGain);
        m_enterStartTime = m_clock->monotonicMs();
        const auto gain = m_parameters.constFind(QStringLiteral("EnterThresholdGain"));
        if (gain != m_parameters.constEnd()) {
            m_enterDetector->setGain(float(gain.value().toDouble()));
            m_enterDetector->reset();
        }
        requested = EnterMotionDetecting;
    } else {
        return false;
    }
    // The steps of these two states advance whatever is requested; started from them, the
    // fresh detection objects would be left in a state that never ends (a calibration without a
    // target, an exit detector without calibration). The step's signal stays, the request wins.
    const bool requestIgnored = m_state == CalibrationSetupCompleted || m_state == Calibrated;
    step(requested);
    if (requestIgnored)
        m_state = requested;
    // Has to follow step(), which stops the timer when it runs in Idle; the other way round a
    // start from Idle would get no ticks.
    runTimer(true);
    return true;
}

QString WiFiSonicHandoffImpl::accessPoint()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_accessPoint;
}

void WiFiSonicHandoffImpl::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Dropped before step(), so that the calibrating and detecting steps find no object,
        // return early and send no signal.
        m_calibrator.reset();
        m_exitDetector.reset();
        m_enterDetector.reset();
        step(Idle);
        // Some steps advance whatever is requested; stopping always ends in Idle with the timer
        // stopped (the step's own signal has gone out).
        m_state = Idle;
        runTimer(false);
    }
    // Called after the block has released m_mutex, because clearLog() locks it again and a
    // std::mutex cannot be locked twice by one thread.
    clearLog();
}

void WiFiSonicHandoffImpl::addScanResults(const std::vector<wlan::Network>& networks)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const wlan::Network& network : networks) {
        appendLog(network);
        if (m_enterDetector)
            m_enterDetector->addSample(network);
        if (m_exitDetector)
            m_exitDetector->addSample(network);
        // Relies on the order of the State values: from Calibrated on, the calibrator takes no
        // more samples.
        if (m_calibrator && m_state < Calibrated)
            m_calibrator->addSample(network);
    }
}

void WiFiSonicHandoffImpl::appendLog(const wlan::Network& network)
{
    const int capacity = m_logCapacity.load();
    // Zero or less stops the logging but keeps the entries already there.
    if (capacity <= 0)
        return;
    QJsonObject entry;
    entry.insert(QStringLiteral("bssid"), QString::fromStdString(network.bssid));
    entry.insert(QStringLiteral("ssid"), QString::fromUtf8(network.ssid.data(), int(network.ssid.size())));
    entry.insert(QStringLiteral("rssi"), network.rssi);
    entry.insert(QStringLiteral("linkQuality"), network.linkQuality);
    entry.insert(QStringLiteral("timestamp"), qint64(network.timestamp));
    entry.insert(QStringLiteral("systime"), m_clock->timeOfDayMs());
    m_log.append(entry);
    // One removal per new entry: lowering the capacity shrinks the log only gradually.
    if (m_log.size() > capacity)
        m_log.removeFirst();
}

QString WiFiSonicHandoffImpl::getLog()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const QByteArray json = QJsonDocument(m_log).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json.constData(), int(qstrnlen(json.constData(), uint(json.size()))));
}

void WiFiSonicHandoffImpl::clearLog()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    while (!m_log.isEmpty())
        m_log.removeLast();
}

void WiFiSonicHandoffImpl::setLogEnable(int maximumEntries) { m_logCapacity.store(maximumEntries); }

WiFiSonicHandoff::State WiFiSonicHandoffImpl::state()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_state;
}

bool WiFiSonicHandoffImpl::isTimerRunning() const { return m_timer && m_timer->isActive(); }

WiFiSonicHandoffImpl::Objects WiFiSonicHandoffImpl::detectionObjects()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Objects{bool(m_calibrator), bool(m_exitDetector), bool(m_enterDetector)};
}

// Requests the current state, so a step that decides nothing leaves the detector where it is.
void WiFiSonicHandoffImpl::onStateMonitorProcessTimeout()
{
    std::unique_lock<std::mutex> lock(m_mutex, std::try_to_lock);
    if (!lock.owns_lock())
        return; // another thread feeds scans or starts and stops: this tick is skipped
    step(m_state);
}

// Does nothing before init(). From another thread the command is queued, so isTimerRunning()
// reflects it once the timer's thread has processed its events; if the timer is destroyed first,
// Qt drops the call.
void WiFiSonicHandoffImpl::runTimer(bool run)
{
    QTimer* timer = m_timer.data();
    if (!timer)
        return;
    const int interval = m_tickIntervalMs;
    if (QThread::currentThread() == timer->thread()) {
        if (run)
            timer->start(interval);
        else
            timer->stop();
        return;
    }
    // A timer is started and stopped only on its own thread.
    QMetaObject::invokeMethod(
        timer, [timer, run, interval] { run ? timer->start(interval) : timer->stop(); }, Qt::QueuedConnection);
}
