/*
 * Rates the connection by how long encoded frames took to send. Pipeline items come in through
 * UPConnectionMonitorLink and mpProcessData, which keeps their size and duration in mvSamples; the
 * timer slot later averages these, empties the list and turns the average into a class from 1 to 4
 * in mvQuality. The same slot serves the registered state monitors, whether measuring is on or
 * not. A pixel count must be set before start to count for that run, as the threshold is computed
 * there.
 */
#include "upserver/streaming/UPConnectionMonitor.h"

#include "upserver/pipeline/UPScreenGrabberData.h"
#include "upserver/streaming/UPConnectionMonitorLink.h"

#include <QStringList>
#include <QThread>
#include <QTimer>

#include <lol/lol.h>

#include <algorithm>

namespace {
std::mutex gInstanceMutex;
UPConnectionMonitor* gInstance = nullptr;
} // namespace

// The thread of the first caller becomes the monitor's thread, and the timer needs that thread's
// event loop to fire.
UPConnectionMonitor* UPConnectionMonitor::instance()
{
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    if (!gInstance)
        gInstance = new UPConnectionMonitor();
    return gInstance;
}

UPConnectionMonitor* UPConnectionMonitor::existingInstance()
{
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    return gInstance;
}

void UPConnectionMonitor::addStateListener(UPStateMonitor* monitor)
{
    UPConnectionMonitor* self = existingInstance();
    if (!self || !monitor)
        return;
    // The reference taken here keeps the monitor alive while it is in the list; the destructor
    // gives it back.
    monitor->addRef();
    monitor->setAsyncListener(self);
    self->mvStateMonitors.append(monitor);
}

UPConnectionMonitor::UPConnectionMonitor()
    : QObject(nullptr), UPElement(QStringLiteral("UPConnectionMonitor")), mvTimer(new QTimer(this))
{
    mvTimer->setInterval(kIntervalMs);
    connect(mvTimer, &QTimer::timeout, this, &UPConnectionMonitor::onMonitorConnectionTimer);
}

UPConnectionMonitor::~UPConnectionMonitor()
{
    // The timer stops first so that no tick walks the list during the clean-up. Each state monitor
    // is deactivated and loses its listener before release(), after which the pointer may no
    // longer be valid.
    stopOnOwnThread();
    for (UPStateMonitor* monitor : mvStateMonitors) {
        if (monitor->isActive())
            monitor->deactivate();
        monitor->clearAsyncListener();
        monitor->release();
    }
    std::lock_guard<std::mutex> lock(gInstanceMutex);
    if (gInstance == this)
        gInstance = nullptr;
}

void UPConnectionMonitor::setBaseUnitAddress(const QString& address)
{
    // Empty parts are kept, so ":80" still has two parts, while a text with several colons is
    // refused. A port that is no number or exceeds 65535 becomes 0.
    const QStringList parts = address.split(QLatin1Char(':'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return;
    mvAddress = QHostAddress(parts.at(0));
    bool ok = false;
    const uint port = parts.at(1).toUInt(&ok);
    mvPort = ok && port <= 0xFFFF ? uint16_t(port) : 0;
}

void UPConnectionMonitor::setPixelCount(uint32_t count)
{
    if (count < 2)
        return;
    mvPixelCount = count;
}

// The send time in microseconds that counts as ratio 1. For 921600 pixels q is 530841 and the
// result 7716. A count of 1 makes q 0, and the check then avoids a division by zero.
int64_t UPConnectionMonitor::thresholdFor(uint32_t pixelCount)
{
    const int64_t q = (int64_t(72) * int64_t(pixelCount)) / 125;
    return q > 0 ? int64_t(4096000000LL) / q : 0;
}

void UPConnectionMonitor::start()
{
    if (QThread::currentThread() == thread())
        startOnOwnThread();
    else
        QMetaObject::invokeMethod(this, "startOnOwnThread", Qt::QueuedConnection);
}

void UPConnectionMonitor::stop()
{
    if (QThread::currentThread() == thread())
        stopOnOwnThread();
    else
        QMetaObject::invokeMethod(this, "stopOnOwnThread", Qt::QueuedConnection);
}

void UPConnectionMonitor::startOnOwnThread()
{
    mvThreshold = thresholdFor(mvPixelCount);
    mvTimer->start(kIntervalMs);
}

void UPConnectionMonitor::stopOnOwnThread()
{
    if (!mvTimer->isActive())
        return;
    LOL_DEBUG << "[UPConnectionMonitor::stop] remainingTime " << mvTimer->remainingTime();
    mvTimer->stop();
}

void UPConnectionMonitor::mpSetEnabled(bool enabled)
{
    setEnabledFlag(enabled);
}

void UPConnectionMonitor::mpProcessData(EDSScreenGrabberDataBase* item)
{
    if (!mvMeasuring)
        return;
    auto* data = dynamic_cast<UPScreenGrabberData*>(item);
    if (!data)
        return;
    // Durations of zero or less and those of a second or more are left out of the average.
    if (data->sendDuration >= 1 && data->sendDuration <= 999999)
        addSample(data->encodedSize, data->sendDuration);
}

void UPConnectionMonitor::addSample(int32_t size, int64_t duration)
{
    // The pipeline never waits for a running measurement: it loses the sample instead.
    std::unique_lock<std::mutex> lock(mvSampleLock, std::try_to_lock);
    if (!lock.owns_lock())
        return;
    // With 91 samples stored, the 60 oldest go and 31 remain, exactly as many as one measurement
    // reads.
    if (mvSamples.size() > kMaxSamples)
        mvSamples.erase(mvSamples.begin(), mvSamples.begin() + kDroppedSamples);
    mvSamples.append({size, duration});
}

int UPConnectionMonitor::sampleCount()
{
    std::lock_guard<std::mutex> lock(mvSampleLock);
    return mvSamples.size();
}

// Averages up to 31 of the newest samples and then empties the list, so each measurement sees
// frames sent since the previous one. Fewer than two samples give kTooFewVideoSamples.
int64_t UPConnectionMonitor::measureSendVideoDuration()
{
    std::lock_guard<std::mutex> lock(mvSampleLock);
    int count = 0;
    int64_t sum = 0;
    int64_t minimum = 10000000000LL;
    int64_t maximum = 0;
    for (int i = mvSamples.size() - 1; i >= 0 && count < kMeasuredSamples; --i, ++count) {
        const auto& sample = mvSamples.at(i);
        // Large frames are reduced to the time per 4096 bytes: 8192 bytes in 6000 us count as 3000
        // us. Smaller frames keep their full time.
        const int64_t normalised = sample.first >= 4096 ? sample.second * 4096 / sample.first : sample.second;
        sum += normalised;
        minimum = std::min(minimum, normalised);
        maximum = std::max(maximum, normalised);
    }
    mvSamples.clear();
    if (count < 2)
        return kTooFewVideoSamples;
    const int64_t average = sum / count;
    lol::logf(7, "[UPConnectionMonitor::measureSendVideoDuration](%d) avg = %lldus, min = %lldus, max = %lldus", count,
              static_cast<long long>(average), static_cast<long long>(minimum), static_cast<long long>(maximum));
    return average;
}

void UPConnectionMonitor::onMonitorConnectionTimer()
{
    if (mvMeasuring) {
        // Only the frame records count; without them (not an enabled element) nothing is measured.
        const int64_t value = isEnabled() ? measureSendVideoDuration() : 0;
        if (value > 0) {
            // The division drops the fraction, so the classes follow whole ratios: 0 gives 1, 1
            // gives 2, 2 to 4 give 3, and 5 or more give 4. With a threshold of 7716, a value of
            // 20000 has ratio 2 and class 3.
            const int64_t ratioWhole = mvThreshold > 0 ? value / mvThreshold : 0;
            const double ratio = double(ratioWhole);
            const int32_t cls = ratio < 0.25 ? 1 : ratio <= 1 ? 2 : ratio <= 4 ? 3 : 4;
            const int32_t old = mvQuality.load();
            // With confirmation on, the first poor result is stored silently and the signal waits
            // for the next poor one, so a single slow interval is not reported.
            if (mvConfirmPoor && cls == 4) {
                lol::logf(7, "[UPConnectionMonitor::onMonitorConnectionTimer] poorquality = %d -> %d (%lld / %lld)", old,
                          cls, static_cast<long long>(value), static_cast<long long>(mvThreshold));
                if (old == 4)
                    emit sgQualityChanged();
                else
                    mvQuality.store(4);
            } else if (cls != old) {
                lol::logf(7, "[UPConnectionMonitor::onMonitorConnectionTimer] newquality = %d -> %d (%lld / %lld)", old,
                          cls, static_cast<long long>(value), static_cast<long long>(mvThreshold));
                mvQuality.store(cls);
                emit sgQualityChanged();
            }
        } else {
            if (value != 0)
                lol::logf(3, "[UPConnectionMonitor::onMonitorConnectionTimer] return %lld", static_cast<long long>(value));
            // Too few samples follow the same pattern: the first time stores -2, and a repeat
            // emits the signal.
            if (value == kTooFewVideoSamples) {
                if (mvQuality.load() == -2)
                    emit sgQualityChanged();
                mvQuality.store(-2);
            }
        }
    }
    for (UPStateMonitor* monitor : mvStateMonitors) {
        if (monitor->needsTick())
            monitor->onTick();
        else if (monitor->hasStateChanged())
            emit sgStateChanged(monitor);
    }
}

UPConnectionMonitorLink::UPConnectionMonitorLink() : UPElement(QStringLiteral("UPConnectionMonitor"))
{
    UPConnectionMonitor::instance(); // created on demand, owned by nobody in the pipeline
}

UPConnectionMonitorLink::~UPConnectionMonitorLink()
{
    // Uses existingInstance, so tearing down a pipeline does not create a monitor.
    if (UPConnectionMonitor* monitor = UPConnectionMonitor::existingInstance())
        monitor->mpSetEnabled(false);
}

void UPConnectionMonitorLink::mpSetEnabled(bool enabled)
{
    UPElement::mpSetEnabled(enabled);
    if (UPConnectionMonitor* monitor = UPConnectionMonitor::existingInstance())
        monitor->mpSetEnabled(enabled);
}

void UPConnectionMonitorLink::mpProcessData(EDSScreenGrabberDataBase* item)
{
    if (UPConnectionMonitor* monitor = UPConnectionMonitor::existingInstance())
        monitor->mpProcessData(item);
}
