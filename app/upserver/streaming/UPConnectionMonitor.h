#pragma once

#include "upserver/pipeline/UPElement.h"
#include "upserver/UPStateMonitor.h"
#include "upserver/streaming/UPStateAsyncListener.h"

#include <QHostAddress>
#include <QList>
#include <QObject>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

class QTimer;

// The process-wide monitor of the connection to the Base Unit. Every 3000 ms it serves the
// registered state monitors and, while measuring is on, classifies the send times of the encoded
// frames (steady-clock microseconds recorded by the video sender) against a threshold derived from
// the picture size. Measuring is off unless switched on; the dummy measurement over a separate TCP
// connection is not built. Lives, with its timer, on the thread that created it; the pipeline
// reaches it through UPConnectionMonitorLink, which does not own it.
class UPConnectionMonitor : public QObject, public UPElement, public UPStateAsyncListener {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 3000;
    static constexpr int kMaxSamples = 90;
    static constexpr int kDroppedSamples = 60;
    static constexpr int kMeasuredSamples = 31;
    static constexpr int64_t kTooFewVideoSamples = -5;

    static UPConnectionMonitor* instance();
    static UPConnectionMonitor* existingInstance();
    // Registers a state monitor with the existing process-wide monitor (nothing without one).
    static void addStateListener(UPStateMonitor* monitor);

    UPConnectionMonitor();
    ~UPConnectionMonitor() override;

    // "host:port"; anything without exactly one colon changes nothing.
    void setBaseUnitAddress(const QString& address);
    QHostAddress baseUnitAddress() const { return mvAddress; }
    uint16_t baseUnitPort() const { return mvPort; }
    // Counts below 2 are ignored (the threshold needs a picture).
    void setPixelCount(uint32_t count);
    uint32_t pixelCount() const { return mvPixelCount; }
    // Both run on the monitor's own thread (queued when called from another).
    void start();
    void stop();
    int32_t quality() const { return mvQuality.load(); }
    int64_t threshold() const { return mvThreshold; }
    static int64_t thresholdFor(uint32_t pixelCount);
    void setMeasuringEnabled(bool on) { mvMeasuring = on; }
    void setConfirmPoorQuality(bool on) { mvConfirmPoor = on; }

    void addSample(int32_t size, int64_t duration);
    int sampleCount();
    int64_t measureSendVideoDuration();

    void mpSetEnabled(bool enabled) override;
    void mpProcessData(EDSScreenGrabberDataBase* item) override;
    void notifyStateChanged(UPStateMonitor* sender) override { emit sgStateChanged(sender); }

public slots:
    void onMonitorConnectionTimer();

signals:
    void sgQualityChanged();
    void sgStateChanged(UPStateMonitor* sender);

private slots:
    void startOnOwnThread();
    void stopOnOwnThread();

private:
    QHostAddress mvAddress;
    uint16_t mvPort = 0;
    QTimer* mvTimer;
    std::mutex mvSampleLock;
    uint32_t mvPixelCount = 921600;
    int64_t mvThreshold = 0;
    std::atomic<int32_t> mvQuality{0};
    bool mvConfirmPoor = true;
    bool mvMeasuring = false;
    QList<std::pair<int32_t, int64_t>> mvSamples;
    QList<UPStateMonitor*> mvStateMonitors;
};
