#include "button/USBReportThreads.h"

#include "button/link/IUsbLayer.h"
#include "button/link/MultiplexingLayer.h"
#include "button/link/ReportLayer.h"
#include "button/link/TrafficLoggerEmb.h"

#include <lol/QtStream.h>
#include <lol/lol.h>

#include <QDateTime>
#include <QElapsedTimer>

#include <algorithm>

namespace edsusbcomm {

namespace {

constexpr size_t kReportBufferSize = 4097;

// Waits for the device to be open: 99 checks 10 ms apart, fewer when the stop flag is set.
bool waitForDevice(IUsbLayer* usb, const std::atomic<bool>& stop)
{
    for (int sleeps = 0; !usb->isOpen(); ++sleeps) {
        if (stop || sleeps >= 99)
            return false;
        QThread::msleep(10);
    }
    return true;
}

QString twoDecimals(double value) { return QString::number(value, 'f', 2); }

} // namespace

bool stopLinkThread(QThread* thread, std::atomic<bool>& stopFlag, const char* name)
{
    stopFlag = true;
    if (thread->wait(1000))
        return true;
    LOL_ERROR << "[" << name << "::mpStop] The thread did not end within 1000 ms; waiting on.";
    thread->wait();
    return false;
}

// ---------------------------------------------------------------- generation thread

USBReportGenerationThread::USBReportGenerationThread(ReportLayer* reportLayer)
    : EDSThread(QStringLiteral("USBReportGenerationThread")), mvReportLayer(reportLayer)
{
    const size_t size = std::max<size_t>(kReportBufferSize, reportLayer->outReportSize());
    mvFree.push_back(new ReportBuffer(size));
    mvFree.push_back(new ReportBuffer(size));
    mvFreeSemaphore.release(2);
}

USBReportGenerationThread::~USBReportGenerationThread()
{
    mpStop();
    for (ReportBuffer* buffer : mvFree)
        delete buffer;
    for (ReportBuffer* buffer : mvReady)
        delete buffer;
}

void USBReportGenerationThread::mpStart()
{
    mvStop = false;
    start(QThread::InheritPriority);
}

void USBReportGenerationThread::mpStop()
{
    mvStop = true;
    // Wakes a run waiting for a free buffer; the extra count is harmless once stopped.
    mvFreeSemaphore.release();
    wait();
}

USBReportGenerationThread::ReportBuffer* USBReportGenerationThread::takeReady()
{
    mvReadySemaphore.acquire();
    QMutexLocker lock(&mvReadyMutex);
    ReportBuffer* buffer = mvReady.front();
    mvReady.pop_front();
    return buffer;
}

void USBReportGenerationThread::giveBack(ReportBuffer* buffer)
{
    {
        QMutexLocker lock(&mvFreeMutex);
        mvFree.push_back(buffer);
    }
    mvFreeSemaphore.release();
}

void USBReportGenerationThread::run()
{
    while (!mvStop) {
        mvFreeSemaphore.acquire();
        if (mvStop)
            break;
        ReportBuffer* buffer = nullptr;
        {
            QMutexLocker lock(&mvFreeMutex);
            if (mvFree.empty())
                continue;
            buffer = mvFree.front();
            mvFree.pop_front();
        }
        buffer->newBytes = 0;
        buffer->resentBytes = 0;
        mvReportLayer->composeDataReport(buffer->data, &buffer->newBytes, &buffer->resentBytes, -1);
        {
            QMutexLocker lock(&mvReadyMutex);
            mvReady.push_back(buffer);
        }
        mvReadySemaphore.release();
    }
}

// ---------------------------------------------------------------- input thread

USBConnectionClientInputThread::USBConnectionClientInputThread(ReportLayer* reportLayer, IUsbLayer* usbLayer,
                                                               MultiplexingLayer* multiplexing,
                                                               std::atomic<bool>* linkInitialized, uint8_t deviceBus,
                                                               uint8_t deviceAddress)
    : EDSThread(QStringLiteral("USBConnectionClientInputThread")), mvLinkInitialized(linkInitialized),
      mvReportLayer(reportLayer), mvUsbLayer(usbLayer), mvMultiplexing(multiplexing),
      mvBuffer(new char[kReportBufferSize]()), mvDeviceBus(deviceBus), mvDeviceAddress(deviceAddress)
{
}

USBConnectionClientInputThread::~USBConnectionClientInputThread()
{
    mpStop();
    delete[] mvBuffer;
}

void USBConnectionClientInputThread::mpStart()
{
    mpStop();
    mvStop = false;
    start(QThread::InheritPriority);
}

bool USBConnectionClientInputThread::mpStop()
{
    return stopLinkThread(this, mvStop, "USBConnectionClientInputThread");
}

void USBConnectionClientInputThread::run()
{
    LOL_DEBUG << "Starting USB connection input thread.";
    if (!waitForDevice(mvUsbLayer, mvStop))
        return;
    QElapsedTimer statistics;
    statistics.start();
    quint64 reports = 0;
    int errors = 0;
    bool brokenReported = false;
    unsigned passes = 0;
    while (!mvStop) {
        uint16_t length = uint16_t(kReportBufferSize);
        const IUsbLayer::ReceiveReportResult result = mvUsbLayer->mfReceiveReport(mvBuffer, length);
        if (result == IUsbLayer::ReportReceived) {
            TrafficLoggerEmb::instance().logReceived(mvBuffer, length);
            ++reports;
            errors = 0;
            brokenReported = false;
            if (statistics.elapsed() > 60000) {
                const double rate = double(reports) * 1000.0 / double(statistics.elapsed());
                LOL_WARNING << QStringLiteral("USB stats: Average number of incoming USB reports per second: %1 - "
                                              "(deviceBus %2, deviceAddress %3)")
                                   .arg(rate)
                                   .arg(mvDeviceBus)
                                   .arg(mvDeviceAddress);
                reports = 0;
                statistics.restart();
            }
            bool resetReceived = false;
            uint64_t peerTime = 0;
            mvReportLayer->processPacket(mvBuffer, length, resetReceived, peerTime);
            if (resetReceived && !*mvLinkInitialized) {
                LOL_DEBUG << "USB protocol reset ack received";
                if (mvMultiplexing)
                    mvMultiplexing->resetAllChannels();
                *mvLinkInitialized = true;
                emit sgDongleInitialized();
            }
        } else if (result == IUsbLayer::NoReport) {
            errors = 0;
            brokenReported = false;
        } else {
            ++errors;
            // Reported once per run of failures, not on every further one.
            if (errors > 10 && *mvLinkInitialized && !brokenReported) {
                brokenReported = true;
                LOL_WARNING << "Could not receive report from dongle.";
                emit sgDongleConnectionBroken(*mvLinkInitialized);
                QThread::msleep(10);
            }
        }
        QThread::msleep(1);
        if (++passes % 50 == 0)
            mvReportLayer->tick();
    }
}

// ---------------------------------------------------------------- output thread

USBConnectionClientOutputThread::USBConnectionClientOutputThread(ReportLayer* reportLayer, IUsbLayer* usbLayer,
                                                                 MultiplexingLayer* multiplexing,
                                                                 std::atomic<bool>* linkInitialized, uint8_t deviceBus,
                                                                 uint8_t deviceAddress)
    : EDSThread(QStringLiteral("USBConnectionClientOutputThread")), mvLinkInitialized(linkInitialized),
      mvReportLayer(reportLayer), mvUsbLayer(usbLayer), mvMultiplexing(multiplexing),
      mvResetBuffer(new char[std::max<size_t>(kReportBufferSize, reportLayer->outReportSize())]()),
      mvDeviceBus(deviceBus), mvDeviceAddress(deviceAddress)
{
}

USBConnectionClientOutputThread::~USBConnectionClientOutputThread()
{
    mpStop();
    delete[] mvResetBuffer;
}

void USBConnectionClientOutputThread::mpStart()
{
    mpStop();
    mvStop = false;
    start(QThread::InheritPriority);
    mvFinished = false;
    mvStartSemaphore.acquire();
}

bool USBConnectionClientOutputThread::mpStop()
{
    return stopLinkThread(this, mvStop, "USBConnectionClientOutputThread");
}

void USBConnectionClientOutputThread::run()
{
    LOL_DEBUG << "Starting USB connection output thread.";
    const uint16_t reportLength = mvUsbLayer->maxOutputReportLength();
    QElapsedTimer resetClock;
    resetClock.start();
    mvGenerationThread = new USBReportGenerationThread(mvReportLayer);
    if (!waitForDevice(mvUsbLayer, mvStop)) {
        delete mvGenerationThread;
        mvGenerationThread = nullptr;
        mvStartSemaphore.release();
        mvFinished = true;
        return;
    }
    mvStartSemaphore.release();

    QElapsedTimer statistics;
    statistics.start();
    USBReportGenerationThread::ReportBuffer* current = nullptr;
    const char* report = nullptr;
    bool needNext = true;
    bool resetSent = false;
    bool generationStarted = false;
    int attempts = 0;
    quint64 sentReports = 0;
    quint64 newBytes = 0;
    quint64 resentBytes = 0;
    bool failed = false;

    while (!mvStop) {
        if (!generationStarted && *mvLinkInitialized) {
            mvGenerationThread->mpStart();
            generationStarted = true;
        }
        if (!mvUsbLayer->isOpen()) {
            LOL_INFO << "USB layer is no longer open.";
            failed = true;
            break;
        }
        if (needNext) {
            if (*mvLinkInitialized) {
                if (!generationStarted) {
                    mvGenerationThread->mpStart();
                    generationStarted = true;
                }
                if (current)
                    mvGenerationThread->giveBack(current);
                current = mvGenerationThread->takeReady();
                newBytes += current->newBytes;
                resentBytes += current->resentBytes;
                report = current->data;
            } else if (resetSent) {
                if (resetClock.elapsed() > 1000)
                    resetSent = false;
                QThread::msleep(10);
                continue;
            } else {
                const qint64 now = QDateTime::currentMSecsSinceEpoch();
                LOL_DEBUG << QStringLiteral("clientEpochTime: %1").arg(now);
                mvReportLayer->composeResetReport(mvResetBuffer, 0, uint64_t(now));
                LOL_DEBUG << "USB protocol reset ack sent.";
                resetSent = true;
                resetClock.restart();
                report = mvResetBuffer;
            }
            attempts = 0;
            needNext = false;
        }
        if (++attempts > 5) {
            LOL_WARNING << QStringLiteral("Too many (%1) attempts to send report to USB layer for (deviceBus %2, "
                                          "deviceAddress %3). Connection with dongle is considered broken.")
                               .arg(attempts)
                               .arg(mvDeviceBus)
                               .arg(mvDeviceAddress);
            failed = true;
            break;
        }
        TrafficLoggerEmb::instance().logSent(report, reportLength);
        mvUsbLayer->mfSendReport(report, reportLength);
        bool ok = false;
        mvUsbLayer->lastSendResult(ok);
        if (report != mvResetBuffer) {
            if (ok) {
                ++sentReports;
            } else {
                LOL_DEBUG << "Packet not sent successfully.";
                QThread::msleep(50);
            }
        } else if (ok) {
            LOL_DEBUG << "USB protocol reset sent successfully.";
        } else {
            LOL_DEBUG << "USB protocol reset not sent successfully.";
            resetSent = false;
        }
        needNext = ok;

        if (statistics.elapsed() > 3000) {
            // A window without a sent report has no shares to show.
            if (sentReports > 0) {
                const double rate = double(sentReports) * 1000.0 / double(statistics.elapsed());
                const double total = double(reportLength) * double(sentReports);
                const double resentShare = double(resentBytes) * 100.0 / total;
                LOL_DEBUG << "USB stats: Average number of outgoing USB reports per second: " << twoDecimals(rate);
                LOL_DEBUG << "USB stats: Total USB transmit speed: "
                          << twoDecimals(double(reportLength) * rate * 8.0 / 1048576.0) << " Mbps";
                LOL_DEBUG << "USB stats: New data: " << twoDecimals(double(newBytes) * 100.0 / total) << " %";
                LOL_DEBUG << "USB stats: Old data: " << twoDecimals(resentShare) << " %";
                LOL_DEBUG << "USB stats: Overhead: "
                          << twoDecimals((total - double(resentBytes) - double(newBytes)) / total * 100.0) << " %";
                if (resentShare > 60)
                    LOL_WARNING << QStringLiteral("USB stats: Old data too high (%1) - instabilities expected")
                                       .arg(resentShare);
            }
            sentReports = newBytes = resentBytes = 0;
            statistics.restart();
        }
        QThread::yieldCurrentThread();
    }

    if (failed)
        emit sgDongleConnectionBroken(*mvLinkInitialized);
    if (current) {
        mvGenerationThread->setStopFlag();
        mvGenerationThread->giveBack(current);
    }
    // The generation thread is woken by its stop, never terminated.
    delete mvGenerationThread;
    mvGenerationThread = nullptr;
    mvFinished = true;
}

} // namespace edsusbcomm
